#include "game/rewards/buy_coins_widget.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/text.hpp"
#include "game/core/coins_system.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/flow/base_dialog.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_scene.hpp"

namespace game {

std::string BuyCoinsWidget::ThousandsText(long long value) {
  if (value < 0) value = 0;
  std::string digits = std::to_string(value);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

void BuyCoinsWidget::Start() {
  Show(GamePlayerPrefs::GetInt(GamePlayerPrefsKeys::CoinsNumber, 0));
  if (GameManager* gm = GameManager::Instance; gm && gm->coinsSystem)
    subscription_ = gm->coinsSystem->Subscribe([this](int coins) { Show(coins); }, &gameObject());
}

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

void BuyCoinsWidget::RegisterType(engine::TypeRegistry& types) {
  types.Register<BuyCoinsWidget>("BuyCoinsWidget")
      .Field("numCoinsText", &BuyCoinsWidget::numCoinsText)
      .Op("OnBuyButtonPressed", &BuyCoinsWidget::OnBuyButtonPressed);
}

}  // namespace game
