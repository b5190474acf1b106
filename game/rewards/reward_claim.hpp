#pragma once

#include "game/core/booster_type.hpp"

namespace engine {
class Log;
}  // namespace engine

namespace game {

// One reward on its way to the player, paid exactly once: by Pay() when its dialog has shown
// it, or, when the last holder lets go of it unpaid (the dialog was never made, or went with
// its scene before the flight ended), then. The reward is never lost and never paid twice.
//
// It is also written down ("rewards_owed") from the moment it is made until it is credited, so
// a game that stops on the way (quit, killed, out of battery) pays it at its next start
// (SettleOwed).
class RewardClaim {
 public:
  RewardClaim(BoosterType kind, int amount);
  ~RewardClaim();
  RewardClaim(const RewardClaim&) = delete;
  RewardClaim& operator=(const RewardClaim&) = delete;

  // Pays it, unless it is paid already; answers whether this call credited it (false also
  // when the systems it needs are gone: then it stays written down for the next start).
  bool Pay();
  bool paid() const { return paid_; }
  BoosterType kind() const { return kind_; }
  int amount() const { return amount_; }

  // Credits a reward at once: coins to the balance, Lives as seconds of unlimited lives, any
  // other kind to its booster stock ("number_boosters_" + kind). An amount of 0 or less
  // credits nothing. False when the systems it needs are not there (nothing credited).
  static bool Credit(BoosterType kind, int amount);

  // Credits every reward an earlier run left written down and unpaid; answers how many. Run
  // once, at start-up, before any reward of this run is made. An entry that cannot be read is
  // logged and dropped; one whose systems are missing stays for the next start.
  static int SettleOwed(engine::Log& log);

 private:
  BoosterType kind_;
  int amount_;
  int owedId_ = 0;  // its entry in "rewards_owed"; 0: none (nothing to credit)
  bool paid_ = false;
};

}  // namespace game
