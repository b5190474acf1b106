#pragma once

#include "game/core/booster_type.hpp"

namespace game {

// One reward on its way to the player, paid exactly once: by Pay() when its dialog has shown
// it, or, when the last holder lets go of it unpaid (the dialog was never made, or went with
// its scene before the flight ended), then. The reward is never lost and never paid twice.
class RewardClaim {
 public:
  RewardClaim(BoosterType kind, int amount) : kind_(kind), amount_(amount) {}
  ~RewardClaim();
  RewardClaim(const RewardClaim&) = delete;
  RewardClaim& operator=(const RewardClaim&) = delete;

  // Pays it, unless it is paid already.
  void Pay();
  bool paid() const { return paid_; }
  BoosterType kind() const { return kind_; }
  int amount() const { return amount_; }

  // Credits a reward at once: coins to the balance, Lives as seconds of unlimited lives, any
  // other kind to its booster stock ("number_boosters_" + kind). An amount of 0 or less
  // credits nothing. False when the systems it needs are not there (nothing credited).
  static bool Credit(BoosterType kind, int amount);

 private:
  BoosterType kind_;
  int amount_;
  bool paid_ = false;
};

}  // namespace game
