#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/sound_fx.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/ui/canvas.hpp"
#include "game/content/game_manager_object.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/flow/base_dialog.hpp"
#include "game/flow/base_scene.hpp"
#include "game/flow/check_point.hpp"
#include "game/flow/confirm_dialog.hpp"
#include "game/flow/flow_kinds.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/i_game_scene.hpp"
#include "game/flow/i_player_respawn_listener.hpp"
#include "game/flow/level_manager.hpp"
#include "game/player/game_player.hpp"
#include "tests/game/core/core_fixture.hpp"
#include "tests/game/register_kinds.hpp"

namespace game::testing {

// The sound manager as the run sees it: it only records what it was asked to play.
class RecordingSounds : public engine::Component, public engine::SoundFxPlayer {
 public:
  std::vector<std::string> effects;
  std::vector<std::pair<std::string, float>> music;
  int stops = 0;
  int pauses = 0;

  void PlaySoundFx(const std::string& name, float /*volume*/) override { effects.push_back(name); }
  void PlayMusic(const std::string& name, float volume) override {
    music.emplace_back(name, volume);
  }
  void StopMusic() override { ++stops; }
  void PauseMusic() override { ++pauses; }
  int Count(const std::string& name) const {
    return static_cast<int>(std::count(effects.begin(), effects.end(), name));
  }
};

// The game scene's controller as the run sees it: a scene that opens dialogs, and records the
// calls of the game scene.
class RecordingGameScene : public BaseScene, public IGameScene {
 public:
  std::vector<std::pair<int, bool>> backgrounds;
  int winDialogs = 0;
  int loseDialogs = 0;
  int pauseButtonPresses = 0;
  void OnPauseButtonPressed() override { ++pauseButtonPresses; }
  void UpdateWorldBg(int world, bool isBoss) override { backgrounds.emplace_back(world, isBoss); }
  void OpenWinDialogWithAds() override { ++winDialogs; }
  void OpenLoseDialogWithAds() override { ++loseDialogs; }
  void NextLevel() override {}
  void RestartGame() override {}
  engine::Component& component() override { return *this; }
  // Dialogs opened by name ("OpenDialog" with path, darkening, alpha), recorded by path. The
  // game's own BaseScene registers no such operation; this one opens the dialog for real.
  std::vector<std::string> opened;
  void OpenDialogByName(std::string path, bool darken, float alpha) {
    opened.push_back(path);
    OpenDialog<BaseDialog>(path, {}, darken, alpha);
  }
  // The templates of the dialogs that are open, bottom first.
  std::vector<std::string> Opened() const {
    std::vector<std::string> out;
    for (const auto& d : currentDialogs)
      if (d) out.push_back(d->name());
    return out;
  }
};

// A level object that records when the player came back at its check point.
class RecordingListener : public engine::Component, public IPlayerRespawnListener {
 public:
  std::vector<const CheckPoint*> respawns;
  void OnPlayerRespawnInThisCheckPoint(CheckPoint& checkpoint, GamePlayer& /*player*/) override {
    respawns.push_back(&checkpoint);
  }
};

// Stands for the finish flag: the level measures its progress up to it.
class FinishMarker : public engine::Component {};

// Stands for an item a block threw out: a return to a check point removes those right of it.
class ThrownItem : public engine::Component {};

// A level in code: check points, bounds at a height, respawn listeners and a finish flag.
struct LevelLayout {
  std::vector<float> checkPoints{};
  float boundsY = 0;
  std::vector<float> listeners{};
  bool hasFlag = false;
  float flagX = 0;
  std::function<void(LevelManager&)> configure{};
};

// The game manager object of the start-up scene, the flow types, a player, and levels built in
// code; the sound manager and scene controllers are recording stand-ins.
class FlowTest : public CoreTest {
 protected:
  FlowTest() {
    GameManager::dailyChallengeStage = -1;
    auto& types = engine().types();
    engine::RegisterPhysicsTypes(types);
    testing::RegisterKinds(engine(), {FlowKinds()});
    types.Register<BaseScene>("BaseScene");
    types.Register<RecordingGameScene>("GameScene")
        .Base<BaseScene>()
        .Op("OpenDialog", &RecordingGameScene::OpenDialogByName);
    types.Register<FinishMarker>("GameFinishFlag");
    types.Register<ThrownItem>("SpawnItem");
    // The dialogs the run opens, as plain ones.
    engine().templates().Register(
        "Prefabs/Dialogs/ReviveDialog",
        {"ReviveDialog", [](engine::GameObject& o) { o.AddComponent<BaseDialog>(); }});
    engine().templates().Register(
        "Prefabs/Dialogs/RateDialog",
        {"RateDialog", [](engine::GameObject& o) { o.AddComponent<ConfirmDialog>(); }});

    BuildGameManagerObject(engine());
    gm = GameManager::Instance;
    sounds = &engine().CreateGameObject("SoundsManager").AddComponent<RecordingSounds>();
    engine().ModuleOrCreate<engine::SoundFx>().SetPlayer(sounds);
    engine().DontDestroyOnLoad(sounds->gameObject());
  }
  ~FlowTest() override { GameManager::dailyChallengeStage = -1; }

