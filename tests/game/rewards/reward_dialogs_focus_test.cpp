// The shops, settings and daily dialogs used with the arrows and Enter: where the focus starts,
// the order the buttons are read in, and that the arrows reach every one of them.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/render_module.hpp"
#include "engine/ui/focus_navigator.hpp"
#include "game/rewards/buy_boosters_dialog.hpp"
#include "game/rewards/buy_coins_dialog.hpp"
#include "game/rewards/buy_lives_dialog.hpp"
#include "game/rewards/daily_challenge_dialog.hpp"
#include "game/rewards/daily_check_in_dialog.hpp"
#include "game/rewards/lucky_wheel_dialog.hpp"
#include "game/rewards/settings_dialog.hpp"
#include "tests/game/flow/focus_walk.hpp"
#include "tests/game/rewards/daily_rewards_fixture.hpp"

namespace game::testing {
namespace {

class RewardDialogsFocusTest : public DailyRewardsTest {
 protected:
  RewardDialogsFocusTest() {
    engine().ModuleOrCreate<engine::RenderModule>().SetScreenSize(1280, 720);
    // The real coin shop, not the fixture's plain one.
    engine().templates().Register(BuyCoinsDialog::kPath,
                                  {"BuyCoinsDialog", &BuyCoinsDialog::BuildTemplate});
    MakeLevelMap();
  }

  // An arrow pressed for a frame: the level map hands it to the dialog on top.
  void Arrow(const char* key) {
    input->InjectKey(key, true);
    Run(kFrame, kFrame);
    input->InjectKey(key, false);
    Run(kFrame, kFrame);
  }
};

TEST_F(RewardDialogsFocusTest, EachDialogStartsOnItsMainButtonAndTheArrowsReachEveryButton) {
  const std::string coinShop = "BuyCoinsWidget/BuyButton";  // the coin counter's, on top
  const std::string packs = "Frame/CoinsItemGroup/CoinsItem";
  const std::string offers = "Frame/BoosterContent/BoosterItem";
  const struct {
    const char* name;
    std::function<void()> open;
    std::string first;
    std::vector<std::string> order;  // top to bottom, left to right
  } cases[] = {
      {"settings (its hidden developer taps are no stops)",
       [&] { Open<SettingsDialog>(SettingsDialog::kPath); },
       "Frame/MusicButton",
       {"Frame/CloseButton", "Frame/MusicButton", "Frame/SoundButton", "Frame/JoystickButton",
        "Frame/DirectionButton", "Frame/RateButton", "Frame/ExitButton"}},
      {"coin shop",
       [&] { Open<BuyCoinsDialog>(BuyCoinsDialog::kPath); },
       packs + "1/BuyButton",
       {coinShop, "Frame/CloseButton", packs + "1/BuyButton", packs + "2/BuyButton",
        packs + "3/BuyButton", packs + "4/BuyButton", packs + "5/BuyButton",
        packs + "6/BuyButton"}},
      {"lives shop, no ad to show",
       [&] { Open<BuyLivesDialog>(BuyLivesDialog::kPath); },
       "Frame/CostButton",
       {coinShop, "Frame/CloseButton", "Frame/CostButton"}},
      {"booster shop",
       [&] { Open<BuyBoostersDialog>(BuyBoostersDialog::kPath).SetBooster(BoosterType::Shield); },
       offers + "1/BuyBtn",
       {coinShop, "Frame/CloseButton", offers + "1/BuyBtn", offers + "2/BuyBtn",
        offers + "3/BuyBtn"}},
      {"daily check-in",
       [&] { Open<DailyCheckInDialog>(DailyCheckInDialog::kPath); },
       "Frame/CheckInButton",
       {"Frame/CloseButton", "Frame/DailyPack3/Background", "Frame/DailyPack2/Background",
        "Frame/DailyPack1/Background", "Frame/CheckInButton"}},
      {"daily challenge",
       [&] { Open<DailyChallengeDialog>(DailyChallengeDialog::kPath); },
       "Frame/Stage1/PlayButton1",
       {"Frame/CloseButton", "Frame/Stage1/PlayButton1", "Frame/Stage2/PlayButton2",
        "Frame/Stage3/PlayButton3"}},
      {"lucky wheel",
       [&] { Open<LuckyWheelDialog>(LuckyWheelDialog::kPath); },
       "CostSpinButton",
       {"CloseButton", "FreeSpinButton", "CostSpinButton"}},
  };
  engine::FocusNavigator& nav = levelMap->focus();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& d : levelMap->currentDialogs)
      if (d) engine().Destroy(*d);
    levelMap->currentDialogs.clear();
    nav.ShowHighlight(false);  // as on a dialog just opened by a tap
    Run(kFrame, kFrame);
    c.open();
    Run(0.5, kFrame);
    Arrow("Down");  // the first arrow shows where the focus rests
    ExpectFocusWalk(nav, c.first, c.order);
  }
}

}  // namespace
}  // namespace game::testing
