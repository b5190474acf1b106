/*
 * Makes the revive, lose and pause dialogs available to the engine: their types are registered
 * with named fields and operations, then each dialog's path is tied to a builder function. The
 * builders share one pattern: they add the dialog component to the root, draw a frame, bind
 * buttons to the component's operations and store the widgets in its fields. The dialogs' own code
 * later shows, hides and updates widgets through those fields, so a widget that is built but not
 * stored stays as laid out here. The types of the two result panels and of the coin balance are
 * registered here too.
 */
#include "game/screens/lose_dialogs_setup.hpp"

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/flow/base_dialog.hpp"
#include "game/screens/coins_balance_text.hpp"
#include "game/screens/game_finish_dialog.hpp"
#include "game/screens/game_over_dialog.hpp"
#include "game/screens/lose_dialog.hpp"
#include "game/screens/pause_dialog.hpp"
#include "game/screens/revive_dialog.hpp"
#include "game/utils/interface_pieces.hpp"
#include "game/utils/scene_transition.hpp"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

// Where the dialogs leave to.
constexpr const char* kLevelMapScene = "Level";

// Each member appears twice, as a string and as a member pointer. Renaming a member breaks the
// pointer at compile time, but the string keeps the old name silently, so change both together
// along with whoever uses the name.
void RegisterTypes(engine::TypeRegistry& types) {
  types.Register<ReviveDialog>("ReviveDialog")
      .Base<BaseDialog>()
      .Field("freeAdsButton", &ReviveDialog::freeAdsButton)
      .Field("freeAdsButtonText", &ReviveDialog::freeAdsButtonText)
      .Field("costButton", &ReviveDialog::costButton)
      .Field("reviveCostText", &ReviveDialog::reviveCostText)
      .Field("buyCoinsWidget", &ReviveDialog::buyCoinsWidget)
      .Field("FirstBoosters", &ReviveDialog::FirstBoosters)
      .Field("MoreBoosters", &ReviveDialog::MoreBoosters)
      .Field("GameProgressBar", &ReviveDialog::GameProgressBar)
      .Field("GameProgressBarFill", &ReviveDialog::GameProgressBarFill)
      .Field("GameProgressBarHandle", &ReviveDialog::GameProgressBarHandle)
      .Field("GameProgressBarText", &ReviveDialog::GameProgressBarText)
      .Field("reviveCost", &ReviveDialog::reviveCost)
      .Op("OnCloseButtonPressed", &ReviveDialog::OnCloseButtonPressed)
      .Op("OnFreeReviveButtonPressed", &ReviveDialog::OnFreeReviveButtonPressed)
      .Op("OnCostReviveButtonPressed", &ReviveDialog::OnCostReviveButtonPressed)
      .Op("OpenCoinsDialog", &ReviveDialog::OpenCoinsDialog);
  // SetLevel takes a string while the dialog's other operations take nothing. It must stay
  // registered because the game scene calls it by name after opening the dialog.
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
  // No fields are needed, since the dialog changes none of its widgets after they are built.
  // ExitGame is exposed although no button is bound to it; its own flag makes a second call do
  // nothing.
  types.Register<PauseDialog>("PauseDialog")
      .Base<BaseDialog>()
      .Op("OnContinueButtonPressed", &PauseDialog::OnContinueButtonPressed)
      .Op("OnExitButtonPressed", &PauseDialog::OnExitButtonPressed)
      .Op("ExitGame", &PauseDialog::ExitGame);
  // The result panels list fields but no operations, because their buttons act on the game scene
  // and not on the panel.
  types.Register<GameFinishDialog>("GameFinishDialog")
      .Field("scoreText", &GameFinishDialog::scoreText)
      .Field("timerText", &GameFinishDialog::timerText)
      .Field("nextBtn", &GameFinishDialog::nextBtn)
      .Field("buttonsPanel", &GameFinishDialog::buttonsPanel)
      .Field("countingSound", &GameFinishDialog::countingSound)
      .Field("countingSoundVolume", &GameFinishDialog::countingSoundVolume)
      .Field("countingSpeed", &GameFinishDialog::countingSpeed)
      .Field("score", &GameFinishDialog::score)
      .Field("timer", &GameFinishDialog::timer);
  types.Register<GameOverDialog>("GameOverDialog")
      .Field("livesText", &GameOverDialog::livesText)
      .Field("nextBtn", &GameOverDialog::nextBtn)
      .Field("buttonsPanel", &GameOverDialog::buttonsPanel)
      .Field("gameOverPanel", &GameOverDialog::gameOverPanel)
      .Field("lives", &GameOverDialog::lives);
  types.Register<CoinsBalanceText>("CoinsBalanceText")
      .Field("balanceText", &CoinsBalanceText::balanceText);
}

