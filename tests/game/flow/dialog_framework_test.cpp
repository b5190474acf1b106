/*
 * Checks how a scene stacks dialogs and the dark panels behind them, how dialogs close, how the
 * confirm dialogs answer their buttons, and two helpers: the shift for a screen cutout and the
 * weekday number. The dialog tests go through the scene, which builds a dialog on a later frame
 * than the call, then step frames and watch its two lists, currentDialogs and currentPanels. Open
 * and close events land in one shared journal. The first step creates a dialog and the next runs
 * its Start, so a test that wants only close events steps again before it clears the journal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/platform/platform_services.hpp"
#include "engine/platform/screen.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/flow/base_dialog.hpp"
#include "game/flow/base_scene.hpp"
#include "game/flow/common_utils.hpp"
#include "game/flow/confirm_dialog.hpp"
#include "game/utils/confirm_dialog_template.hpp"
#include "tests/game/utils/interface_fixture.hpp"

namespace game::testing {
namespace {

constexpr const char* kPlain = "Prefabs/Dialogs/TestPlain";
constexpr const char* kAnimated = "Prefabs/Dialogs/TestAnimated";
// Darkness is asked for on a scale of 256, while the image's alpha runs from 0 to 1: 220 becomes
// 0.859375 and 100 becomes 0.390625.
constexpr float kDark220 = 220.0f / 256;
constexpr float kDark100 = 100.0f / 256;

// A dialog that notes when its events fire.
class JournalDialog : public BaseDialog {
 public:
  // Stays null until the OpenDialog callback sets it; Note drops events while it is null.
  std::vector<std::string>* journal = nullptr;
  void Start() override {
    // The listeners go in before BaseDialog::Start, because the open event fires during Start and
    // would otherwise be missed.
    onOpen.AddListener([this] { Note("open"); });
    onClose.AddListener([this] { Note("close"); });
    BaseDialog::Start();
  }
  // Entries carry the instance's name, such as "Plain(Clone).open", so two dialogs from the same
  // template write identical lines.
  void Note(const std::string& what) {
    if (journal) journal->push_back(gameObject().name() + "." + what);
  }
};

// Neither state loops. Close lasts 0.5 seconds, the same time the animated dialog is expected to
// stay after Close.
std::shared_ptr<const engine::AnimatorController> DialogAnimation() {
  std::string error;
  auto c = engine::AnimatorController::Parse(
      nlohmann::json::parse(R"({"states": [{"name": "Open", "length": 0.3, "loop": false},
                                           {"name": "Close", "length": 0.5, "loop": false}]})"),
      error);
  EXPECT_TRUE(c.has_value()) << error;
  return std::make_shared<const engine::AnimatorController>(*c);
}

class DialogFrameworkTest : public InterfaceTest {
 protected:
  // Runs anew for each test, so the templates, the scene and the sounds start fresh.
  DialogFrameworkTest() {
    // Has no animator, so a closed instance is destroyed without waiting for an animation.
    engine().templates().Register(kPlain, {"Plain", [](engine::GameObject& root) {
                                             engine::RectTransform::Of(root).Stretch();
                                             root.AddComponent<JournalDialog>();
                                           }});
    engine().templates().Register(
        kAnimated, {"Animated", [](engine::GameObject& root) {
                      root.AddComponent<engine::Animator>().SetController(DialogAnimation());
                      root.AddComponent<JournalDialog>();
                    }});
    engine::GameObject& controller = MakeCanvas("SceneController");
    scene_ = &controller.AddComponent<BaseScene>();
    MakeSoundsManager({FakeClip("DialogOpen", 0.15), FakeClip("DialogClose", 0.15)});
  }

  // Opens a dialog and lets it show.
  JournalDialog& Open(const char* path, float alpha = 220, bool darken = true) {
    // Filled by the callback during the Step below, not by the OpenDialog call. The callback
    // writes to this local by reference, so the Step has to come before the return. The dialog
    // handed back has not run its Start yet.
    JournalDialog* opened = nullptr;
    scene_->OpenDialog<JournalDialog>(
        path,
        [&](JournalDialog& d) {
          d.journal = &journal_;
          opened = &d;
        },
        darken, alpha);
    Step();
    EXPECT_NE(opened, nullptr) << path;
    return *opened;
  }
  // Index 0 is the bottom panel; at() throws when no panel has that index.
  engine::Image& PanelImage(std::size_t i) const {
    return *scene_->currentPanels.at(i)->GetComponent<engine::Image>();
  }

  BaseScene* scene_ = nullptr;
  std::vector<std::string> journal_;
};

TEST_F(DialogFrameworkTest, ADialogShowsTheFrameAfterTheCallAboveItsDarkenedPanel) {
  bool called = false;
  scene_->OpenDialog<JournalDialog>(kPlain, [&](JournalDialog& d) {
    called = true;
    d.journal = &journal_;
    EXPECT_EQ(d.parentScene.Get(), scene_) << "the scene is set before the callback";
  });
  EXPECT_FALSE(called) << "OpenDialog returns before the dialog exists";
  EXPECT_TRUE(scene_->currentDialogs.empty());
  Step();
  ASSERT_TRUE(called);
  ASSERT_EQ(scene_->currentDialogs.size(), 1u);
  ASSERT_EQ(scene_->currentPanels.size(), 1u);
  engine::GameObject& panel = *scene_->currentPanels[0];
  engine::GameObject& dialog = *scene_->currentDialogs[0];
  EXPECT_EQ(panel.name(), "Panel");
  EXPECT_EQ(panel.transform().parent(), &scene_->transform());
  EXPECT_EQ(dialog.transform().parent(), &scene_->transform());
  // Both are children of the scene, so their sibling order decides which lies on top: the panel
  // needs the lower index.
  EXPECT_LT(panel.transform().GetSiblingIndex(), dialog.transform().GetSiblingIndex());
  const auto& rect = *panel.GetComponent<engine::RectTransform>();
  EXPECT_EQ(rect.anchorMin, engine::Vec2(0, 0));
  EXPECT_EQ(rect.anchorMax, engine::Vec2(1, 1));
  EXPECT_EQ(PanelImage(0).color.r, 0);

  Step();  // the dialog's Start: its open event and sound
  EXPECT_EQ(journal_, std::vector<std::string>{"Plain(Clone).open"});
  EXPECT_EQ(Sounding("DialogOpen"), 1);
}

TEST_F(DialogFrameworkTest, PanelsDarkenOverAFifthOfASecondToTheAskedDarkness) {
  struct Case {
    float alpha;
    float target;
  };
  // The first dialog stays open during the second round, so the newest panel is found at size() -
  // 1 and not at 0.
  for (const Case c : {Case{220, kDark220}, Case{100, kDark100}}) {
    SCOPED_TRACE(c.alpha);
    Open(kPlain, c.alpha);
    engine::Image& image = PanelImage(scene_->currentPanels.size() - 1);
    RunFor(0.1);
    // Halfway through the fade only a range is checked, which leaves room for frame steps: for 220
    // the alpha must lie between about 0.258 and 0.688.
    EXPECT_GT(image.color.a, 0.3f * c.target);
    EXPECT_LT(image.color.a, 0.8f * c.target);
    // Brings the total to at least 0.25 seconds, past the 0.2 second fade, so the alpha must equal
    // its target.
    RunFor(0.15);
    EXPECT_FLOAT_EQ(image.color.a, c.target);
  }
}

TEST_F(DialogFrameworkTest, ClosingTheTopOfTwoDialogsFadesOnlyItsOwnPanel) {
  JournalDialog& lower = Open(kPlain);
  JournalDialog& upper = Open(kPlain, 100);
  // Lets both panels finish darkening, so a later change in alpha can only come from closing.
  RunFor(0.3);
  // Handles are taken before Close, since Close drops the list entries and the objects are
  // destroyed later. A handle then tests false, where a plain reference would dangle.
  engine::Handle<engine::GameObject> lowerPanel = scene_->currentPanels[0];
  engine::Handle<engine::GameObject> upperPanel = scene_->currentPanels[1];
  engine::Handle<engine::GameObject> upperDialog(&upper.gameObject());

  upper.Close();
  // The lists shrink within the Close call itself, while the panel object lives on until its fade
  // ends.
  EXPECT_EQ(scene_->currentDialogs.size(), 1u);
  EXPECT_EQ(scene_->currentPanels.size(), 1u);
  EXPECT_EQ(scene_->currentDialogs[0].Get(), &lower.gameObject());
  RunFor(0.1);
  EXPECT_FALSE(upperDialog) << "a dialog without an animator goes at once";
  ASSERT_TRUE(upperPanel);
  EXPECT_LT(upperPanel->GetComponent<engine::Image>()->color.a, kDark100);
  EXPECT_FLOAT_EQ(lowerPanel->GetComponent<engine::Image>()->color.a, kDark220);
  RunFor(0.15);
  EXPECT_FALSE(upperPanel) << "the faded panel is destroyed";
  ASSERT_TRUE(lowerPanel);
  EXPECT_FLOAT_EQ(lowerPanel->GetComponent<engine::Image>()->color.a, kDark220);
}

TEST_F(DialogFrameworkTest, ADialogWithAnAnimatorPlaysCloseAndGoesHalfASecondLater) {
  JournalDialog& dialog = Open(kAnimated);
  Step();
  engine::Handle<engine::GameObject> object(&dialog.gameObject());
  // Start ran in the Step above, so this removes the open event and leaves the journal to Close.
  journal_.clear();
  dialog.Close();
  EXPECT_EQ(journal_, std::vector<std::string>{"Animated(Clone).close"}) << "onClose fires first";
  EXPECT_TRUE(scene_->currentDialogs.empty());
  EXPECT_TRUE(dialog.animator->IsInState("Close"));
  EXPECT_EQ(Sounding("DialogClose"), 1);
  // Stops short of the 0.5 seconds; the next run adds the remaining 0.05 and one frame to cross
  // the limit.
  RunFor(0.45);
  EXPECT_TRUE(object);
  RunFor(0.05 + kFrame);
  EXPECT_FALSE(object);
}

TEST_F(DialogFrameworkTest, ASecondCloseWhileClosingDoesNothing) {
  JournalDialog& lower = Open(kPlain);
  // The upper dialog is the animated one because it is still alive after the first Close, so the
  // second call reaches a real object.
  JournalDialog& upper = Open(kAnimated);
  Step();
  journal_.clear();
  upper.Close();
  upper.Close();
  EXPECT_EQ(journal_.size(), 1u);
  ASSERT_EQ(scene_->currentDialogs.size(), 1u);
  EXPECT_EQ(scene_->currentDialogs[0].Get(), &lower.gameObject());
}

TEST_F(DialogFrameworkTest, ClosingALowerDialogLeavesTheOneAboveWithItsPanel) {
  JournalDialog& lower = Open(kPlain);
  JournalDialog& upper = Open(kPlain, 100);
  RunFor(0.3);
  engine::Handle<engine::GameObject> upperPanel = scene_->currentPanels[1];
  lower.Close();
  RunFor(0.3);
  ASSERT_EQ(scene_->currentDialogs.size(), 1u);
  EXPECT_EQ(scene_->currentDialogs[0].Get(), &upper.gameObject());
  ASSERT_EQ(scene_->currentPanels.size(), 1u);
  // The panel that was at index 1 is now at 0: closing a lower dialog removes its own entry, not
  // the last one.
  EXPECT_EQ(scene_->currentPanels[0], upperPanel);
  EXPECT_FLOAT_EQ(upperPanel->GetComponent<engine::Image>()->color.a, kDark100);
}

TEST_F(DialogFrameworkTest, WithoutDarkeningThePanelIsStillStackedButNotShown) {
  JournalDialog& dialog = Open(kPlain, 220, false);
  ASSERT_EQ(scene_->currentPanels.size(), 1u);
  // The panel is created but inactive, so the list still has one panel for this dialog.
  EXPECT_FALSE(scene_->currentPanels[0]->activeSelf());
  dialog.Close();
  EXPECT_TRUE(scene_->currentPanels.empty());
}

TEST_F(DialogFrameworkTest, CloseDialogWithNothingOpenOrAGoneDialogLeavesThePanels) {
  scene_->CloseDialog();  // nothing open: nothing happens
  EXPECT_TRUE(scene_->currentPanels.empty());

  JournalDialog& dialog = Open(kPlain);
  // Removes the object without going through the dialog's Close. Afterwards the lists differ in
  // length, with no dialogs and one panel, so their indices need not match.
  engine().DestroyImmediate(dialog.gameObject());
  scene_->CloseDialog();
  EXPECT_TRUE(scene_->currentDialogs.empty());
  EXPECT_EQ(scene_->currentPanels.size(), 1u) << "the panel of a gone dialog stays";
}

TEST_F(DialogFrameworkTest, CloseCurrentDialogClosesTheTopThroughItsClose) {
  Open(kPlain);
  JournalDialog& upper = Open(kPlain);
  Step();
  journal_.clear();
  scene_->CloseCurrentDialog();
  EXPECT_EQ(journal_, std::vector<std::string>{"Plain(Clone).close"});
  // Both dialogs are named "Plain(Clone)", so the journal cannot tell which one closed; this check
  // does.
  EXPECT_TRUE(upper.isClosing());
  EXPECT_EQ(scene_->currentDialogs.size(), 1u);
}

TEST_F(DialogFrameworkTest, AMissingTemplateOpensNothing) {
  bool called = false;
  scene_->OpenDialog<JournalDialog>("Prefabs/Dialogs/Nowhere",
                                    [&](JournalDialog&) { called = true; });
  // One step more than a normal opening needs, so a late callback would be noticed.
  Step(2);
  EXPECT_FALSE(called);
  EXPECT_TRUE(scene_->currentPanels.empty());
  EXPECT_EQ(LogLinesContaining("no dialog template \"Prefabs/Dialogs/Nowhere\""), 1);
}

TEST_F(DialogFrameworkTest, ConfirmDialogRunsItsActionsAndCancelWithoutOneCloses) {
  int accepted = 0, cancelled = 0;
  // The first round passes a cancel action and the second passes none. Accept runs in both, giving
  // 2, and the cancel action only in the first, giving 1.
  for (const bool withCancel : {true, false}) {
    SCOPED_TRACE(withCancel);
    ConfirmDialog* dialog = nullptr;
    scene_->OpenDialog<ConfirmDialog>(kConfirmDialogPath, [&](ConfirmDialog& d) {
      dialog = &d;
      d.SetInfo(
          "Leave Level?", "Leave level you will lose one life!", [&] { ++accepted; },
          withCancel ? std::function<void()>([&] { ++cancelled; }) : nullptr);
    });
    Step(2);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->tileText->text(), "Leave Level?");
    EXPECT_EQ(dialog->messageText->text(), "Leave level you will lose one life!");
    dialog->OnAcceptButtonPressed();
    EXPECT_FALSE(dialog->isClosing()) << "accepting leaves closing to the action";
    dialog->OnCancelButtonPressed();
    // A cancel action replaces the default closing, so the dialog stays open with one and closes
    // without one.
    EXPECT_EQ(dialog->isClosing(), !withCancel);
    // With a cancel action nothing has closed the dialog yet; left open, it would fail the empty
    // list check at the end.
    if (withCancel) dialog->Close();
    Step();
  }
  EXPECT_EQ(accepted, 2);
  EXPECT_EQ(cancelled, 1);
  EXPECT_TRUE(scene_->currentDialogs.empty());
}

TEST_F(DialogFrameworkTest, TheConfirmDialogsButtonsAreWired) {
  // The four templates share the same button positions, so one pair of clicks serves them all.
  for (const char* path :
       {kConfirmDialogPath, kQuitLevelDialogPath, kStartGameDialogPath, kRateDialogPath}) {
    SCOPED_TRACE(path);
    int accepted = 0;
    ConfirmDialog* dialog = nullptr;
    scene_->OpenDialog<ConfirmDialog>(path, [&](ConfirmDialog& d) {
      dialog = &d;
      d.SetInfo(
          "Rate Us", "Five stars?", [&] { ++accepted; }, nullptr);
    });
    Step(2);
    ASSERT_NE(dialog, nullptr);
    Click({150, -160});  // the accept button, right of the frame's centre
    EXPECT_EQ(accepted, 1);
    engine::Handle<ConfirmDialog> open(dialog);
    Click(
        {-150,
         -160});  // cancel, without an action: closes (a dialog without an animation goes at once)
    // The click may already have destroyed the dialog, so the handle is tested before isClosing is
    // read.
    EXPECT_TRUE(!open || open->isClosing());
    Step();
    EXPECT_FALSE(open);
  }
}

TEST_F(DialogFrameworkTest, TheContentPanelMovesClearOfACutout) {
  engine::Screen screen;
  auto* services = engine().Module<engine::PlatformServices>();
  services->screen = &screen;
  engine::GameObject& content = engine().CreateGameObject("Content", &scene_->transform());
  engine::RectTransform::Of(content).Stretch();
  scene_->contentPanel = &content;

  scene_->AdapterNotchScreen();
  EXPECT_EQ(engine::RectTransform::Of(content).offsetMin(), engine::Vec2(0, 0)) << "no cutout";

  ASSERT_TRUE(screen.SetSafeArea({80, 0, 1200, 720}));
  scene_->AdapterNotchScreen();
  // The left inset of 80 on the screen becomes 60 in the panel's own units, a factor of 0.75.
  EXPECT_EQ(engine::RectTransform::Of(content).offsetMin(), engine::Vec2(60, 0));
  // The screen is a local of this test while the engine belongs to the fixture and outlives it, so
  // the pointer is cleared here.
  services->screen = nullptr;
}

TEST(CommonUtilsTest, WeekdaysCountFromMondayOneToSundaySeven) {
  ScopedTimeZone zone;  // UTC+3: the local day, not the UTC one, counts
  struct Case {
    const char* local;
    int day;
  };
  // The cases near midnight show that local time decides: 2026-12-27T00:00:00 is still Saturday
  // 21:00 in UTC, which would give 6, but the local Sunday gives 7. One second earlier the answer
  // is 6.
  const Case cases[] = {{"2026-12-21T09:00:00", 1},
                        {"2026-12-22T12:00:00", 2},
                        {"2026-12-26T23:59:59", 6},
                        {"2026-12-27T00:00:00", 7},
                        {"2026-12-20T01:00:00", 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.local);
    EXPECT_EQ(CommonUtils::GetDayIndexOfWeek(*engine::ParseLocalIso(c.local)), c.day);
  }
}

}  // namespace
}  // namespace game::testing