  // The game scene's controller (a game scene is present from now on).
  RecordingGameScene& AddGameScene() {
    engine::GameObject& controller = engine().CreateGameObject("GameScene");
    engine().CreateGameObject("Canvas", &controller.transform()).AddComponent<engine::Canvas>();
    scene = &controller.AddComponent<RecordingGameScene>();
    return *scene;
  }

  // The player of the run, in the hit-to-kill model with up to 3 hits. Without a motion
  // controller it stays where the test puts it.
  GamePlayer& MakePlayer() {
    engine::GameObject& o = engine().CreateGameObject("Player");
    player = &o.AddComponent<GamePlayer>();
    player->healthType = HealthType::HitToKill;
    player->maxHealth = 3;
    gm->gamePlayer = player;
    return *player;
  }

  // Builds the level as one template, so every piece exists when the level manager wakes.
  LevelManager& MakeLevel(const LevelLayout& layout) {
    listeners.clear();
    checkPoints.clear();
    engine::Template t{
        "Level", [&](engine::GameObject& root) {
          engine::GameObject& m = engine().CreateGameObject("LevelManager", &root.transform());
          auto& manager = m.AddComponent<LevelManager>();
          engine::GameObject& bounds = engine().CreateGameObject("MapBounds", &root.transform());
          bounds.transform().SetPosition({0, layout.boundsY, 0});
          auto& box = bounds.AddComponent<engine::BoxCollider2D>();
          box.SetSize({100, 20});
          box.SetOffset({50, 10});
          box.SetEnabled(false);
          for (float x : layout.checkPoints) {
            engine::GameObject& c = engine().CreateGameObject("CheckPoint", &root.transform());
            c.transform().SetPosition({x, layout.boundsY + 2, 0});
            checkPoints.push_back(&c.AddComponent<CheckPoint>());
          }
          for (float x : layout.listeners) {
            engine::GameObject& l = engine().CreateGameObject("Listener", &root.transform());
            l.transform().SetPosition({x, layout.boundsY + 3, 0});
            listeners.push_back(&l.AddComponent<RecordingListener>());
          }
          if (layout.hasFlag) {
            engine::GameObject& f = engine().CreateGameObject("Flag", &root.transform());
            f.transform().SetPosition({layout.flagX, layout.boundsY + 2, 0});
            f.AddComponent<FinishMarker>();
          }
          if (layout.configure) layout.configure(manager);
        }};
    engine().Instantiate(t);
    level = LevelManager::Instance;
    return *level;
  }

  // A level and a player shown at the first check point, play started.
  void StartPlaying(const LevelLayout& layout) {
    MakePlayer();
    MakeLevel(layout);
    Run(0.5, kFrame);
    gm->StartGame();
  }

  void PutPlayerAt(float x, float y) { player->transform().SetPosition({x, y, 0}); }

  static constexpr float kFrame = 1.0f / 20;

  GameManager* gm = nullptr;
  RecordingSounds* sounds = nullptr;
  RecordingGameScene* scene = nullptr;
  GamePlayer* player = nullptr;
  LevelManager* level = nullptr;
  std::vector<CheckPoint*> checkPoints;
  std::vector<RecordingListener*> listeners;
};

}  // namespace game::testing
