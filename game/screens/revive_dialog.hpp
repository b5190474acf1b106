#pragma once

#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "game/flow/base_dialog.hpp"

namespace engine {
class Image;
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

// Offered when the player dies past the first check point: back at the last check point for
// coins (60, 120, 180, then 240 for every later paid revive of the level), or for an ad a
// limited number of times a day and not twice in a level; or give up. The price and the
// buttons are worked out from the run's counters each time the dialog opens, so a dialog
// reopened after the coin shop shows the same offer.
class ReviveDialog : public BaseDialog {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  static constexpr const char* kPath = "Prefabs/Dialogs/ReviveDialog";
  static constexpr int kMaxReviveCost = 240;
  // The level timer shows at least this many seconds after a revive.
  static constexpr int kMinTimerAfterRevive = 30;
  // Seconds after opening before the coin counter shows.
  static constexpr double kCoinsWidgetDelay = 0.5;
  // The progress handle travels this far along the bar, centred on it.
  static constexpr float kProgressWidth = 350;
  static constexpr float kProgressHandleY = 20;
  static constexpr float kToastSeconds = 1;
  static constexpr const char* kDailyLimitMessage = "Daily limit reached!";
  static constexpr const char* kAdNotReadyMessage = "Ad not ready yet";

  // Editor values.
  engine::Handle<engine::GameObject> freeAdsButton;   // revive by ad
  engine::Handle<engine::Text> freeAdsButtonText;     // its "(n/60)" counter
  engine::Handle<engine::GameObject> costButton;      // revive by coins
  engine::Handle<engine::Text> reviveCostText;        // its price
  engine::Handle<engine::GameObject> buyCoinsWidget;  // the coin balance over the dialog
  // What the first paid revive of the level gives, and what later ones give (a shield more).
  engine::Handle<engine::GameObject> FirstBoosters;
  engine::Handle<engine::GameObject> MoreBoosters;
  // How far the player got in the level.
  engine::Handle<engine::GameObject> GameProgressBar;
  engine::Handle<engine::Image> GameProgressBarFill;
  engine::Handle<engine::GameObject> GameProgressBarHandle;
  engine::Handle<engine::Text> GameProgressBarText;

  // The current price in coins.
  int reviveCost = 0;

  // Give up: the game is over.
  void OnCloseButtonPressed();
  // Back at the check point for an ad (rewarded video, else an interstitial).
  void OnFreeReviveButtonPressed();
  // Back at the check point for coins; short of coins, the coin shop first.
  void OnCostReviveButtonPressed();
  // The coin shop, then this dialog again.
  void OpenCoinsDialog();

  // The price of the next paid revive after `paidRevives` in this level.
  static int ReviveCostFor(int paidRevives);

  void Awake() override;
  void Start() override;

 private:
  // Back at the check point after an ad: counted, shield when offered, timer raised, closed.
  void ReviveByAd();
  // The shield when later revives are on offer, and the timer raised to 30 s.
  void GiveReviveExtras(bool shield);
  bool MoreBoostersShown() const;
  void ShowProgress();
};

}  // namespace game
