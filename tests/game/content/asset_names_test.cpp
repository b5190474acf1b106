// Every name the game uses for its art and sound resolves to a shipped asset: the sprites,
// frame and skeleton animations, tiles and sounds that each registered template, scene and
// shipped level refer to, found the way the running game finds them. Objects are woken, drawn,
// hit and killed, so the names chosen at run time (a block's look, a death animation, a death
// sound) are looked up too; the engine's log lines about art or sound that could not be found
// count as faults of the object that caused them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/platform/fake_clock.hpp"
#include "engine/platform/launch_options.hpp"
#include "engine/platform/local_time.hpp"
#include "engine/platform/platform_services.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/render_module.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/resource_root.hpp"
#include "engine/resources/tiled_map_loader.hpp"
#include "engine/resources/tiled_tile_art.hpp"
#include "engine/storage/key_value_store.hpp"
#include "game/content/art_sprite.hpp"
#include "game/content/game_setup.hpp"
#include "game/content/skeleton_art_sprite.hpp"
#include "game/core/i_can_take_damage.hpp"
#include "game/level/block.hpp"
#include "game/utils/sounds_manager.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr float kFrame = 1.0f / 60;
const fs::path kSource = BRAMBLIX_SOURCE_DIR;

// Log lines that say an asset name did not resolve (sprites, atlases, pictures, animation
// data, skeletons, animation names, clips, sounds, tilesets, fonts).
const char* const kAssetFaults[] = {"sprite atlas",     "not found in its atlas",
                                    "picture ",         "art animations",
                                    "art skeletons",    "animation data",
                                    "animator ",        "skeleton ",
                                    "Animator on ",     "SkeletonAnimation on ",
                                    "audio clip",       "could not found",
                                    "tileset",          "font ",
                                    "no material named"};

bool IsAssetFault(const std::string& line) {
  if (!line.starts_with("ERROR") && !line.starts_with("WARN")) return false;
  return std::any_of(std::begin(kAssetFaults), std::end(kAssetFaults),
                     [&](const char* f) { return line.find(f) != std::string::npos; });
}

