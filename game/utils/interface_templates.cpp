/*
 * Fills the engine's template registry with interface objects built in code, and makes the object
 * that plays sounds. RegisterInterfaceTemplates stores one build function per resource path; such
 * a function receives an empty root and adds the components and children to it. The sound part
 * depends on that registry: BuildSoundsManagerObject gives its pool only the path of the sound
 * player, and the pool looks the path up when it starts, so the registration has to be done by
 * then.
 */
#include "game/utils/interface_templates.hpp"

#include <array>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/flow/base_dialog.hpp"
#include "game/flow/confirm_dialog.hpp"
#include "game/utils/interface_pieces.hpp"
#include "game/utils/loading_circle.hpp"
#include "game/utils/object_pool.hpp"
#include "game/utils/screen_fade_in_effect.hpp"
#include "game/utils/sound_object.hpp"
#include "game/utils/sounds_manager.hpp"
#include "game/utils/toast_message_utils.hpp"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// The toast draws over dialogs and under a scene change's fade.
constexpr int kToastSortingOrder = 1;
// Players made when the sound pool starts; more are made when that many sound at once.
constexpr int kSoundPoolSize = 8;

// The confirmation dialogs differ only in their buttons.
struct ConfirmLook {
  // The key the dialog is registered under; the other four strings go unchanged to the two
  // LongButton calls.
  const char* path;
  const char* acceptCaption;
  const char* acceptLook;
  const char* cancelCaption;
  const char* cancelLook;
};
constexpr std::array<ConfirmLook, 4> kConfirmLooks{{
    {kConfirmDialogPath, "Yes", "green", "No", "red"},
    {kQuitLevelDialogPath, "Leave", "red", "Stay", "green"},
    {kStartGameDialogPath, "Get it", "green", "No thanks", "blue"},
    {kRateDialogPath, "Rate", "yellow", "Later", "blue"},
}};

// Title and message are handed to the dialog as tileText and messageText, so their words can be
// set after the build; only the button captions come from the look.
void BuildConfirmDialog(GameObject& root, const ConfirmLook& look) {
  InterfacePieces ui(root.engine());
  InterfacePieces::DialogRoot(root);
  auto& dialog = root.AddComponent<ConfirmDialog>();
  // Frame fills this in through its last argument, so it may be read only after that call.
  engine::Text* title = nullptr;
  GameObject& panel =
      ui.Frame(root, "Art/UiMenu#ui_menu/panel_medium", {720, 480}, "", 215, &title);
  engine::Text& message = ui.Label("Message", panel, "", 30, {600, 220}, {0, 25});
  dialog.tileText = title;
  dialog.messageText = &message;

  // The click callbacks hold a handle and not a reference: once the dialog is destroyed the handle
  // tests false and a late click does nothing.
  const engine::Handle<ConfirmDialog> self(&dialog);
  ui.LongButton("AcceptButton", panel, look.acceptLook, look.acceptCaption, {150, -160}, [self] {
    if (self) self->OnAcceptButtonPressed();
  });
  ui.LongButton("CancelButton", panel, look.cancelLook, look.cancelCaption, {-150, -160}, [self] {
    if (self) self->OnCancelButtonPressed();
  });
}

void BuildLoadingDialog(GameObject& root) {
  InterfacePieces ui(root.engine());
  InterfacePieces::DialogRoot(root);
  root.AddComponent<BaseDialog>();
  engine::Image& frame = ui.Picture("Frame", root, "Art/UiMenu#ui_menu/panel_small", {560, 360});
  engine::Image& spinner =
      ui.Picture("Spinner", frame.gameObject(), "Art/Ui#ui/spinner", {80, 80}, {0, 30});
  spinner.raycastTarget = false;
  auto& circle = spinner.gameObject().AddComponent<LoadingCircle>();
  circle.Degree = -30;  // clockwise, a twelfth of a turn per step
  // Twelve steps of 30 degrees, 0.08 s apart, make a full turn in about 0.96 s.
  circle.InTime = 0.08f;
  ui.Label("Message", frame.gameObject(), "Loading...", 30, {480, 60}, {0, -70});
}

