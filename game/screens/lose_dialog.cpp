/*
 * Runs the dialog shown after a lost level and builds its template. Awake picks the buttons by
 * kind of level, Start pauses the music and schedules the remove-ads offer, and SetLevel fills in
 * the title and reports the failure. Retry and continue are handed to the game scene and then
 * close the dialog, but only while that scene is the dialog's parent. Leaving goes through the
 * SceneTransition that BuildTemplate puts on the same object.
 */
#include "game/screens/lose_dialog.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_config.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/flow/base_scene.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/i_game_scene.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/platform/velzo_game.hpp"
#include "game/screens/coin_shop_detour.hpp"
#include "game/screens/level_labels.hpp"
#include "game/utils/interface_pieces.hpp"
#include "game/utils/scene_transition.hpp"

namespace game {

namespace {
// Where the dialog leaves to.
constexpr const char* kLevelMapScene = "Level";

// A handle that resolves to null is passed over, so a layout without one of the buttons still
// works.
void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}
}  // namespace

void LoseDialog::Awake() {
  BaseDialog::Awake();
  if (GameManager* gm = GameManager::Instance) gm->finishedGameCount += 1;
  // The offer starts hidden; the delayed callback in Start is what may show it.
  SetActive(NoAds, false);
  const bool challenge = LevelLabels::IsDailyChallengeLevel();
  // The two sets exclude each other: a daily challenge level gets Continue alone, any other level
  // gets Retry and Home.
  SetActive(ContinueBtn, challenge);
  SetActive(RetryBtn, !challenge);
  SetActive(HomeBtn, !challenge);
}

void LoseDialog::Start() {
  BaseDialog::Start();
  PauseMusic(engine());
  // The callback copies this handle instead of capturing the dialog, so it touches nothing if the
  // button is gone when the delay ends.
  engine::Handle<engine::GameObject> noAds = NoAds;
  Invoke(kNoAdsDelay, [noAds] {
    // Asked when the delay ends, not when the dialog opens. Without an SDK instance the player
    // counts as not paying and the offer shows.
    const bool payUser = VelzoGame::instance && VelzoGame::instance->IsPayUser();
    if (!payUser) SetActive(noAds, true);
  });
}

void LoseDialog::SetLevel(const std::string& /*level*/) {
  if (engine::Text* t = levelText.Get()) t->SetText(LevelLabels::LevelTitle());
  const std::string code = std::to_string(LevelLabels::LevelCode(engine()));
  if (VelzoGame* sdk = VelzoGame::instance) {
    sdk->FailLevel(code);
    sdk->Event("FailLevel", code);
  }
}

// True only when the dialog's parent is the very scene object that Find returns; either one
// missing gives false. The button handlers rely on this to use both pointers without checking them
// again.
bool LoseDialog::ParentIsGameScene() const {
  const BaseScene* scene = parentScene.Get();
  IGameScene* game = IGameScene::Find(engine());
  return scene && game && scene == &game->component();
}

void LoseDialog::OnReplayButtonPressed() {
  if (isClosing() || !ParentIsGameScene()) return;
  // With no stored value the default is maxLives, so a new player can retry. Lives were taken
  // before the dialog opened, so a stored 1 still allows a retry, while 0 opens the lives shop and
  // leaves this dialog open beneath it.
  if (GamePlayerPrefs::GetInt(GamePlayerPrefsKeys::LivesNumber, GameConfig::maxLives) <= 0) {
    if (!engine().templates().Has(kBuyLivesDialog)) {
      log().Warn(std::string("lives shop: no dialog template \"") + kBuyLivesDialog +
                 "\"; the lose dialog stays");
      return;
    }
    parentScene->OpenDialog<BaseDialog>(kBuyLivesDialog, {}, true, BaseScene::kDialogBackdrop);
    return;
  }
  // Reached only after the lives check has passed, so a press that ends in the lives shop is not
  // reported as a retry.
  if (VelzoGame* sdk = VelzoGame::instance) sdk->Event("RetryGame", LevelLabels::TwoDigitLabel());
  IGameScene::Find(engine())->RestartGame();  // the parent, checked above
  Close();
}

void LoseDialog::OnNextButtonPressed() {
  if (isClosing() || !ParentIsGameScene()) return;
  IGameScene::Find(engine())->NextLevel();  // the parent, checked above
  Close();
}

