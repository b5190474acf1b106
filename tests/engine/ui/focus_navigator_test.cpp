#include "engine/ui/focus_navigator.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace engine::testing {
namespace {

// A dialog of buttons on a 1280x720 screen, laid out as a menu with a gap:
//
//                                   [X]      (its close button, small, top right)
//        [A]         [B]         [C]
//        [D]                     [E]
//                    [  F  ]                 (wide, under B)
//
// and buttons that must never take the focus: the dialog's own backdrop, a clear catcher of
// taps over the whole screen, a hidden one, one that cannot be pressed and one scrolled out of
// its view.
class FocusNavigatorTest : public UiTest {
 protected:
  FocusNavigatorTest() {
    dialog_ = &Panel("Dialog", {0, 0}, {1280, 720}).gameObject();
    dialog_->AddComponent<Button>();  // the backdrop: a tap beside the dialog closes it
    Add("X", {300, 200}, {60, 60});
    Add("A", {-200, 100});
    Add("B", {0, 100});
    Add("C", {200, 100});
    Add("D", {-200, 0});
    Add("E", {200, 0});
    Add("F", {0, -150}, {360, 80});
    Add("Hidden", {-200, -150}).gameObject().SetActive(false);
    Add("Disabled", {200, -150}).interactable = false;
    Add("TapCatcher", {0, 0}, {1280, 720});  // a tap anywhere goes on
    GameObject& view = Panel("View", {0, -280}, {400, 80}, dialog_).gameObject();
    view.AddComponent<RectMask2D>();
    Add("ScrolledAway", {600, 0}, {80, 80}, &view);
    nav_ = &engine_.CreateGameObject("Navigator").AddComponent<FocusNavigator>();
    nav_->SetScope(dialog_, nullptr, &Named("X").gameObject());
    Frame();
  }

  Button& Add(const std::string& name, Vec2 at, Vec2 size = {120, 80},
              GameObject* parent = nullptr) {
    Button& b =
        Panel(name, at, size, parent ? parent : dialog_).gameObject().AddComponent<Button>();
    b.onClick.AddListener([this, name] { ++presses_[name]; });
    buttons_[name] = &b;
    return b;
  }
  Button& Named(const std::string& name) { return *buttons_.at(name); }
  std::string Focused() const {
    const Button* b = nav_->focused();
    return b ? b->gameObject().name() : "(none)";
  }

  // A key pressed for one frame, handed to the navigator as a scene does, and let go.
  bool Press(const char* key, bool enterPressesFocus = false) {
    input_.InjectKey(key, true);
    Frame();
    const bool used = nav_->HandleKeys(input_, enterPressesFocus);
    input_.InjectKey(key, false);
    Frame();
    return used;
  }

  GameObject* dialog_ = nullptr;
  FocusNavigator* nav_ = nullptr;
  std::map<std::string, Button*> buttons_;
  std::map<std::string, int> presses_;
};

TEST_F(FocusNavigatorTest, OnlyButtonsOnShowThatCanBePressedTakePartInReadingOrder) {
  std::vector<std::string> names;
  for (const Button* b : nav_->Candidates()) names.push_back(b->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"X", "A", "B", "C", "D", "E", "F"}));
}

TEST_F(FocusNavigatorTest, EachArrowGoesToTheNearestButtonThatWay) {
  const struct {
    const char* from;
    const char* key;
    const char* to;  // the same as `from` when nothing lies that way
  } moves[] =
      {
          {"A", "Right", "B"}, {"B", "Right", "C"}, {"C", "Left", "B"}, {"A", "Down", "D"},
          {"D", "Up", "A"},    {"D", "Right", "E"},  // across the gap in the row
          {"B", "Down", "F"},  // straight under beats the nearer one a column over
          {"F", "Up", "B"},    {"E", "Down", "F"},  {"C", "Up", "X"},   {"A", "Left", "A"},
          {"F", "Down", "F"},  // the hidden, disabled and scrolled ones are not there
          {"A", "Up", "A"},
      };
  for (const auto& m : moves) {
    SCOPED_TRACE(std::string(m.from) + " " + m.key);
    nav_->Focus(&Named(m.from));
    nav_->ShowHighlight(true);
    EXPECT_TRUE(Press(m.key));
    EXPECT_EQ(Focused(), m.to);
  }
}

TEST_F(FocusNavigatorTest, TheFirstFocusIsThePreferredButtonElseTheFirstButTheOneToAvoid) {
  const struct {
    const char* preferred;  // null: none
    const char* first;
  } cases[] = {{nullptr, "A"}, {"E", "E"}, {"Hidden", "A"}, {"Disabled", "A"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.preferred ? c.preferred : "none");
    nav_->ShowHighlight(false);  // a new screen, nobody on the keys yet
    nav_->ResetScope();
    nav_->SetScope(dialog_, c.preferred ? &Named(c.preferred).gameObject() : nullptr,
                   &Named("X").gameObject());
    EXPECT_EQ(nav_->focused(), nullptr) << "chosen only when the keys first need it";
    Press("Down");
    EXPECT_EQ(Focused(), c.first) << "the first arrow shows where the focus is";
    EXPECT_TRUE(nav_->highlightShown());
  }
  // With the keys in use, a new scope (a dialog opening) takes the focus at once.
  nav_->ResetScope();
  nav_->SetScope(dialog_, &Named("C").gameObject());
  EXPECT_EQ(Focused(), "C");
  // A dialog whose only button is the one to avoid still has it.
  nav_->ShowHighlight(false);
  nav_->ResetScope();
  GameObject& lone = Panel("Lone", {0, 0}, {400, 300}).gameObject();
  Button& only = Add("Only", {0, 0}, {80, 80}, &lone);
  nav_->SetScope(&lone, nullptr, &only.gameObject());
  Press("Down");
  EXPECT_EQ(Focused(), "Only");
}

TEST_F(FocusNavigatorTest, EnterPressesTheFocusedButtonOnceTheArrowsWereUsed) {
  // A dialog's Enter means its main button until the player moved the focus.
  EXPECT_FALSE(Press("Return"));
  EXPECT_TRUE(presses_.empty());
  Press("Right");  // shows the frame on A
  Press("Right");  // B
  EXPECT_TRUE(Press("Return"));
  EXPECT_EQ(presses_["B"], 1);
  // On a screen Enter presses the focus at once.
  nav_->ResetScope();
  nav_->SetScope(dialog_, &Named("C").gameObject());
  EXPECT_TRUE(Press("Return", true));
  EXPECT_EQ(presses_["C"], 1);
  EXPECT_EQ(presses_.size(), 2u);
}

TEST_F(FocusNavigatorTest, ATouchHidesTheFrameAndAButtonThatGoesAwayHandsTheFocusOn) {
  Press("Down");
  Press("Right");
  ASSERT_EQ(Focused(), "B");
  Named("B").gameObject().SetActive(false);
  Frame();
  EXPECT_EQ(Focused(), "A") << "the first one left";
  EXPECT_TRUE(nav_->highlightShown());

  Down(1, {500, -300});
  Frame();
  Up(1, {500, -300});
  Frame();
  EXPECT_FALSE(nav_->HandleKeys(input_));
  EXPECT_FALSE(nav_->highlightShown());
  EXPECT_EQ(presses_, (std::map<std::string, int>{{"TapCatcher", 1}})) << "only the tap's";
}

}  // namespace
}  // namespace engine::testing