void BuildToast(GameObject& root) {
  InterfacePieces ui(root.engine());
  root.AddComponent<engine::Canvas>().sortingOrder = kToastSortingOrder;
  engine::Image& panel = ui.Picture("Panel", root, "Art/Ui#ui/toast_bg", {604, 76});
  panel.raycastTarget = false;  // a toast never takes the touch meant for what lies below
  GameObject& holder = ui.Stretched("Content", panel.gameObject());
  // The zero size is only a start value: Stretch then fits the text to its holder, which itself
  // follows the panel.
  engine::Text& text = ui.Label("Message", holder, "", 26, {0, 0});
  engine::RectTransform::Of(text.gameObject()).Stretch();
  text.color = Color::White();
  text.outlineWidth = 1.5f;
  text.outlineColor = InterfacePieces::kOutline;
}

void BuildScreenFadeIn(GameObject& root) {
  auto& effect = root.AddComponent<ScreenFadeInEffect>();
  effect.color = Color::Black();
  effect.time = 1;
}

void BuildSoundObject(GameObject& root) {
  root.AddComponent<engine::AudioSource>();
  root.AddComponent<SoundObject>();
}

// Every clip name under "Audio/": "Audio/CollectCoin.ogg" is "CollectCoin".
std::vector<std::string> AudioNames(engine::AudioSystem& audio) {
  // The set sorts the names and merges equal ones: "Tap.ogg" and "Tap.wav" both give "Tap", which
  // is listed once.
  std::set<std::string> names;
  for (const std::string& file : audio.Root().ListFiles("Audio")) {
    const std::filesystem::path p(file);
    const std::string ext = p.extension().string();
    // The comparison is exact, so an extension in capitals does not match and the file is passed
    // over.
    if (ext == ".ogg" || ext == ".wav") names.insert(p.stem().string());
  }
  return {names.begin(), names.end()};
}

}  // namespace

void RegisterInterfaceTemplates(engine::Engine& engine) {
  auto& templates = engine.templates();
  // The lambda keeps a reference to its row. That holds because kConfirmLooks lives as long as the
  // program; a local table would leave the reference dangling.
  for (const ConfirmLook& look : kConfirmLooks) {
    templates.Register(look.path,
                       {{}, [&look](GameObject& root) { BuildConfirmDialog(root, look); }});
  }
  templates.Register(kLoadingDialogPath, {{}, BuildLoadingDialog});
  templates.Register(ToastMessageUtils::kTemplatePath, {{}, BuildToast});
  templates.Register(kScreenFadeInEffectPath, {{}, BuildScreenFadeIn});
  templates.Register(kSoundObjectPath, {{}, BuildSoundObject});
}

void BuildSoundsManagerObject(engine::Engine& engine) {
  engine::Template manager;
  manager.name = "SoundsManager";
  manager.build = [](GameObject& root) {
    root.AddComponent<ObjectPool>();
    root.AddComponent<SoundsManager>();
  };
  // The manager keeps its object across scene loads when it wakes (or removes a second copy).
  engine.Instantiate(manager, nullptr, [&engine](GameObject& o) {
    o.SetName("SoundsManager");
    auto& pool = *o.GetComponent<ObjectPool>();
    // ObjectPool::Start reads these settings to make its first copies, so they must be in place
    // before it runs.
    pool.itemTemplate = {kSoundObjectPath};
    // ObjectPool::Reset searches below the pool's own object, so players placed elsewhere would
    // not be found by it.
    pool.parent = &o;
    pool.initialSize = kSoundPoolSize;
    if (SoundsManager::instance) return;  // a copy: it goes at once, no need for the clips
    auto& sounds = *o.GetComponent<SoundsManager>();
    auto& audio = engine.ModuleOrCreate<engine::AudioSystem>();
    // A name that yields no clip is skipped, so no null entry gets into the list.
    for (const std::string& name : AudioNames(audio))
      if (auto clip = audio.Clip(name)) sounds.sounds.push_back(std::move(clip));
  });
}

}  // namespace game
