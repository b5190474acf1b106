#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/core/booster_type.hpp"

namespace engine {
class GameObject;
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

// One of the five booster buttons of the HUD. It uses the booster from the stored stock or its
// free use, refuses with a toast when the booster cannot help now, and opens the booster shop
// when there is nothing to use.
class InGameBoosterButton : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  static constexpr const char* kBuyBoostersDialog = "Prefabs/Dialogs/BuyBoostersDialog";
  static constexpr const char* kAlreadyInMode = "Already in this mode";
  static constexpr const char* kUpperLimit = "Has reached the upper limit";
  static constexpr const char* kFreeText = "Free";

  BoosterType boosterType = BoosterType::HealthPack;
  engine::Handle<engine::Text> amountText;
  engine::Handle<engine::GameObject> amountBg;
  engine::Handle<engine::GameObject> addImage;
  engine::Handle<engine::GameObject> DoubleTime;  // the shield button's double-time badge
  bool isFree = true;                             // one free use

  // The stored stock of this booster ("number_boosters_" + its name).
  int StockCount() const;

  void Start() override;
  // The button's handler: uses the booster, or opens the shop when there is none to use. Only
  // while playing.
  void OnButtonPressed();
  // Refreshes the badges: the count (or "Free"), or the buy badge; the shield's double-time
  // badge while the start booster reward works. The arguments change nothing.
  void UpdateButtonInfo(bool isLock = false, int numLevel = 0);
  // Pauses the game and opens the booster shop on this booster, when the game scene is there;
  // the badges are refreshed 0.3 s after the shop closes.
  void OpenBuyBoosterDialog();

 private:
  // Applies the booster; false (with a toast) when it cannot help now.
  bool ApplyBooster();
  void ShowToast(const std::string& message);
  void SendEvent(const std::string& eventId);
};

}  // namespace game
