#pragma once

#include "engine/core/handle.hpp"
#include "game/flow/base_dialog.hpp"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

// The coin shop ("Prefabs/Dialogs/BuyCoinsDialog"): six coin packs bought from the store
// through the SDK bridge, the coin counter over it and a hint that any purchase removes the
// ads. A bought pack is shown by the reward dialog and credited exactly once, whenever the
// store answers (twice, or after the shop has closed). Without a store (no plug-in) the packs
// show their catalogue prices and a press only says that nothing can be bought here.
class BuyCoinsDialog : public BaseDialog {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  static constexpr const char* kPath = "Prefabs/Dialogs/BuyCoinsDialog";
  static constexpr const char* kLoadingDialog = "Prefabs/Dialogs/LoadingDialog";
  static constexpr const char* kNoStoreMessage = "Purchases cannot be made here";
  static constexpr int kPacks = 6;

  // Seconds before the coin counter comes on.
  float coinsWidgetDelay = 0.5f;
  // In debug mode a pack is granted this long after the press, without the store.
  float debugPurchaseDelay = 1.5f;
  // Seconds a refused purchase's message stays.
  float failureToastSeconds = 1;

  // Editor values.
  engine::Handle<engine::GameObject> buyCoinsWidget;
  engine::Handle<engine::GameObject> RemoveAdsTips;
  engine::Handle<engine::GameObject> coinsItemGroup;  // the pack views, in pack order

  // Buys pack `itemId` (1 to 6).
  void OnBuyCoinsPressed(int itemId);
  // Hides the coin counter and closes.
  void OnCloseButtonPressed();

  void Awake() override;
  void Start() override;
};

}  // namespace game
