#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/render/render_module.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/flow/flow_kinds.hpp"
#include "game/utils/object_pool.hpp"
#include "game/utils/sound_object.hpp"
#include "game/utils/sounds_manager.hpp"
#include "game/utils/utils_kinds.hpp"
#include "tests/game/core/core_fixture.hpp"
#include "tests/game/register_kinds.hpp"

namespace game::testing {

// A clip of `seconds` that no file backs: the silent backend times it all the same.
inline std::shared_ptr<const engine::AudioClip> FakeClip(const std::string& name, double seconds) {
  return std::make_shared<engine::AudioClip>(name, seconds, 44100, 1,
                                             static_cast<std::uint64_t>(seconds * 44100));
}

// The player-data fixture with a 1280x720 interface, the interface's types and templates, and
// 60 frames a second.
class InterfaceTest : public CoreTest {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  InterfaceTest() {
    render_ = &engine().ModuleOrCreate<engine::RenderModule>();
    render_->SetScreenSize(1280, 720);
    input_ = &engine().ModuleOrCreate<engine::Input>();
    testing::RegisterKinds(engine(), {FlowKinds(), UtilsKinds()});
    SetSwitches(1, 1);
  }

  void SetSwitches(int sound, int music) {
    GamePlayerPrefs::SetInt(GamePlayerPrefsKeys::SoundEnabled, sound);
    GamePlayerPrefs::SetInt(GamePlayerPrefsKeys::MusicEnabled, music);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      clock().Advance(kFrame);
      engine().Frame(kFrame);
    }
  }
  // Frames until at least `seconds` of game time have passed.
  void RunFor(double seconds) {
    const double end = engine().time().time + seconds - 1e-9;
    while (engine().time().time < end) Step();
  }
  double GameTime() { return engine().time().time; }

  // A canvas over the whole screen.
  engine::GameObject& MakeCanvas(const std::string& name = "Canvas") {
    engine::GameObject& o = engine().CreateGameObject(name);
    o.AddComponent<engine::Canvas>();
    return o;
  }

  // A sound manager with its pool (`poolSize` players made at start) and these clips, started.
  SoundsManager& MakeSoundsManager(std::vector<std::shared_ptr<const engine::AudioClip>> clips,
                                   int poolSize = 2) {
    engine::GameObject& o = engine().CreateGameObject("SoundsManager");
    auto& pool = o.AddComponent<ObjectPool>();
    pool.itemTemplate = {kSoundObjectPath};
    pool.parent = &o;
    pool.initialSize = poolSize;
    auto& manager = o.AddComponent<SoundsManager>();
    manager.sounds = std::move(clips);
    Step();  // Start: the pool fills and the clips are registered
    return manager;
  }
  // Players under the manager sounding `name` now.
  int Sounding(const std::string& name) const {
    int n = 0;
    if (!SoundsManager::instance) return 0;
    for (SoundObject* p :
         SoundsManager::instance->gameObject().GetComponentsInChildren<SoundObject>())
      if (p->audioSource && p->audioSource->clipName() == name && p->audioSource->isPlaying()) ++n;
    return n;
  }

  // Screen point (origin top left, as pointers come) of a point in a 1280x720 canvas.
  void Click(engine::Vec2 canvasPoint, int button = 0) {
    const float x = canvasPoint.x + 640, y = 360 - canvasPoint.y;
    input_->InjectPointer(0, x, y, engine::InputEvent::Phase::Down, button);
    Step();
    input_->InjectPointer(0, x, y, engine::InputEvent::Phase::Up, button);
    Step();
  }

  engine::RenderModule* render_ = nullptr;
  engine::Input* input_ = nullptr;
};

}  // namespace game::testing