// A button bound to an operation of the dialog, through a handle (the dialog may be gone when
// a late click arrives).
template <class D>
std::function<void()> Bound(D& dialog, void (D::*operation)()) {
  // D is deduced from both arguments, so the operation must be declared in the dialog class
  // itself. One merely inherited from BaseDialog would give a second, different D and fail to
  // compile.
  engine::Handle<D> self(&dialog);
  return [self, operation] {
    if (D* d = self.Get()) (d->*operation)();
  };
}

// The coin balance over the dialog, at the top of the screen.
GameObject& CoinsWidget(InterfacePieces& ui, GameObject& root) {
  // Placed from the centre of a 1280 wide screen: at x 515 a panel 210 wide ends at 620, which
  // leaves 20 to the right edge at 640. Callers must therefore pass the full-screen root, not the
  // frame.
  engine::Image& panel =
      ui.Picture("BuyCoinsWidget", root, "Art/Ui#ui/hud_panel", {210, 56}, {515, 240});
  // The icon takes no pointer hits, so it does not cover the panel behind it.
  ui.Picture("Icon", panel.gameObject(), "Art/Ui#ui/hud_icon_coin", {56, 56}, {-77, 0})
      .raycastTarget = false;
  auto& balance = panel.gameObject().AddComponent<CoinsBalanceText>();
  balance.balanceText = &ui.Caption("Coins", panel.gameObject(), "000", 30, {130, 50}, {20, 0});
  return panel.gameObject();
}

// A row of booster icons centred on the row.
GameObject& BoosterRow(InterfacePieces& ui, GameObject& parent, const std::string& name,
                       std::initializer_list<const char*> boosters) {
  // Icons are 100 wide and 120 apart, so three span 340 of the row's 400, while a fourth would
  // need 460 and stick out.
  GameObject& row = ui.Element(name, parent, {400, 110}, {0, 10});
  const float step = 120;
  // The first icon sits half the total span left of the centre. One icon gives 0; two give -60 and
  // 60; three give -120, 0 and 120. For an empty list size() - 1 wraps around, but the loop then
  // places nothing and the value goes unused.
  float x = -step * static_cast<float>(boosters.size() - 1) / 2;
  for (const char* booster : boosters) {
    // The name serves as both the object's name and the end of the sprite path, so "Shield" loads
    // "Art/Ui#ui/booster_Shield". A new booster needs art under exactly that name.
    ui.Sized(booster, row, std::string("Art/Ui#ui/booster_") + booster, {100, 100}, {x, 0})
        .raycastTarget = false;
    x += step;
  }
  return row;
}

