#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

// A result panel of the game scene: counts the seconds left on the level timer into the
// score, one point a step (a step about every frame), with a tick each, then shows its
// buttons. The counting changes only the panel.
class GameFinishDialog : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  // Editor values.
  engine::Handle<engine::Text> scoreText;  // seven digits
  engine::Handle<engine::Text> timerText;  // three digits
  engine::Handle<engine::GameObject> nextBtn;
  engine::Handle<engine::GameObject> buttonsPanel;
  std::string countingSound = "CountingPoint";
  float countingSoundVolume = 0.5f;
  // A step waits this many frame times.
  float countingSpeed = 0.5f;

  // What the panel shows.
  int score = 0;
  int timer = 0;

  // Hides the buttons, and the next button after the last level of a world.
  void Awake() override;
  // Takes the score and the seconds left and starts counting.
  void Start() override;

 private:
  engine::Routine Counting(double wait);
};

}  // namespace game
