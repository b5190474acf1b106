#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace game {

// A pit reads as a drop at a glance: where the level's ground has a gap, dark water fills it
// from the bottom of the level up to the ground on either side, in front of the background
// and behind everything else. The gaps are found once, after the level's first physics step,
// by looking for columns where no ground reaches the level's bottom.
class PitShade : public engine::Component {
 public:
  // Looks (lengths in world units).
  engine::Color water{0.06f, 0.1f, 0.2f, 1};
  engine::Color surface{0.22f, 0.4f, 0.62f, 1};
  float surfaceThickness = 0.18f;
  // How far below its ground edges the water's surface lies.
  float surfaceDrop = 0.6f;
  // Columns looked at, this far apart; gaps narrower than a column are not pits.
  float columnWidth = 0.25f;
  int sortingOrder = -20;  // over the backgrounds (-100 .. -70), under the tiles (-10 ..)

  // The level's bounds: left, bottom, width, height.
  engine::Rect bounds{};

  struct Pit {
    float left, right, top;
  };
  // The pits found (empty until the scan ran).
  const std::vector<Pit>& pits() const { return pits_; }
  bool scanned() const { return scanned_; }

  // Finds the pits in `bounds` now and shows them (LateUpdate does it once, after the level's
  // first physics step).
  void Scan();

  void LateUpdate() override;

 private:
  bool GroundAt(engine::Vec2 point) const;
  float GroundTop(float x) const;
  void Show(const Pit& pit);

  std::vector<Pit> pits_;
  bool scanned_ = false;
};

}  // namespace game