void BuildReviveDialog(GameObject& root) {
  InterfacePieces ui(root.engine(), InterfacePieces::MissingArt::kGreyed);
  InterfacePieces::DialogRoot(root);
  // Added before any button, because Bound takes a reference to the component.
  auto& dialog = root.AddComponent<ReviveDialog>();
  GameObject& panel =
      ui.Frame(root, "Art/UiMenu#ui_menu/panel_medium", {720, 480}, "Continue?", 215);
  ui.IconButton("GiveUpButton", panel, "Art/Ui#ui/btn_close", {320, 200},
                Bound(dialog, &ReviveDialog::OnCloseButtonPressed));

  // How far the player got.
  GameObject& bar =
      ui.Element("GameProgressBar", panel, {ReviveDialog::kProgressWidth, 24}, {-30, 120});
  ui.Sized("Background", bar, "Art/Ui#ui/progress_bg", {ReviveDialog::kProgressWidth, 24})
      .raycastTarget = false;
  // The fill is 10 narrower than its background and 14 high against 24, which leaves a rim of 5 on
  // every side.
  engine::Image& fill =
      ui.Sized("Fill", bar, "Art/Ui#ui/progress_fill", {ReviveDialog::kProgressWidth - 10, 14});
  // A horizontal fill lets progress be shown by changing the filled share, without resizing the
  // image.
  fill.type = engine::Image::Type::Filled;
  fill.fillMethod = engine::Image::FillMethod::Horizontal;
  fill.raycastTarget = false;
  // The handle starts at the bar's left end, half the width left of the centre, to agree with the
  // "0%" label. Like the fill, it is laid out from kProgressWidth, so a new width moves them
  // together.
  engine::Image& handle = ui.Picture("Handle", bar, "Art/Ui#ui/progress_handle", {56, 64},
                                     {-ReviveDialog::kProgressWidth / 2, 20});
  handle.raycastTarget = false;
  engine::Text& percent = ui.Label("Percent", bar, "0%", 30, {100, 40}, {235, 0});
  dialog.GameProgressBar = &bar;
  dialog.GameProgressBarFill = &fill;
  dialog.GameProgressBarHandle = &handle.gameObject();
  dialog.GameProgressBarText = &percent;

  // What a revive gives.
  dialog.FirstBoosters = &BoosterRow(ui, panel, "FirstBoosters", {"HealthPack"});
  dialog.MoreBoosters = &BoosterRow(ui, panel, "MoreBoosters", {"HealthPack", "Shield"});
  // Both rows lie at the same spot in the frame, so only one may be visible at a time. The single
  // HealthPack row is the one shown at first.
  dialog.MoreBoosters->SetActive(false);

  // For coins, or for an ad.
  engine::Button& cost = ui.LongButton("CostButton", panel, "green", "", {150, -150},
                                       Bound(dialog, &ReviveDialog::OnCostReviveButtonPressed));
  // The icon goes left of the centre and the price is shifted 25 to the right, so that the two
  // read as one line on the button.
  ui.Sized("Icon", cost.gameObject(), "Art/Ui#ui/hud_icon_coin", {52, 52}, {-60, 0}).raycastTarget =
      false;
  dialog.costButton = &cost.gameObject();
  dialog.reviveCostText = &ui.Caption("Price", cost.gameObject(), "60", 34, {120, 70}, {25, 0});

  engine::Button& ad = ui.LongButton("FreeAdsButton", panel, "blue", "", {-150, -150},
                                     Bound(dialog, &ReviveDialog::OnFreeReviveButtonPressed));
  ui.Sized("Icon", ad.gameObject(), "Art/Ui#ui/icon_video", {52, 52}, {-80, 0}).raycastTarget =
      false;
  // Two lines share the button, "Free" at 12 above the middle and the count at 20 below it. Only
  // the count is stored in the dialog, as the word itself is fixed.
  ui.Caption("Free", ad.gameObject(), "Free", 30, {140, 40}, {25, 12});
  dialog.freeAdsButton = &ad.gameObject();
  dialog.freeAdsButtonText =
      &ui.Caption("Count", ad.gameObject(), "(0/60)", 22, {140, 30}, {25, -20});

  // Hung on the root, not on the frame, so that its position is measured on the whole screen.
  dialog.buyCoinsWidget = &CoinsWidget(ui, root);
}

