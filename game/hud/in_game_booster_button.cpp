/*
 * Turns a tap on a HUD booster button into an effect on the player or the game manager, and keeps
 * the badges in step with the stock. The stock is read from the player preferences each time it is
 * needed, so the button holds no count of its own. A tap goes from OnButtonPressed either to the
 * shop or to ApplyBooster, and only a booster that took effect is paid for, with the free use or
 * with one piece of stock. UpdateButtonInfo has to run after that payment, because it shows
 * whatever isFree and the stored count say at that moment.
 */
#include "game/hud/in_game_booster_button.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_config.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/core/player_info_manager.hpp"
#include "game/flow/base_dialog.hpp"
#include "game/flow/base_scene.hpp"
#include "game/flow/game_manager.hpp"
#include "game/platform/velzo_game.hpp"
#include "game/player/game_player.hpp"
#include "game/utils/toast_message_utils.hpp"

namespace game {

namespace {

// The name is part of the stock key, the shop message and the events. If it changed, StockCount
// would look under another key and find 0 until something was stored there.
std::string BoosterName(BoosterType type) {
  return std::string(engine::EnumName(type));
}

void SetObjectActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

int InGameBoosterButton::StockCount() const {
  // A booster with nothing stored counts as 0, which leads a tap to the shop once the free use is
  // gone.
  return GamePlayerPrefs::GetInt(
      GamePlayerPrefsKeys::NumberBoosterPrefix + BoosterName(boosterType), 0);
}

void InGameBoosterButton::Start() {
  UpdateButtonInfo();
}

void InGameBoosterButton::UpdateButtonInfo(bool /*isLock*/, int /*numLevel*/) {
  const int count = StockCount();
  // The count badge and the buy badge exclude each other. With stock 0 and isFree set, the button
  // shows "Free" and no buy badge; with stock 0 and isFree cleared, the buy badge takes over.
  const bool hasUse = count > 0 || isFree;
  SetObjectActive(amountBg, hasUse);
  SetObjectActive(addImage, !hasUse);
  if (engine::Text* text = amountText.Get())
    text->SetText(isFree ? kFreeText : std::to_string(count));
  const GameManager* gm = GameManager::Instance;
  SetObjectActive(DoubleTime, boosterType == BoosterType::Shield && gm && gm->watchStartBoosterAd);
}

void InGameBoosterButton::OnButtonPressed() {
  GameManager* gm = GameManager::Instance;
  if (!gm || gm->gameState != GameState::Playing) return;
  if (StockCount() == 0 && !isFree) {
    OpenBuyBoosterDialog();
    return;
  }
  // A refused booster leaves here before any payment, so neither the free use nor the stock is
  // lost on a toast.
  if (!ApplyBooster()) return;
  const std::string name = BoosterName(boosterType);
  // The free use goes before the stock: with isFree set and 3 in store, the first successful tap
  // leaves the 3 alone and the next one takes from them.
  if (isFree) {
    SendEvent("InGameUseFreeBoosters");
  } else {
    PlayerInfoManager::UpdateBoosterNumber(-1, name);
    SendEvent("InGameUseBoosters");
  }
  // Cleared after the branch above has read it and before the refresh, which would otherwise still
  // show "Free".
  isFree = false;
  UpdateButtonInfo();
}

bool InGameBoosterButton::ApplyBooster() {
  GameManager* gm = GameManager::Instance;
  GamePlayer* player = gm ? gm->gamePlayer.Get() : nullptr;
  switch (boosterType) {
    case BoosterType::Magnetic:
      if (!player) return false;
      // Either the mode or time still left blocks a second magnet, so a tap cannot refill a magnet
      // that is running.
      if (player->magnetMode || player->magneticTime > 0) {
        ShowToast(kAlreadyInMode);
        return false;
      }
      player->magneticTime = GameConfig::magneticTime;
      return true;
    case BoosterType::RunShoes:
      if (!player) return false;
      if (player->runShoesAddition > 0) {
        ShowToast(kAlreadyInMode);
        return false;
      }
      player->EatRunShoesBooster();
      return true;
    case BoosterType::BulletPack:
      // gm is used without a check here, relying on OnButtonPressed having returned when there is
      // no game manager.
      if (gm->totalBullets >= GameConfig::maxPackBulletNumber) {
        ShowToast(kUpperLimit);
        return false;
      }
      gm->EatBulletPackBooster();
      return true;
    case BoosterType::HealthPack:
      if (!player) return false;
      if (player->health >= player->maxHealth) {
        ShowToast(kUpperLimit);
        return false;
      }
      player->EatHealthPackBooster();
      return true;
    case BoosterType::Shield:
      if (!player) return false;
      if (player->godMode) {
        ShowToast(kAlreadyInMode);
        return false;
      }
      player->EatShieldBooster();
      return true;
    // A type without a case of its own ends here, and the false result keeps its stock untouched.
    default:
      log().Error(gameObject().name() + ": " + BoosterName(boosterType) +
                  " is no booster of the level");
      return false;
  }
}

void InGameBoosterButton::OpenBuyBoosterDialog() {
  // The booster buttons live in the game scene; its controller opens the dialogs.
  BaseScene* scene = engine().FindObjectOfType<BaseScene>();
  if (!scene) return;
  if (!engine().templates().Has(kBuyBoostersDialog)) {
    log().Error(std::string("booster shop: no dialog template \"") + kBuyBoostersDialog + "\"");
    return;
  }
  // Both early returns come before the pause, so a missing scene or dialog template leaves the
  // game running.
  if (GameManager::Instance) GameManager::Instance->isPauseGame = true;
  // The button may be gone by the time the shop closes, so the close listener holds a handle and
  // tests it instead of capturing this.
  engine::Handle<InGameBoosterButton> self = this;
  const std::string booster = BoosterName(boosterType);
  scene->OpenDialog<BaseDialog>(
      kBuyBoostersDialog,
      [self, booster](BaseDialog& shop) {
        // The shop learns its booster through a message by name, so this code needs no shop type
        // beyond BaseDialog. A failed message is logged and the close listener is still added.
        std::string error;
        if (!shop.engine().types().SendMessage(shop.gameObject(), "SetBooster", {booster}, {},
                                               error))
          shop.log().Error("booster shop: " + error);
        shop.onClose.AddListener([self] {
          if (InGameBoosterButton* b = self.Get()) b->Invoke(0.3, [b] { b->UpdateButtonInfo(); });
        });
      },
      true, BaseScene::kDialogBackdrop);
}

void InGameBoosterButton::ShowToast(const std::string& message) {
  ToastMessageUtils::ShowMessage(engine(), message, ToastMessageUtils::bottom, 1.0f);
}

void InGameBoosterButton::SendEvent(const std::string& eventId) {
  if (VelzoGame* sdk = VelzoGame::instance) sdk->Event(eventId, BoosterName(boosterType));
}

void InGameBoosterButton::RegisterType(engine::TypeRegistry& types) {
  types.Register<InGameBoosterButton>("InGameBoosterButton")
      .Field("boosterType", &InGameBoosterButton::boosterType)
      .Field("amountText", &InGameBoosterButton::amountText)
      .Field("amountBg", &InGameBoosterButton::amountBg)
      .Field("addImage", &InGameBoosterButton::addImage)
      .Field("DoubleTime", &InGameBoosterButton::DoubleTime)
      .Field("isFree", &InGameBoosterButton::isFree)
      .Op("OnButtonPressed", &InGameBoosterButton::OnButtonPressed)
      .Op("UpdateButtonInfo", &InGameBoosterButton::UpdateButtonInfo)
      .Op("OpenBuyBoosterDialog", &InGameBoosterButton::OpenBuyBoosterDialog);
}

}  // namespace game
