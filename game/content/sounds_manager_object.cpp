#include "game/content/sounds_manager_object.hpp"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "game/utils/object_pool.hpp"
#include "game/utils/sound_object.hpp"
#include "game/utils/sounds_manager.hpp"

namespace game {

namespace {

using engine::GameObject;

// Players made when the sound pool starts; more are made when that many sound at once.
constexpr int kSoundPoolSize = 8;

// Every clip name under "Audio/": "Audio/CollectCoin.ogg" is "CollectCoin".
std::vector<std::string> AudioNames(engine::AudioSystem& audio) {
  std::set<std::string> names;
  for (const std::string& file : audio.Root().ListFiles("Audio")) {
    const std::filesystem::path p(file);
    const std::string ext = p.extension().string();
    if (ext == ".ogg" || ext == ".wav") names.insert(p.stem().string());
  }
  return {names.begin(), names.end()};
}

}  // namespace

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
    pool.itemTemplate = {kSoundObjectPath};
    pool.parent = &o;
    pool.initialSize = kSoundPoolSize;
    if (SoundsManager::instance) return;  // a copy: it goes at once, no need for the clips
    auto& sounds = *o.GetComponent<SoundsManager>();
    auto& audio = engine.ModuleOrCreate<engine::AudioSystem>();
    for (const std::string& name : AudioNames(audio))
      if (auto clip = audio.Clip(name)) sounds.sounds.push_back(std::move(clip));
  });
}

}  // namespace game