void BuildLoseDialog(GameObject& root) {
  InterfacePieces ui(root.engine(), InterfacePieces::MissingArt::kGreyed);
  InterfacePieces::DialogRoot(root);
  auto& dialog = root.AddComponent<LoseDialog>();
  // The dialog finds this component on its own root when the player leaves; it holds the scene to
  // go to.
  root.AddComponent<SceneTransition>().scene = kLevelMapScene;
  // Receives the frame's title label, which is created without a text of its own and is filled by
  // SetLevel.
  engine::Text* title = nullptr;
  GameObject& panel =
      ui.Frame(root, "Art/UiMenu#ui_menu/panel_medium", {720, 480}, "", 215, &title);
  dialog.levelText = title;
  ui.Label("Message", panel, "Level failed!", 44, {600, 70}, {0, 95});
  ui.Label("Hint", panel, "Try again, you can do it!", 28, {600, 50}, {0, 35});

  // Home, Retry and Continue are all built active. LoseDialog::Awake then hides the ones that do
  // not fit the level, so all three handles must be set here.
  dialog.HomeBtn = &ui.IconButton("HomeButton", panel, "Art/Ui#ui/btn_home", {-130, -70},
                                  Bound(dialog, &LoseDialog::OnCloseButtonPressed))
                        .gameObject();
  dialog.RetryBtn = &ui.IconButton("RetryButton", panel, "Art/Ui#ui/btn_retry", {130, -70},
                                   Bound(dialog, &LoseDialog::OnReplayButtonPressed))
                         .gameObject();
  dialog.ContinueBtn = &ui.LongButton("ContinueButton", panel, "green", "Continue", {0, -70},
                                      Bound(dialog, &LoseDialog::OnNextButtonPressed))
                            .gameObject();
  // The shop button is not stored in a field, so it stays visible whatever the level or the
  // player's pay status.
  ui.IconButton("ShopButton", panel, "Art/Ui#ui/btn_shop", {-290, -175},
                Bound(dialog, &LoseDialog::OpenCoinsDialog));
  // The remove-ads offer: the store's page is the coin shop.
  dialog.NoAds = &ui.IconButton("NoAds", panel, "Art/UiMenu#ui_menu/noads", {290, -175},
                                Bound(dialog, &LoseDialog::OpenCoinsDialog))
                      .gameObject();
}

void BuildPauseDialog(GameObject& root) {
  InterfacePieces ui(root.engine(), InterfacePieces::MissingArt::kGreyed);
  InterfacePieces::DialogRoot(root);
  auto& dialog = root.AddComponent<PauseDialog>();
  // PauseDialog::ExitGame uses this, and only after the player has confirmed.
  root.AddComponent<SceneTransition>().scene = kLevelMapScene;
  GameObject& panel = ui.Frame(root, "Art/UiMenu#ui_menu/panel_small", {560, 360}, "Paused", 150);
  ui.LongButton("ContinueButton", panel, "green", "Continue", {0, 30},
                Bound(dialog, &PauseDialog::OnContinueButtonPressed));
  // Leave only opens the confirmation; the life and the scene change come later, in ExitGame.
  ui.LongButton("LeaveButton", panel, "red", "Leave", {0, -85},
                Bound(dialog, &PauseDialog::OnExitButtonPressed));
}

}  // namespace

// Types go first, since the builders add components of these types to each new root.
void RegisterLoseDialogs(engine::Engine& engine) {
  RegisterTypes(engine.types());
  auto& templates = engine.templates();
  // The key is the constant that callers open the dialog by. The value pairs a name with the
  // builder that fills the root.
  templates.Register(ReviveDialog::kPath, {"ReviveDialog", BuildReviveDialog});
  templates.Register(LoseDialog::kPath, {"LoseDialog", BuildLoseDialog});
  templates.Register(PauseDialog::kPath, {"PauseDialog", BuildPauseDialog});
}

}  // namespace game
