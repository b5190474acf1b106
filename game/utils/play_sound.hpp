#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Lets interface events play sounds without code: a button's click bound to Play("Button").
class PlaySound : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  // SoundsManager::PlaySoundFx(soundName, 1).
  void Play(const std::string& soundName);
  // SoundsManager::PlayMusic(soundName, 1).
  void PlayLooped(const std::string& soundName);
  // SoundsManager::StopSoundByName(soundName).
  void Stop(const std::string& soundName);
};

}  // namespace game
