#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

// The level-start banner: "World 01 - 05" (or "Chanllenge" in a daily challenge) and the lives
// left, "x 5".
class StartGameMask : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  engine::Handle<engine::Text> levelName;
  engine::Handle<engine::Text> lives;

  // "World 01 - 05"; "Chanllenge" when `dailyChallenge`.
  static std::string LevelTitle(int world, int level, bool dailyChallenge);

  void Start() override;
};

}  // namespace game
