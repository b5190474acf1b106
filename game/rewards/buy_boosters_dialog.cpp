/*
 * Sells one kind of booster in three offers and builds the dialog that shows them. BuildTemplate
 * lays out the objects, SetBooster chooses the kind and fills in icons, amounts and prices, and a
 * buy button leads to OnBuyCoinsPressed with its offer number. That number is the thread through
 * the code: it is the key into the config's cost and amount maps and also the position of the
 * offer among its siblings. A purchase checks the coins, spends them, adds the boosters and
 * closes; too few coins open the coin shop instead. Closing also unpauses the game and resumes the
 * music.
 */
#include "game/rewards/buy_boosters_dialog.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/coins_system.hpp"
#include "game/core/game_config.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/core/player_info_manager.hpp"
#include "game/flow/base_scene.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/platform/velzo_game.hpp"
#include "game/rewards/buy_coins_widget.hpp"
#include "game/utils/interface_pieces.hpp"

namespace game {

namespace {

// Currency name passed with the price to SpendVirtualCurrency; the player's balance is handled
// separately through coinsSystem.
constexpr const char* kCurrency = "Diamond";
// Shields cost half as much again; magnets and running shoes half.
constexpr int kShieldPriceTimesTwo = 3;

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

// Null when there is no game manager or it has no config; Amount and Price then answer 0.
const GameConfig* Config() {
  const GameManager* gm = GameManager::Instance;
  return gm ? gm->gameConfig.Get() : nullptr;
}

// An absent key reads as 0, which the purchase code treats as an offer that does not exist.
int ValueAt(const std::map<int, int>& map, int index) {
  auto it = map.find(index);
  return it != map.end() ? it->second : 0;
}

engine::Text* TextAt(engine::GameObject& offer, const char* path) {
  engine::Transform* found = offer.transform().Find(path);
  return found ? found->gameObject().GetComponent<engine::Text>() : nullptr;
}

// The booster kinds the level's buttons sell.
constexpr const char* kSoldBoosters[] = {"HealthPack", "BulletPack", "Magnetic", "RunShoes",
                                         "Shield"};

}  // namespace

int BuyBoostersDialog::Amount(int itemId) {
  const GameConfig* config = Config();
  return config ? ValueAt(config->buyBoosterAmount, itemId) : 0;
}

// Whole-number arithmetic rounds down: a base cost of 25 gives 12 for a magnet or running shoes
// and 37 for a shield.
int BuyBoostersDialog::Price(BoosterType type, int itemId) {
  const GameConfig* config = Config();
  const int base = config ? ValueAt(config->buyBoosterCost, itemId) : 0;
  switch (type) {
    case BoosterType::Magnetic:
    case BoosterType::RunShoes:
      return base / 2;
    case BoosterType::Shield:
      // Multiply before dividing; 3 / 2 on its own would be 1 and drop the surcharge.
      return base * kShieldPriceTimesTwo / 2;
    default:
      return base;
  }
}

void BuyBoostersDialog::Awake() {
  BaseDialog::Awake();
  // Hidden from creation until the delay in Start has passed.
  SetActive(buyCoinsWidget, false);
}

void BuyBoostersDialog::Start() {
  BaseDialog::Start();
  // Paired with ResumeMusic in Close.
  PauseMusic(engine());
  // The callback holds a copy of the handle rather than the dialog, and SetActive does nothing if
  // the widget no longer exists.
  engine::Handle<engine::GameObject> widget = buyCoinsWidget;
  Invoke(coinsWidgetDelay, [widget] { SetActive(widget, true); });
}

void BuyBoostersDialog::SetBooster(BoosterType type) {
  boosterType = type;
  engine::GameObject* content = boosterContent.Get();
  if (!content) return;
  const std::string kind(engine::EnumName(type));
  // Offers are numbered from 1 by child order, so the children of boosterContent must stay in
  // offer order and hold nothing else, or the labels would show another offer's price.
  int offer = 0;
  for (engine::Transform* child : content->transform().children()) {
    ++offer;
    engine::GameObject& view = child->gameObject();
    if (engine::Transform* icons = view.transform().Find("Icons"))
      for (engine::Transform* icon : icons->children())
        icon->gameObject().SetActive(icon->gameObject().name() == kind);
    if (engine::Text* t = TextAt(view, "Amount")) t->SetText("x" + std::to_string(Amount(offer)));
    if (engine::Text* t = TextAt(view, "BuyBtn/Text"))
      t->SetText("x" + std::to_string(Price(type, offer)));
  }
}

void BuyBoostersDialog::OnBuyCoinsPressed(int itemId) {
  BaseScene* scene = parentScene.Get();
  // Ignores presses while the dialog is closing, so a quick second tap cannot buy twice, and
  // presses made before SetBooster has chosen a kind.
  if (isClosing() || boosterType == BoosterType::None) return;
  const int price = Price(boosterType, itemId);
  const int amount = Amount(itemId);
  // Must come before the coin check: an unknown offer also has price 0, which any balance of zero
  // or more would cover.
  if (amount <= 0) {
    log().Error("booster shop: no offer " + std::to_string(itemId));
    return;
  }
  if (GamePlayerPrefs::GetInt(GamePlayerPrefsKeys::CoinsNumber, 0) < price) {
    // The coin shop comes over this one, which stays.
    if (scene) scene->OpenDialog<BaseDialog>(kBuyCoinsDialog, {}, true, BaseScene::kDialogBackdrop);
    return;
  }
  GameManager* gm = GameManager::Instance;
  // Checked before the spending is reported, so a failure here leaves no record of a purchase.
  if (!gm || !gm->coinsSystem) {
    log().Error("booster shop: no coins system; nothing bought");
    return;
  }
  const std::string kind(engine::EnumName(boosterType));
  // The platform object is optional; without it the purchase goes on unreported.
  if (VelzoGame* sdk = VelzoGame::instance)
    sdk->SpendVirtualCurrency("Booster_" + kind, kCurrency, price);
  gm->coinsSystem->SpendCoins(price);
  PlayerInfoManager::UpdateBoosterNumber(amount, kind);
  Close();
}

void BuyBoostersDialog::OnCloseButtonPressed() {
  Close();
}

void BuyBoostersDialog::Close() {
  // Buying and the close button both end here, and the guard keeps the unpausing and the music
  // from being handled twice.
  if (isClosing()) return;
  SetActive(buyCoinsWidget, false);
  if (GameManager* gm = GameManager::Instance) gm->isPauseGame = false;
  BaseDialog::Close();
  ResumeMusic(engine());
}

void BuyBoostersDialog::RegisterType(engine::TypeRegistry& types) {
  types.Register<BuyBoostersDialog>("BuyBoostersDialog")
      .Base<BaseDialog>()
      .Field("buyCoinsWidget", &BuyBoostersDialog::buyCoinsWidget)
      .Field("boosterContent", &BuyBoostersDialog::boosterContent)
      .Field("boosterType", &BuyBoostersDialog::boosterType)
      .Op("SetBooster", &BuyBoostersDialog::SetBooster)
      .Op("OnBuyCoinsPressed", &BuyBoostersDialog::OnBuyCoinsPressed)
      .Op("OnCloseButtonPressed", &BuyBoostersDialog::OnCloseButtonPressed);
}

namespace {

constexpr float kOfferSpacing = 210;

engine::GameObject& Offer(InterfacePieces& ui, engine::GameObject& content,
                          BuyBoostersDialog& dialog, int offer) {
  // Centres the row on the second offer: 1, 2 and 3 land at -210, 0 and 210.
  engine::GameObject& view = ui.Element("BoosterItem" + std::to_string(offer), content, {190, 300},
                                        {(offer - 2) * kOfferSpacing, 0});
  ui.Sized("Card", view, "Art/UiMenu#ui_menu/shop_card", {190, 250}, {0, 20}).raycastTarget = false;
  engine::GameObject& icons = ui.Element("Icons", view, {112, 112}, {0, 60});
  for (const char* kind : kSoldBoosters) {
    engine::Image& icon =
        ui.Picture(kind, icons, std::string("Art/Ui#ui/booster_") + kind, {112, 112});
    icon.raycastTarget = false;
    // All icons start hidden; SetBooster reveals one.
    icon.gameObject().SetActive(false);
  }
  // Sample text that SetBooster overwrites. It finds this label, the icons and the button's text
  // by name, so those names must match on both sides.
  ui.Caption("Amount", view, "x3", 34, {160, 44}, {0, -20});
  const engine::Handle<BuyBoostersDialog> shop(&dialog);
  engine::Button& buy =
      ui.PictureButton("BuyBtn", view, "Art/Ui#ui/btn_long_green", {260, 90}, {0, -100});
  engine::RectTransform::Of(buy.gameObject()).sizeDelta = {180, 70};
  // The listener keeps a handle and not a reference, so a press after the dialog is gone does
  // nothing.
  buy.onClick.AddListener([shop, offer] {
    if (BuyBoostersDialog* d = shop.Get()) d->OnBuyCoinsPressed(offer);
  });
  ui.Sized("Icon", buy.gameObject(), "Art/Ui#ui/hud_icon_coin", {40, 40}, {-50, 0}).raycastTarget =
      false;
  ui.Caption("Text", buy.gameObject(), "x120", 28, {110, 50}, {20, 0});
  return view;
}

}  // namespace

void BuyBoostersDialog::BuildTemplate(engine::GameObject& root) {
  InterfacePieces ui(root.engine(), InterfacePieces::MissingArt::kGreyed);
  InterfacePieces::DialogRoot(root);
  // Added before the panel because the buttons need the component to call back into.
  auto& dialog = root.AddComponent<BuyBoostersDialog>();
  engine::GameObject& panel =
      ui.Frame(root, "Art/UiMenu#ui_menu/panel_medium", {720, 480}, "Boosters", 215);
  engine::Button& close =
      ui.IconButton("CloseButton", panel, "Art/Ui#ui/btn_close", {320, 200},
                    InterfacePieces::Calling(dialog, &BuyBoostersDialog::OnCloseButtonPressed));
  dialog.backButton = &close.gameObject();
  engine::GameObject& content = ui.Element("BoosterContent", panel, {660, 320}, {0, -20});
  dialog.boosterContent = &content;
  // Built in this order so that each offer's place among the children equals the number its button
  // sends.
  dialog.boosterItem1 = &Offer(ui, content, dialog, 1);
  dialog.boosterItem2 = &Offer(ui, content, dialog, 2);
  dialog.boosterItem3 = &Offer(ui, content, dialog, 3);
  // The keys start on the first offer, not on the coin counter's own shop button above.
  if (engine::Transform* buy = dialog.boosterItem1->transform().Find("BuyBtn"))
    dialog.mainButton = &buy->gameObject();
  dialog.buyCoinsWidget = &BuyCoinsWidget::Build(root, BuyCoinsWidget::kInLevelPlace).gameObject();
}

}  // namespace game
