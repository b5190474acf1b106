// The result and pause dialogs used with the arrows and Enter: where the focus starts, the
// order the buttons are read in, and that the arrows reach every one of them.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/render/render_module.hpp"
#include "engine/ui/focus_navigator.hpp"
#include "game/screens/game_complete_dialog.hpp"
#include "game/screens/lose_dialog.hpp"
#include "game/screens/pause_dialog.hpp"
#include "game/screens/revive_dialog.hpp"
#include "game/screens/win_dialog.hpp"
#include "tests/game/flow/focus_walk.hpp"
#include "tests/game/screens/result_dialogs_fixture.hpp"

namespace game::testing {
namespace {

class DialogFocusTest : public ResultDialogsTest {
 protected:
  DialogFocusTest() : input(engine().ModuleOrCreate<engine::Input>()) {
    engine().ModuleOrCreate<engine::RenderModule>().SetScreenSize(1280, 720);
  }

  // An arrow pressed on the dialog on top, as the game scene hands it the keys.
  void Arrow(const char* key) {
    input.InjectKey(key, true);
    Run(kFrame, kFrame);
    gameScene->ReadDialogKeys();
    input.InjectKey(key, false);
    Run(kFrame, kFrame);
  }

  engine::Input& input;
};

TEST_F(DialogFocusTest, EachDialogStartsOnItsMainButtonAndTheArrowsReachEveryButton) {
  PlayPastSecondCheckPoint();
  const struct {
    const char* name;
    std::function<void()> open;
    const char* first;
    std::vector<std::string> order;  // top to bottom, left to right
  } cases[] = {
      {"pause",
       [&] {
         gm->isPauseGame = true;
         Open<PauseDialog>(PauseDialog::kPath);
       },
       "Frame/ContinueButton",
       {"Frame/ContinueButton", "Frame/LeaveButton", "Frame/MusicButton", "Frame/SoundButton"}},
      {"lose",
       [&] {
         gameScene->OpenDialog<BaseDialog>(LoseDialog::kPath, [](BaseDialog& d) {
           std::string error;
           d.engine().types().SendMessage(d.gameObject(), "SetLevel", {std::string("1_1")}, {},
                                          error);
         });
         Run(1.0, kFrame);
       },
       "Frame/RetryButton",
       {"Frame/HomeButton", "Frame/RetryButton", "Frame/ShopButton", "Frame/NoAds"}},
      {"revive, no ad to show",
       [&] {
         Open<ReviveDialog>(ReviveDialog::kPath);
         Run(1.0, kFrame);
       },
       "Frame/CostButton",
       {"Frame/GiveUpButton", "Frame/CostButton"}},
      {"win, once its buttons show",
       [&] {
         Open<WinDialog>(WinDialog::kPath).SetStars(2);
         Run(WinDialog::kButtonsAt[2] + 0.5, kFrame);
       },
       "Frame/ButtonsPanel/NextBtn",
       {"Frame/NoAds", "Frame/ButtonsPanel/CoinsBtn", "Frame/ButtonsPanel/HomeBtn",
        "Frame/ButtonsPanel/RetryBtn", "Frame/ButtonsPanel/NextBtn"}},
      {"the end of the game (its tap catcher is no button to go to)",
       [&] {
         Open<GameCompleteDialog>(GameCompleteDialog::kPath);
         Run(1.0, kFrame);
       },
       "Frame/ContinueButton",
       {"Frame/ContinueButton"}},
  };
  engine::FocusNavigator& nav = gameScene->focus();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& d : gameScene->currentDialogs)
      if (d) engine().Destroy(*d);
    gameScene->currentDialogs.clear();
    nav.ShowHighlight(false);  // as on a dialog just opened by a tap
    Run(kFrame, kFrame);
    c.open();
    Arrow("Down");  // the first arrow shows where the focus rests
    ExpectFocusWalk(nav, c.first, c.order);
  }
}

}  // namespace
}  // namespace game::testing