void LoseDialog::OnCloseButtonPressed() {
  // One scene change is enough, however often the button is pressed during the fade.
  if (leaving_) return;
  if (auto* transition = GetComponent<SceneTransition>()) {
    // Set before the transition starts, so further presses return early. When no transition is
    // found the flag stays false, and each later press logs the error again.
    leaving_ = true;
    transition->PerformTransition();
  } else {
    log().Error("lose dialog: no scene change to leave by");
  }
}

void LoseDialog::OpenCoinsDialog() {
  // The reopened dialog needs SetLevel to get its title. The argument is ignored there, so what is
  // passed does not matter.
  CoinShopDetour::Open(*this, kPath, [](BaseDialog& reopened) {
    if (auto* lose = reopened.GetComponent<LoseDialog>()) lose->SetLevel("");
  });
}

void LoseDialog::RegisterType(engine::TypeRegistry& types) {
  types.Register<LoseDialog>("LoseDialog")
      .Base<BaseDialog>()
      .Field("levelText", &LoseDialog::levelText)
      .Field("NoAds", &LoseDialog::NoAds)
      .Field("ContinueBtn", &LoseDialog::ContinueBtn)
      .Field("RetryBtn", &LoseDialog::RetryBtn)
      .Field("HomeBtn", &LoseDialog::HomeBtn)
      .Op("SetLevel", &LoseDialog::SetLevel)
      .Op("OnCloseButtonPressed", &LoseDialog::OnCloseButtonPressed)
      .Op("OnNextButtonPressed", &LoseDialog::OnNextButtonPressed)
      .Op("OnReplayButtonPressed", &LoseDialog::OnReplayButtonPressed)
      .Op("OpenCoinsDialog", &LoseDialog::OpenCoinsDialog);
}

void LoseDialog::BuildTemplate(engine::GameObject& root) {
  InterfacePieces ui(root.engine(), InterfacePieces::MissingArt::kGreyed);
  InterfacePieces::DialogRoot(root);
  auto& dialog = root.AddComponent<LoseDialog>();
  // OnCloseButtonPressed looks for this component on the dialog's own object; without it Home only
  // logs an error.
  root.AddComponent<SceneTransition>().scene = kLevelMapScene;
  // Frame hands the title label back through this pointer, and SetLevel later writes the level's
  // name into it.
  engine::Text* title = nullptr;
  engine::GameObject& panel =
      ui.Frame(root, "Art/UiMenu#ui_menu/panel_medium", {720, 480}, "", 215, &title);
  dialog.levelText = title;
  ui.Label("Message", panel, "Level failed!", 44, {600, 70}, {0, 95});
  ui.Label("Hint", panel, "Try again, you can do it!", 28, {600, 50}, {0, 35});

  dialog.HomeBtn =
      &ui.IconButton("HomeButton", panel, "Art/Ui#ui/btn_home", {-130, -70},
                     InterfacePieces::Calling(dialog, &LoseDialog::OnCloseButtonPressed))
           .gameObject();
  dialog.RetryBtn =
      &ui.IconButton("RetryButton", panel, "Art/Ui#ui/btn_retry", {130, -70},
                     InterfacePieces::Calling(dialog, &LoseDialog::OnReplayButtonPressed))
           .gameObject();
  dialog.ContinueBtn =
      &ui.LongButton("ContinueButton", panel, "green", "Continue", {0, -70},
                     InterfacePieces::Calling(dialog, &LoseDialog::OnNextButtonPressed))
           .gameObject();
  ui.IconButton("ShopButton", panel, "Art/Ui#ui/btn_shop", {-290, -175},
                InterfacePieces::Calling(dialog, &LoseDialog::OpenCoinsDialog));
  // The remove-ads offer: the store's page is the coin shop.
  dialog.NoAds = &ui.IconButton("NoAds", panel, "Art/UiMenu#ui_menu/noads", {290, -175},
                                InterfacePieces::Calling(dialog, &LoseDialog::OpenCoinsDialog))
                      .gameObject();
  // These copy handles filled in above, so they must stay after the buttons are built.
  dialog.mainButton = dialog.RetryBtn;
  dialog.backButton = dialog.HomeBtn;
}

}  // namespace game