std::string ObjectPath(const engine::GameObject& o) {
  std::string path = o.name();
  for (const engine::Transform* t = o.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

bool IsSoundField(std::string_view field) {
  return (field.find("Sound") != std::string_view::npos ||
          field.find("sound") != std::string_view::npos ||
          field.find("Music") != std::string_view::npos) &&
         field.find("Volume") == std::string_view::npos;
}

// Every text inside a field value (lists and objects included).
void Texts(const Json& value, std::vector<std::string>& out) {
  if (value.is_string()) {
    out.push_back(value.get<std::string>());
  } else if (value.is_array() || value.is_object()) {
    for (const Json& item : value) Texts(item, out);
  }
}

// The game as the application sets it up, headless, on the shipped assets folder, with the
// home scene open (its sound manager holds every clip).
class ShippedGame {
 public:
  ShippedGame() : resources_(kSource / "assets") {
    engine::EngineConfig config;
    config.logToStderr = false;
    config.logLevel = engine::LogLevel::Info;
    engine_ = std::make_unique<engine::Engine>(config);
    store_ = engine::KeyValueStore::OpenInMemory(storeLog_);
    if (auto t = engine::ParseLocalIso("2026-12-22T12:00:00")) clock_.Set(*t);
    resources_.SetTemplates(&engine_->templates());
    auto services = std::make_unique<engine::PlatformServices>();
    services->clock = &clock_;
    services->store = store_.get();
    services->screen = &screen_;
    services->resources = &resources_;
    engine_->AddModule(std::move(services));
    SetUpGame(*engine_, engine::LaunchOptions{});
    engine_->ModuleOrCreate<engine::RenderModule>();
    engine_->scenes().LoadSceneNow(kFirstScene);
    Frames(2);
  }

  engine::Engine& engine() { return *engine_; }
  engine::ResourceRoot& resources() { return resources_; }
  engine::RenderModule& render() { return engine_->ModuleOrCreate<engine::RenderModule>(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(kFrame);
  }

 private:
  engine::ResourceRoot resources_;
  engine::Log storeLog_{engine::LogLevel::Off, false};
  engine::FakeClock clock_;
  engine::Screen screen_;
  std::unique_ptr<engine::KeyValueStore> store_;
  std::unique_ptr<engine::Engine> engine_;
};

// Looks up every art and sound name that the objects under a root use, and collects the ones
// that do not resolve, each with the template or level and the object that uses it.
class AssetChecker {
 public:
  explicit AssetChecker(ShippedGame& game) : game_(game) {}

  // Names used by `root` and everything under it (inactive parts too), as `where` uses them.
  void Walk(engine::GameObject& root, const std::string& where) {
    for (engine::Component* c : root.GetComponentsInChildren<engine::Component>(true))
      Check(*c, where + ": " + ObjectPath(c->gameObject()));
  }

  void Sprite(const std::string& where, std::string_view reference) {
    if (reference.empty()) return;
    const std::string key(reference);
    auto [it, added] = sprites_.emplace(key, false);
    if (added) it->second = game_.render().sprites().Find(key) != nullptr;
    if (!it->second) Fail(where, "sprite", key);
  }

  // A sound name resolves when it is a clip in the assets' Audio folder and the live sound
  // manager has it registered (as the game plays it by name).
  void Sound(const std::string& where, const std::string& name) {
    if (name.empty()) return;
    auto [it, added] = sounds_.emplace(name, false);
    if (added) {
      const bool clip = game_.engine().ModuleOrCreate<engine::AudioSystem>().Clip(name) != nullptr;
      const SoundsManager* manager = SoundsManager::instance;
      const auto known = manager ? manager->nameToSoundsDic.find(name)
                                 : decltype(manager->nameToSoundsDic)::const_iterator{};
      it->second = clip && manager && known != manager->nameToSoundsDic.end() && known->second;
    }
    if (!it->second) Fail(where, "sound", name);
  }

  void Fail(const std::string& where, const std::string& kind, const std::string& name) {
    Add(where + ": " + kind + " \"" + name + "\" does not resolve");
  }
  void Add(const std::string& line) {
    if (std::find(problems_.begin(), problems_.end(), line) == problems_.end())
      problems_.push_back(line);
  }

  // Asset faults logged since the last call, blamed on `where`.
  void TakeLoggedFaults(const std::string& where) {
    for (const std::string& line : game_.engine().log().LinesSince(linesSeen_))
      if (IsAssetFault(line)) Add(where + ": logged \"" + line + "\"");
  }

  const std::vector<std::string>& problems() const { return problems_; }
  std::size_t spritesLookedUp() const { return sprites_.size(); }
  std::size_t soundsLookedUp() const { return sounds_.size(); }
  std::string Report() const {
    std::ostringstream out;
    for (const std::string& p : problems_) out << "\n  " << p;
    return out.str();
  }

 private:
  void Check(engine::Component& c, const std::string& where) {
    if (auto* art = dynamic_cast<ArtSprite*>(&c)) CheckArtSprite(*art, where);
    if (auto* art = dynamic_cast<SkeletonArtSprite*>(&c)) CheckSkeletonArtSprite(*art, where);
    if (auto* animator = dynamic_cast<engine::Animator*>(&c)) CheckAnimator(*animator, where);
    if (auto* skeleton = dynamic_cast<engine::SkeletonAnimation*>(&c))
      CheckSkeleton(*skeleton, where);
    CheckFields(c, where);
  }

  void CheckArtSprite(const ArtSprite& art, const std::string& where) {
    Sprite(where + " ArtSprite", art.sprite);
    const engine::Animator* animator = art.animator.Get();
    if (!animator) return;
    if (!animator->controller()) {
      // Shows the animator's frames and has none to show.
      if (art.sprite.empty() && animator->gameObject().activeInHierarchy())
        Fail(where + " ArtSprite", "animation", "(no animation data on its animator)");
      return;
    }
    if (art.replaceFrom.empty()) return;
    for (const auto& state : animator->controller()->states())
      for (const std::string& frame : state.frames)
        if (const auto at = frame.find(art.replaceFrom); at != std::string::npos)
          Sprite(where + " ArtSprite, state " + state.name,
                 frame.substr(0, at) + art.replaceWith + frame.substr(at + art.replaceFrom.size()));
  }

  void CheckSkeletonArtSprite(const SkeletonArtSprite& art, const std::string& where) {
    Sprite(where + " SkeletonArtSprite", art.sprite);
    const engine::SkeletonAnimation* skeleton =
        art.skeleton ? art.skeleton.Get()
                     : art.gameObject().GetComponent<engine::SkeletonAnimation>();
    // Shows the skeleton's frames and has none to show.
    if (art.sprite.empty() && skeleton && !skeleton->skeleton() &&
        skeleton->gameObject().activeInHierarchy())
      Fail(where + " SkeletonArtSprite", "skeleton", "(no skeleton data)");
  }

  void CheckAnimator(const engine::Animator& animator, const std::string& where) {
    if (!animator.controller()) {
      if (!animator.controllerPath().empty())
        Fail(where + " Animator", "animation file", animator.controllerPath());
      return;
    }
    for (const auto& state : animator.controller()->states())
      for (const std::string& frame : state.frames)
        Sprite(where + " Animator, state " + state.name, frame);
  }

  void CheckSkeleton(const engine::SkeletonAnimation& skeleton, const std::string& where) {
    const engine::SkeletonData* data = skeleton.skeleton();
    if (!data) {
      if (!skeleton.skeletonPath().empty())
        Fail(where + " SkeletonAnimation", "skeleton file", skeleton.skeletonPath());
      return;
    }
    if (!skeleton.startAnimation.empty() && !skeleton.HasAnimation(skeleton.startAnimation))
      Fail(where + " SkeletonAnimation", "animation", skeleton.startAnimation);
    // Only skeletons drawn from the art show their attachments as sprites.
    if (!skeleton.gameObject().GetComponent<SkeletonArtSprite>()) return;
    for (const auto& slot : data->slots())
      Sprite(where + " skeleton slot " + slot.name, slot.attachment);
    for (const auto& animation : data->animations())
      for (const auto& timeline : animation.slots)
        for (const auto& key : timeline.attachment)
          Sprite(where + " skeleton animation " + animation.name, key.name);
  }

  // The registered fields: sound names in the fields about sounds, art references ("Art/...")
  // anywhere.
  void CheckFields(engine::Component& c, const std::string& where) {
    // The art components' own fields are checked above, with what they resolved to.
    if (dynamic_cast<ArtSprite*>(&c) || dynamic_cast<engine::Animator*>(&c) ||
        dynamic_cast<engine::SkeletonAnimation*>(&c))
      return;
    const engine::TypeRegistry& types = game_.engine().types();
    const engine::TypeInfo* type = types.TypeOf(c);
    if (!type) return;
    const engine::FieldContext context;
    for (const engine::FieldInfo* field : types.FieldsOf(*type)) {
      if (!field->get) continue;
      std::vector<std::string> texts;
      Texts(field->get(c, context), texts);
      if (texts.empty()) continue;
      const std::string at = where + " " + type->name + "." + field->name;
      for (const std::string& text : texts) {
        if (IsSoundField(field->name)) Sound(at, text);
        if (text.starts_with("Art/")) {
          if (text.ends_with(".json")) {
            if (!game_.resources().FileExists(text)) Fail(at, "animation file", text);
          } else {
            Sprite(at, text);
          }
        }
      }
    }
  }

  ShippedGame& game_;
  std::map<std::string, bool, std::less<>> sprites_;
  std::map<std::string, bool, std::less<>> sounds_;
  std::vector<std::string> problems_;
  std::uint64_t linesSeen_ = 0;  // how much of the log has been read
};

// The tiles a level's tile layers and tile objects draw: each gid belongs to a tileset whose
// picture is shipped and holds the tile's rectangle.
void CheckTiles(ShippedGame& game, AssetChecker& checker, const std::string& file) {
  const std::string level = "level " + file;
  std::string error;
  const auto text = game.resources().ReadText(file, &error);
  if (!text) return checker.Fail(level, "level file", error);
  const Json map = Json::parse(*text, nullptr, false);
  if (map.is_discarded()) return checker.Fail(level, "level file", "not JSON");
  engine::TiledTileArt art;
  std::vector<std::string> problems;
  const std::string folder = file.substr(0, file.rfind('/'));
  art.Load(map.value("tilesets", Json::array()), folder, &game.resources(), problems);
  for (const std::string& p : problems) checker.Fail(level, "tileset", p);

  std::set<std::uint32_t> gids;
  std::function<void(const Json&)> layers = [&](const Json& list) {
    for (const Json& layer : list) {
      const std::string type = layer.value("type", "");
      if (type == "group") layers(layer.value("layers", Json::array()));
      if (type == "tilelayer") {
        if (layer.contains("data") && !layer["data"].is_array())
          checker.Fail(level + " layer " + layer.value("name", ""), "tile data",
                       "encoded tile data (the game reads CSV arrays)");
        for (const Json& gid : layer.value("data", Json::array()))
          if (gid.is_number_unsigned() && gid.get<std::uint32_t>() != 0)
            gids.insert(gid.get<std::uint32_t>());
        for (const Json& chunk : layer.value("chunks", Json::array()))
          for (const Json& gid : chunk.value("data", Json::array()))
            if (gid.is_number_unsigned() && gid.get<std::uint32_t>() != 0)
              gids.insert(gid.get<std::uint32_t>());
      }
      if (type == "objectgroup")
        for (const Json& object : layer.value("objects", Json::array()))
          if (object.contains("gid")) gids.insert(object["gid"].get<std::uint32_t>());
    }
  };
  layers(map.value("layers", Json::array()));

  constexpr std::uint32_t kFlipFlags = 0xF0000000u;
  for (const std::uint32_t gid : gids) {
    std::uint16_t image = 0;
    engine::Rect source{};
    const std::string name = "gid " + std::to_string(gid & ~kFlipFlags);
    if (!art.Find(gid, image, source)) {
      checker.Fail(level, "tile", name);
      continue;
    }
    const std::string& picture = art.images().at(image);
    auto texture = game.render().sprites().Picture(picture);
    if (!texture) {
      checker.Fail(level + " " + name, "tileset picture", picture);
      continue;
    }
    if (source.x < 0 || source.y < 0 || source.x + source.width > texture->width() ||
        source.y + source.height > texture->height())
      checker.Fail(level + " " + name, "tile (outside its tileset picture)", picture);
  }
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A small reader of source text: skips blanks, takes expected text and string literals.
class SourceCursor {
 public:
  SourceCursor(const std::string& text, std::size_t at) : text_(text), at_(at) {}
  void SkipBlanks() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  bool Take(std::string_view expected) {
    SkipBlanks();
    if (text_.compare(at_, expected.size(), expected) != 0) return false;
    at_ += expected.size();
    return true;
  }
  // A string literal without escapes; false when there is none here.
  bool Literal(std::string& out) {
    SkipBlanks();
    if (at_ >= text_.size() || text_[at_] != '"') return false;
    const std::size_t end = text_.find('"', at_ + 1);
    if (end == std::string::npos) return false;
    out = text_.substr(at_ + 1, end - at_ - 1);
    at_ = end + 1;
    return true;
  }

 private:
  const std::string& text_;
  std::size_t at_;
};

bool IdentifierChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Each place `word` stands as a whole word in `text`, the position just after it.
std::vector<std::size_t> WordsAt(const std::string& text, std::string_view word) {
  std::vector<std::size_t> found;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    const bool whole = (at == 0 || !IdentifierChar(text[at - 1])) &&
                       (end >= text.size() || !IdentifierChar(text[end]));
    if (whole) found.push_back(end);
  }
  return found;
}

// The names of SoundKeys, read from its header so that a key added there is checked too:
//   static constexpr const char* MenuMain = "MainMenu";
std::set<std::string> SoundKeyNames() {
  const std::string header = ReadFile(kSource / "game/utils/sound_keys.hpp");
  std::set<std::string> names;
  for (const std::size_t at : WordsAt(header, "constexpr")) {
    const std::size_t assign = header.find('=', at);
    const std::size_t end = header.find(';', at);
    if (assign == std::string::npos || end == std::string::npos || assign > end) continue;
    SourceCursor value(header, assign + 1);
    if (std::string name; value.Literal(name)) names.insert(name);
  }
  return names;
}

// Sound names written into the game's code as text where it plays them:
//   PlaySoundFx(engine(), "CollectCoin", 1)   PlaySound("ShowShield", 1)
//   SoundsManager::PlayMusic("MainMenu", 1)   Call(..., "PlaySoundFx", {"ExchangeCoin", 1.0})
std::map<std::string, std::string> SoundNamesInCode() {
  std::map<std::string, std::string> names;  // name -> first file that plays it
  for (const auto& entry : fs::recursive_directory_iterator(kSource / "game")) {
    if (entry.path().extension() != ".cpp" && entry.path().extension() != ".hpp") continue;
    const std::string code = ReadFile(entry.path());
    const std::string file = fs::relative(entry.path(), kSource).string();
    std::string name;
    for (const char* call : {"PlaySoundFx", "PlaySound", "PlayMusic", "StopSoundByName"}) {
      for (const std::size_t at : WordsAt(code, call)) {
        SourceCursor cursor(code, at);
        if (!cursor.Take("(")) continue;
        if (cursor.Take("engine")) {
          cursor.Take("()");
          if (!cursor.Take(",")) continue;
        }
        if (cursor.Literal(name)) names.emplace(name, file);
      }
      // By name: Call(engine, "SoundsManager", "PlaySoundFx", {"ExchangeCoin", 1.0}).
      const std::string quoted = std::string("\"") + call + "\"";
      for (std::size_t at = code.find(quoted); at != std::string::npos;
           at = code.find(quoted, at + 1)) {
        SourceCursor cursor(code, at + quoted.size());
        if (cursor.Take(",") && cursor.Take("{") && cursor.Literal(name)) names.emplace(name, file);
      }
    }
  }
  return names;
}

// The sound names the game's design plays by name that are not SoundKeys: the default of the
// end-of-level counting and the passive fish's death.
const char* const kDesignedSoundNames[] = {"CountingPoint", "KillMonster"};

bool Live(const engine::Handle<engine::GameObject>& o) {
  return o && !o->IsBeingDestroyed();
}

// Hits everything under `root` that can be hurt once lightly, then for good, and lets the
// hurt and death play out.
void HitAndKill(ShippedGame& game, engine::GameObject& root) {
  const engine::Handle<engine::GameObject> alive(&root);
  for (const float damage : {1.0f, 1e6f}) {
    if (!Live(alive)) return;
    for (engine::Component* c : alive->GetComponentsInChildren<engine::Component>())
      if (auto* target = dynamic_cast<ICanTakeDamage*>(c))
        target->TakeDamage(damage, {}, nullptr, c->transform().position().xy());
    game.Frames(60);
  }
}

// Hits every block under `root` from below until each has broken or is used up (a hit every
// 8 frames, past the blocks' one hit per 0.1 s).
void HitEveryBlock(ShippedGame& game, engine::GameObject& root) {
  constexpr int kMostHits = 6;
  for (int hit = 0; hit < kMostHits; ++hit) {
    for (Block* block : root.GetComponentsInChildren<Block>())
      if (block->currentHitLeft > 0) block->BreakBlock();
    game.Frames(8);
  }
  game.Frames(60);
}

TEST(AssetNames, EveryRegisteredTemplateUsesOnlyArtAndSoundsThatAreShipped) {
  ShippedGame game;
  AssetChecker checker(game);
  const std::vector<std::string> paths = game.engine().templates().Paths();
  ASSERT_FALSE(paths.empty());
  checker.TakeLoggedFaults("setting the game up");
  for (const std::string& path : paths) {
    const std::string where = "template " + path;
    // Objects may go of their own accord (effects end): held by handle.
    const engine::Handle<engine::GameObject> made = game.engine().Instantiate(path);
    if (!made) {
      checker.Fail(where, "template", path);
      continue;
    }
    game.Frames(2);  // awake, started and drawn once: looks chosen at start are in place
    if (Live(made)) checker.Walk(*made, where);
    checker.TakeLoggedFaults(where);
    // What can be hurt plays its hurt and death animations and sounds by name.
    if (Live(made)) {
      HitAndKill(game, *made);
      checker.TakeLoggedFaults(where + ", hit and killed");
    }
    if (Live(made)) game.engine().DestroyImmediate(*made);
    game.Frames(1);
  }
  EXPECT_TRUE(checker.problems().empty()) << checker.Report();
}

// The scenes lay out their own objects (backgrounds, the heads-up display, the level map):
// each scene, opened as the game opens it, uses only shipped art too.
TEST(AssetNames, EveryRegisteredSceneUsesOnlyShippedArt) {
  ShippedGame game;
  AssetChecker checker(game);
  checker.TakeLoggedFaults("setting the game up");
  int scenes = 0;
  for (int index = 0; const engine::SceneInfo* scene = game.engine().scenes().Find(index);
       ++index) {
    ++scenes;
    const std::string where = "scene " + scene->name;
    ASSERT_TRUE(game.engine().scenes().LoadSceneNow(scene->name)) << where;
    game.Frames(3);
    for (engine::GameObject* root : game.engine().RootObjects())
      if (!root->IsBeingDestroyed()) checker.Walk(*root, where);
    checker.TakeLoggedFaults(where);
  }
  EXPECT_GE(scenes, 4);
  EXPECT_TRUE(checker.problems().empty()) << checker.Report();
}

// A template's look can depend on a choice a level makes (a booster's kind, a block's type):
// each member of every choice field of every template, set as a level file sets it, looks
// itself up in shipped art too.
TEST(AssetNames, EveryChoiceALevelCanMakeOnATemplateShowsShippedArt) {
  ShippedGame game;
  AssetChecker checker(game);
  checker.TakeLoggedFaults("setting the game up");
  const engine::TypeRegistry& types = game.engine().types();
  const engine::FieldContext context;
  constexpr int kMembersTried = 32;  // choice fields read a member's name or its number
  int variants = 0;
  for (const std::string& path : game.engine().templates().Paths()) {
    const engine::Template* t = game.engine().templates().Find(path);
    // The choice fields of the template's components, by position in its tree as built (before
    // anything wakes, when a level file sets them).
    struct Choice {
      std::size_t index;
      const engine::TypeInfo* type;
      const engine::FieldInfo* field;
    };
    std::vector<Choice> choices;
    {
      const engine::Handle<engine::GameObject> probe =
          &game.engine().Instantiate(*t, nullptr, [&](engine::GameObject& o) {
            const auto parts = o.GetComponentsInChildren<engine::Component>(true);
            for (std::size_t i = 0; i < parts.size(); ++i)
              if (const engine::TypeInfo* type = types.TypeOf(*parts[i]))
                for (const engine::FieldInfo* field : types.FieldsOf(*type))
                  if (field->kind == "enum" && field->set) choices.push_back({i, type, field});
          });
      if (Live(probe)) game.engine().DestroyImmediate(*probe);
    }
    for (const Choice& choice : choices) {
      const engine::FieldInfo* field = choice.field;
      for (int member = 0; member < kMembersTried; ++member) {
        bool valid = false;
        std::string chosen;
        const engine::Handle<engine::GameObject> made =
            &game.engine().Instantiate(*t, nullptr, [&](engine::GameObject& o) {
              const auto parts = o.GetComponentsInChildren<engine::Component>(true);
              if (choice.index >= parts.size()) return;
              engine::Component& part = *parts[choice.index];
              std::string error;
              if (types.TypeOf(part) != choice.type || !field->set(part, member, context, error))
                return;
              valid = true;
              chosen = field->get(part, context).dump();
            });
        if (valid) {
          ++variants;
          const std::string where = "template " + path + " with " + field->name + " " + chosen;
          game.Frames(2);
          if (Live(made)) checker.Walk(*made, where);
          checker.TakeLoggedFaults(where);
        }
        if (Live(made)) game.engine().DestroyImmediate(*made);
        game.Frames(1);
        checker.TakeLoggedFaults("template " + path);
      }
    }
  }
  EXPECT_GT(variants, 0);
  EXPECT_TRUE(checker.problems().empty()) << checker.Report();
}

TEST(AssetNames, EveryShippedLevelLoadsItsObjectsAndTilesFromShippedArt) {
  std::vector<std::string> levels;
  {
    ShippedGame lister;
    for (const std::string& file : lister.resources().ListFiles("Levels", true))
      if (file.ends_with(".tmj")) levels.push_back(file);
  }
  ASSERT_FALSE(levels.empty());
  for (const std::string& level : levels) {
    SCOPED_TRACE(level);
    ShippedGame game;  // each level in a game of its own, as the game scene loads one at a time
    AssetChecker checker(game);
    checker.TakeLoggedFaults("setting the game up");
    std::string problems;
    const engine::TiledMapLoader loader(&game.resources());
    const engine::Handle<engine::GameObject> root =
        loader.Load(game.engine(), level, nullptr, &problems);
    ASSERT_TRUE(root) << problems;
    EXPECT_EQ(problems, "");
    game.Frames(3);
    ASSERT_TRUE(Live(root));
    checker.Walk(*root, "level " + level);
    checker.TakeLoggedFaults("level " + level);
    HitEveryBlock(game, *root);               // the blocks spill their treasures and break
    if (Live(root)) HitAndKill(game, *root);  // what can be hurt is hurt, then killed
    checker.TakeLoggedFaults("level " + level + ", everything hit and killed");
    CheckTiles(game, checker, level);
    EXPECT_TRUE(checker.problems().empty()) << checker.Report();
  }
}

TEST(AssetNames, EverySoundTheGameCanPlayByNameIsAShippedClip) {
  ShippedGame game;
  AssetChecker checker(game);
  ASSERT_NE(SoundsManager::instance, nullptr) << "the home scene holds the sound manager";

  const std::set<std::string> keys = SoundKeyNames();
  EXPECT_GE(keys.size(), 7u) << "the music tracks alone are seven keys";
  for (const std::string& name : keys) checker.Sound("SoundKeys", name);
  for (const char* name : kDesignedSoundNames) checker.Sound("the design's sound names", name);
  for (const auto& [name, file] : SoundNamesInCode()) checker.Sound(file, name);

  // The sound fields of every template, with the values its build gives them.
  const engine::TypeRegistry& types = game.engine().types();
  for (const std::string& path : game.engine().templates().Paths()) {
    engine::GameObject* made = game.engine().Instantiate(path);
    if (!made) continue;
    for (engine::Component* c : made->GetComponentsInChildren<engine::Component>(true)) {
      const engine::TypeInfo* type = types.TypeOf(*c);
      if (!type) continue;
      for (const engine::FieldInfo* field : types.FieldsOf(*type)) {
        if (!IsSoundField(field->name) || !field->get) continue;
        std::vector<std::string> names;
        Texts(field->get(*c, engine::FieldContext{}), names);
        for (const std::string& name : names)
          checker.Sound("template " + path + " " + type->name + "." + field->name, name);
      }
    }
    if (!made->IsBeingDestroyed()) game.engine().DestroyImmediate(*made);
  }
  EXPECT_TRUE(checker.problems().empty()) << checker.Report();
}

// The checker itself finds what it is meant to find: names that do not resolve, of each kind,
// on a small object made here.
TEST(AssetNames, TheCheckerNamesEachKindOfNameThatDoesNotResolve) {
  ShippedGame game;
  AssetChecker checker(game);
  checker.TakeLoggedFaults("setting the game up");
  engine::GameObject& o = game.engine().CreateGameObject("Probe");
  auto& art = o.AddComponent<ArtSprite>();
  art.sprite = "Art/Items#no_such_sprite";
  engine::GameObject& rig = game.engine().CreateGameObject("Rig", &o.transform());
  rig.AddComponent<engine::Animator>().SetControllerPath("Art/Anim/no_such_object");
  checker.Walk(o, "probe");
  checker.Sound("probe", "NoSuchSound");
  checker.Sprite("probe", "Art/NoSuchAtlas#x");
  checker.Sprite("probe", "Art/Items#gold/idle_00");  // shipped: no problem
  checker.Sound("probe", "CollectCoin");              // shipped: no problem
  checker.TakeLoggedFaults("probe");
  SoundsManager::PlaySoundFx("NoSuchEffect", 1);  // a name played at run time is logged
  checker.TakeLoggedFaults("played");

  const std::vector<std::string> wanted = {
      "probe: Probe ArtSprite: sprite \"Art/Items#no_such_sprite\" does not resolve",
      "probe: Probe/Rig Animator: animation file \"Art/Anim/no_such_object\" does not resolve",
      "probe: sound \"NoSuchSound\" does not resolve",
      "probe: sprite \"Art/NoSuchAtlas#x\" does not resolve",
      "probe: logged \"ERROR sprite Art/Items#no_such_sprite not found in its atlas\"",
      "played: logged \"WARN could not found sound:NoSuchEffect\""};
  for (const std::string& line : wanted)
    EXPECT_NE(std::find(checker.problems().begin(), checker.problems().end(), line),
              checker.problems().end())
        << line << "\nfound:" << checker.Report();
  for (const std::string& line : checker.problems()) {
    EXPECT_EQ(line.find("gold/idle_00"), std::string::npos) << line;
    EXPECT_EQ(line.find("CollectCoin"), std::string::npos) << line;
  }
  EXPECT_TRUE(IsAssetFault("ERROR sprite Art/Items#x not found in its atlas"));
  EXPECT_FALSE(IsAssetFault("INFO sprite atlas Art/Items loaded"));
}

}  // namespace
}  // namespace game
