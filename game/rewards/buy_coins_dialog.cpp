/*
 * Sells coin packs and pays an order out at most once. A press builds a shared order, opens a
 * waiting dialog and asks the store bridge; the store's reply, or a timed one in debug mode, lands
 * in Answer, which closes the waiting dialog and then either grants the coins or shows a message.
 * The callbacks hold the order, not the shop, so a late reply still finds its data. BuildTemplate
 * lays the cards out in pack order, and Start numbers them by that same order.
 */
#include "game/rewards/buy_coins_dialog.hpp"

#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_config.hpp"
#include "game/flow/base_scene.hpp"
#include "game/flow/game_manager.hpp"
#include "game/platform/velzo_game.hpp"
#include "game/rewards/buy_coins_widget.hpp"
#include "game/rewards/coins_item.hpp"
#include "game/rewards/earn_item_dialog.hpp"
#include "game/utils/interface_pieces.hpp"
#include "game/utils/toast_message_utils.hpp"

namespace game {

namespace {

// One purchase under way. The store may answer it more than once (the plug-in keeps the
// callback), or after the shop and its waiting dialog have gone: only the first answer counts.
struct CoinPackOrder {
  // A raw pointer, so the engine has to outlive the order, which lives as long as a callback that
  // holds it.
  engine::Engine* engine = nullptr;
  std::string sku;
  int coins = 0;
  float price = 0;
  engine::Handle<engine::GameObject> waitingDialog;
  // Goes from false to true once, in Answer, and is not reset; a new press makes a new order.
  bool answered = false;
};

// An unset handle, a dialog already gone and one being destroyed all end here quietly, so Answer
// need not know what became of the dialog.
void CloseWaitingDialog(CoinPackOrder& order) {
  engine::GameObject* waiting = order.waitingDialog.Get();
  if (!waiting || waiting->IsBeingDestroyed()) return;
  if (BaseDialog* dialog = waiting->GetComponent<BaseDialog>()) dialog->Close();
}

void Answer(const std::shared_ptr<CoinPackOrder>& order, bool ok, const std::string& sku,
            float toastSeconds) {
  if (order->answered) {
    order->engine->log().Warn("coin shop: a second answer for " + order->sku + " ignored");
    return;
  }
  // Set before anything is closed or granted, so a reply coming in from within those calls would
  // be turned away as a second one.
  order->answered = true;
  CloseWaitingDialog(*order);
  // Success needs both the flag and the SKU that was ordered. Otherwise the same string is the
  // message, and the toast shows it as it came.
  if (ok && sku == order->sku) {
    EarnItemDialog::Give(*order->engine, BoosterType::Coin, order->coins);
    // The coins are granted first and do not depend on the bridge; without one just this payment
    // report is skipped.
    if (VelzoGame* sdk = VelzoGame::instance) sdk->UMPay(order->price, order->coins);
    return;
  }
  ToastMessageUtils::ShowMessage(*order->engine, sku, ToastMessageUtils::bottom, toastSeconds);
}

// Looks a pack up without adding it to the map. A missing key gives the default value, such as 0
// for a number or an empty string.
template <class Map>
auto ValueAt(const Map& map, int index) -> typename Map::mapped_type {
  auto it = map.find(index);
  return it != map.end() ? it->second : typename Map::mapped_type{};
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void BuyCoinsDialog::Awake() {
  BaseDialog::Awake();
  SetActive(buyCoinsWidget, false);
}

void BuyCoinsDialog::Start() {
  BaseDialog::Start();
  // The delayed call takes a copy of the handle instead of the dialog, and SetActive checks it
  // when the delay is over.
  engine::Handle<engine::GameObject> widget = buyCoinsWidget;
  Invoke(coinsWidgetDelay, [widget] { SetActive(widget, true); });
  if (VelzoGame* sdk = VelzoGame::instance; sdk && sdk->IsPayUser())
    SetActive(RemoveAdsTips, false);
  if (engine::GameObject* group = coinsItemGroup.Get()) {
    // Packs count from 1 by position, and a child without a CoinsItem still uses up a number: the
    // third child is pack 3 whatever the second one is.
    int pack = 0;
    for (engine::Transform* child : group->transform().children()) {
      ++pack;
      if (auto* item = child->gameObject().GetComponent<CoinsItem>()) item->UpdateItemInfo(pack);
    }
  }
}

// The checks run from quiet to loud: no scene or a closing shop ignores the press, an unknown pack
// is logged, a missing store is told to the player. No order exists until all of them have passed.
void BuyCoinsDialog::OnBuyCoinsPressed(int itemId) {
  BaseScene* scene = parentScene.Get();
  if (!scene || isClosing()) return;
  const GameManager* gm = GameManager::Instance;
  // Without a game manager the config is null too, so both cases end in the "no pack" error below.
  const GameConfig* config = gm ? gm->gameConfig.Get() : nullptr;
  VelzoGame* sdk = VelzoGame::instance;
  if (!config || !config->shopCoinsSKU.contains(itemId)) {
    log().Error("coin shop: no pack " + std::to_string(itemId));
    return;
  }
  if (!sdk || !sdk->PluginPresent()) {
    // No store to pay: never a free pack.
    ToastMessageUtils::ShowMessage(engine(), kNoStoreMessage, ToastMessageUtils::bottom,
                                   failureToastSeconds);
    return;
  }

  // Shared because the callbacks below keep using it after this method has returned.
  auto order = std::make_shared<CoinPackOrder>();
  order->engine = &engine();
  order->sku = ValueAt(config->shopCoinsSKU, itemId);
  order->coins = ValueAt(config->coinsItemAmount, itemId);
  order->price = ValueAt(config->coinsItemPrice, itemId);
  // The callback notes the waiting dialog in the order; that handle is how Answer finds the dialog
  // to close.
  scene->OpenDialog<BaseDialog>(
      kLoadingDialog,
      [order](BaseDialog& waiting) { order->waitingDialog = &waiting.gameObject(); }, true,
      BaseScene::kDialogBackdrop);
  // Copied out so that the store's callback reads nothing from the shop, which may be gone by
  // then.
  const float toastSeconds = failureToastSeconds;
  sdk->BuyItem(order->sku, [order, toastSeconds](bool ok, const std::string& sku) {
    Answer(order, ok, sku, toastSeconds);
  });
  if (GameManager::isDebugMode) {
    // The developer's pack, without waiting for the store; the store's answer then counts for
    // nothing, so the pack is not paid twice. Run by the bridge, which outlives the shop.
    const std::string sku = order->sku;
    // Passing true with the order's own SKU takes the success branch of Answer. If the store has
    // replied within the delay, this call is the one that gets ignored.
    sdk->Invoke(debugPurchaseDelay,
                [order, sku, toastSeconds] { Answer(order, true, sku, toastSeconds); });
  }
}

void BuyCoinsDialog::OnCloseButtonPressed() {
  SetActive(buyCoinsWidget, false);
  Close();
}

namespace {

// The shop's cards, three a row.
constexpr float kCardWidth = 250;
constexpr float kCardHeight = 190;
constexpr float kCardSpacingX = 20;
constexpr float kCardSpacingY = 16;

// Builds one card and ties its button to `pack`. The amount and price texts start empty; the
// shop's Start calls UpdateItemInfo on the card with its number.
CoinsItem& PackCard(InterfacePieces& ui, engine::GameObject& group, BuyCoinsDialog& dialog,
                    int pack) {
  const std::string name = "CoinsItem" + std::to_string(pack);
  engine::Image& card =
      ui.Sized(name, group, "Art/UiMenu#ui_menu/shop_card", {kCardWidth, kCardHeight});
  card.raycastTarget = false;
  engine::GameObject& root = card.gameObject();
  auto& item = root.AddComponent<CoinsItem>();
  ui.Sized("Coins", root, "Art/UiMenu#ui_menu/coin_pack_" + std::to_string(pack), {130, 82},
           {0, 46})
      .raycastTarget = false;
  item.amountText = &ui.Caption("Amount", root, "", 28, {220, 34}, {0, -12});
  // The listener holds a handle, not the reference, and a press does nothing once the shop is
  // gone.
  const engine::Handle<BuyCoinsDialog> shop(&dialog);
  engine::Button& buy =
      ui.PictureButton("BuyButton", root, "Art/Ui#ui/btn_long_green", {260, 90}, {0, -68});
  // The size passed above, 260 wide, would stick out of a 250 wide card; this brings the button
  // down to 190 by 62.
  engine::RectTransform::Of(buy.gameObject()).sizeDelta = {190, 62};
  buy.onClick.AddListener([shop, pack] {
    if (BuyCoinsDialog* d = shop.Get()) d->OnBuyCoinsPressed(pack);
  });
  item.priceText = &ui.Caption("Price", buy.gameObject(), "", 26, {170, 50});
  return item;
}

}  // namespace

void BuyCoinsDialog::BuildTemplate(engine::GameObject& root) {
  InterfacePieces ui(root.engine(), InterfacePieces::MissingArt::kGreyed);
  InterfacePieces::DialogRoot(root);
  auto& dialog = root.AddComponent<BuyCoinsDialog>();
  engine::GameObject& panel =
      ui.Frame(root, "Art/UiMenu#ui_menu/panel_large", {900, 580}, "Coins", 262);
  // Low enough for the coin counter above it, where the screens keep theirs.
  engine::RectTransform::Of(panel).SetAnchoredPosition({0, -40});
  engine::Button& close =
      ui.IconButton("CloseButton", panel, "Art/Ui#ui/btn_close", {410, 250},
                    InterfacePieces::Calling(dialog, &BuyCoinsDialog::OnCloseButtonPressed));
  dialog.backButton = &close.gameObject();

  // Room for three columns and two rows: 3 * 250 + 2 * 20 = 790 wide, 2 * 190 + 16 = 396 high.
  // More than six packs would need a third row in this sum.
  engine::GameObject& group =
      ui.Element("CoinsItemGroup", panel,
                 {3 * kCardWidth + 2 * kCardSpacingX, 2 * kCardHeight + kCardSpacingY}, {0, 0});
  auto& grid = group.AddComponent<engine::GridLayoutGroup>();
  grid.cellSize = {kCardWidth, kCardHeight};
  grid.spacing = {kCardSpacingX, kCardSpacingY};
  grid.childAlignment = engine::TextAnchor::MiddleCenter;
  grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 3;
  dialog.coinsItemGroup = &group;
  // The order of creation matters: the listener keeps the number given here, while Start derives
  // the number from the child's position, and the two have to agree.
  for (int pack = 1; pack <= kPacks; ++pack) {
    CoinsItem& card = PackCard(ui, group, dialog, pack);
    // The keys start on the first pack, not on the coin counter's own shop button above.
    if (engine::Transform* buy = card.transform().Find("BuyButton"); buy && pack == 1)
      dialog.mainButton = &buy->gameObject();
  }

  engine::GameObject& tips = ui.Element("RemoveAdsTips", panel, {600, 60}, {0, -235});
  ui.Picture("Icon", tips, "Art/Ui#ui/icon_noads", {64, 64}, {-230, 0}).raycastTarget = false;
  ui.Label("Text", tips, "Any purchase removes the ads", 28, {440, 50}, {20, 0}).raycastTarget =
      false;
  dialog.RemoveAdsTips = &tips;

  // A child of the root, not of the panel, so the panel's shift of -40 does not move it. Awake
  // hides it until the delay in Start is over.
  dialog.buyCoinsWidget = &BuyCoinsWidget::Build(root, BuyCoinsWidget::kLevelMapPlace).gameObject();
}

void BuyCoinsDialog::RegisterType(engine::TypeRegistry& types) {
  types.Register<BuyCoinsDialog>("BuyCoinsDialog")
      .Base<BaseDialog>()
      .Field("buyCoinsWidget", &BuyCoinsDialog::buyCoinsWidget)
      .Field("RemoveAdsTips", &BuyCoinsDialog::RemoveAdsTips)
      .Field("coinsItemGroup", &BuyCoinsDialog::coinsItemGroup)
      .Op("OnBuyCoinsPressed", &BuyCoinsDialog::OnBuyCoinsPressed)
      .Op("OnCloseButtonPressed", &BuyCoinsDialog::OnCloseButtonPressed);
}

}  // namespace game
