#pragma once

#include <string>

namespace game {

// What the player-data rules ask of the SDK bridge (the component that talks to the
// publisher's plug-in): currency reports for analytics and the two questions about the player.
// The bridge component implements it; the rules find it among the live components, and with
// no bridge they take the answers of a game without the plug-in (false, nothing reported).
class ISdkBridge {
 public:
  virtual ~ISdkBridge() = default;

  // "EarnVirtualCurrency"(currencyName, value).
  virtual void EarnVirtualCurrency(const std::string& currencyName, int value) = 0;
  // "SpendVirtualCurrency"(itemName, currencyName, value).
  virtual void SpendVirtualCurrency(const std::string& itemName, const std::string& currencyName,
                                    int value) = 0;
  // The player has paid before (no end-of-level ads).
  virtual bool IsPayUser() = 0;
  // The player has already rated the game.
  virtual bool IsRateUs() = 0;
};

}  // namespace game
