#pragma once

#include "engine/core/handle.hpp"
#include "game/core/booster_type.hpp"
#include "game/flow/base_dialog.hpp"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

// The booster shop over a paused level ("Prefabs/Dialogs/BuyBoostersDialog"): three packs of
// one booster for coins, the coin counter over it. Not enough coins opens the coin shop over it.
// Closing it lets the level go on.
class BuyBoostersDialog : public BaseDialog {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  static constexpr const char* kPath = "Prefabs/Dialogs/BuyBoostersDialog";
  static constexpr const char* kBuyCoinsDialog = "Prefabs/Dialogs/BuyCoinsDialog";
  static constexpr int kOffers = 3;

  // Seconds before the coin counter comes on.
  float coinsWidgetDelay = 0.5f;

  // Editor values.
  engine::Handle<engine::GameObject> buyCoinsWidget;
  engine::Handle<engine::GameObject> boosterItem1;
  engine::Handle<engine::GameObject> boosterItem2;
  engine::Handle<engine::GameObject> boosterItem3;
  engine::Handle<engine::GameObject> boosterContent;  // the three offers, in offer order

  // Run time: the booster on sale.
  BoosterType boosterType = BoosterType::None;

  // Fills the offers for one booster kind.
  void SetBooster(BoosterType type);
  // Buys offer `itemId` (1 to 3).
  void OnBuyCoinsPressed(int itemId);
  // Hides the coin counter, lets the level go on and closes.
  void OnCloseButtonPressed();
  // Also resumes the music and the level.
  void Close() override;

  // The coins offer `itemId` costs for `type`: the base price, halved for Magnetic and
  // RunShoes, one and a half times for Shield; 0 for an offer that is not in the catalogue.
  static int Price(BoosterType type, int itemId);
  // Boosters in offer `itemId`.
  static int Amount(int itemId);

  void Awake() override;
  void Start() override;
};

}  // namespace game
