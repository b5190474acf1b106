#pragma once

#include <optional>
#include <string>

#include "engine/core/component.hpp"

namespace game {

// Straight into a level from the command line (`--level 1-5`, `--challenge 3-2`): the run
// starts as usual on the home screen, and on its first frame this sends it into the game scene
// with the chosen level, as if the player had picked it. A level that is not shipped is logged
// and the home screen stays.
class LevelShortcut : public engine::Component {
 public:
  // What the command line asked for.
  struct Target {
    bool challenge = false;  // a daily challenge (first = weekday, second = stage)
    int first = 0;           // the world, or the day of the week (Monday 1 .. Sunday 7)
    int second = 0;          // the level, or the challenge's stage
  };
  // Reads "W-L" (or "D-S" for a challenge); empty when the text is not two whole numbers
  // joined by '-' or a number is out of range.
  static std::optional<Target> Parse(const std::string& text, bool challenge);

  Target target;

  void Start() override;
};

}  // namespace game
