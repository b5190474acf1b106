/*
 * Shows the saved coin balance and repaints it when the coins system reports a change. Start
 * paints once from the saved value and then subscribes; OnDestroy ends that subscription. Build
 * assembles the object and sets the handles that the other methods go through, each checked before
 * use.
 */
#include "game/rewards/buy_coins_widget.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/coins_system.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/flow/base_dialog.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_scene.hpp"
#include "game/utils/interface_pieces.hpp"

namespace game {

std::string BuyCoinsWidget::ThousandsText(long long value) {
  if (value < 0) value = 0;
  std::string digits = std::to_string(value);
  // Works from the right, so the positions still to come stay valid: "1234567" gets a comma at 4,
  // then at 1, giving "1,234,567". Three digits start at 0 and get none.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

void BuyCoinsWidget::Start() {
  // Over a level (a revive, the booster shop) the button could do nothing: no dead button.
  if (engine::GameObject* button = buyButton.Get())
    button->SetActive(engine().FindObjectOfType<LevelScene>() != nullptr);
  // Painted from the saved value first, so a number shows even when there is no coins system to
  // subscribe to.
  Show(GamePlayerPrefs::GetInt(GamePlayerPrefsKeys::CoinsNumber, 0));
  if (GameManager* gm = GameManager::Instance; gm && gm->coinsSystem)
    subscription_ = gm->coinsSystem->Subscribe([this](int coins) { Show(coins); }, &gameObject());
}

// The callback captures this widget, so it must not stay subscribed after it. An id of 0 means
// there is no subscription to end.
void BuyCoinsWidget::OnDestroy() {
  if (GameManager* gm = GameManager::Instance; gm && gm->coinsSystem && subscription_)
    gm->coinsSystem->Unsubscribe(subscription_);
  subscription_ = 0;
}

void BuyCoinsWidget::Show(int coins) {
  if (engine::Text* t = numCoinsText.Get()) t->SetText(ThousandsText(coins));
}

void BuyCoinsWidget::OnBuyButtonPressed() {
  LevelScene* scene = engine().FindObjectOfType<LevelScene>();
  if (!scene || !scene->clickable) return;
  scene->OpenDialog<BaseDialog>(kBuyCoinsDialog, {}, true, BaseScene::kDialogBackdrop);
}

// The "0" is a placeholder until Start paints the balance.
BuyCoinsWidget& BuyCoinsWidget::Build(engine::GameObject& parent, engine::Vec2 at) {
  InterfacePieces ui(parent.engine());
  engine::Image& panel = ui.Picture("BuyCoinsWidget", parent, "Art/Ui#ui/hud_panel", {210, 56}, at);
  auto& widget = panel.gameObject().AddComponent<BuyCoinsWidget>();
  ui.Picture("Icon", panel.gameObject(), "Art/Ui#ui/hud_icon_coin", {56, 56}, {-85, 0})
      .raycastTarget = false;
  widget.numCoinsText = &ui.Caption("Coins", panel.gameObject(), "0", 28, {130, 50}, {-5, 0});
  engine::Button& buy =
      ui.PictureButton("BuyButton", panel.gameObject(), "Art/Ui#ui/btn_plus", {56, 56}, {95, 0});
  buy.onClick.AddListener(InterfacePieces::Calling(widget, &BuyCoinsWidget::OnBuyButtonPressed));
  widget.buyButton = &buy.gameObject();
  return widget;
}

void BuyCoinsWidget::RegisterType(engine::TypeRegistry& types) {
  types.Register<BuyCoinsWidget>("BuyCoinsWidget")
      .Field("numCoinsText", &BuyCoinsWidget::numCoinsText)
      .Field("buyButton", &BuyCoinsWidget::buyButton)
      .Op("OnBuyButtonPressed", &BuyCoinsWidget::OnBuyButtonPressed);
}

}  // namespace game
