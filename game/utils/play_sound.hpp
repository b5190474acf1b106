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

  // PlaySoundFx(engine, soundName, 1).
  void Play(const std::string& soundName);
  // PlayMusic(engine, soundName, 1).
  void PlayLooped(const std::string& soundName);
  // StopSoundByName(engine, soundName).
  void Stop(const std::string& soundName);
};

}  // namespace game
