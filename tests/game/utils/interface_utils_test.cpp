/*
 * Exercises the small interface helpers one at a time: toasts, the fade-in, the spinner, safe-area
 * margins, frame-rate choice and display, the animated button, sprite toggling, rotation and the
 * loading screen. A test typically builds a bare object, adds the component, sets its fields
 * before the first frame, then moves game time on with Step or RunFor and reads the result. Times
 * are checked a little before and a little after the expected moment, because changes land on
 * whole frames. Handles stand in for raw pointers where the object may be destroyed, since they
 * turn false when it goes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/platform/device_info.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/flow/game_manager.hpp"
#include "game/utils/animated_button.hpp"
#include "game/utils/device_performance.hpp"
#include "game/utils/fps_on_gui_text.hpp"
#include "game/utils/loading_circle.hpp"
#include "game/utils/loading_sreen.hpp"
#include "game/utils/rotate_around.hpp"
#include "game/utils/safe_area_positioner.hpp"
#include "game/utils/screen_fade_in_effect.hpp"
#include "game/utils/set_fps.hpp"
#include "game/utils/sprite_swapper.hpp"
#include "game/utils/toast_message_utils.hpp"
#include "tests/game/utils/interface_fixture.hpp"

namespace game::testing {
namespace {

using engine::Vec2;

class InterfaceUtilsTest : public InterfaceTest {};

// Toasts ---------------------------------------------------------------------------------------

TEST_F(InterfaceUtilsTest, AToastSitsAHundredUnitsInFromTheEdgeItIsShownAt) {
  // The two positions mirror each other: 100 up from the bottom edge, and 720 - 100 = 620 for the
  // top edge.
  struct Case {
    ToastMessageUtils::Position position;
    float centreY;  // screen pixels from the bottom, 720 high
  };
  for (const Case c : {Case{ToastMessageUtils::bottom, 100}, Case{ToastMessageUtils::top, 620}}) {
    SCOPED_TRACE(static_cast<int>(c.position));
    engine::GameObject* toast =
        ToastMessageUtils::ShowMessage(engine(), "Ad not ready yet!", c.position, 2);
    ASSERT_NE(toast, nullptr);
    // No frame has run since the toast was made, so the layout is worked out here by hand before
    // positions are read.
    toast->GetComponent<engine::Canvas>()->UpdateLayout();
    auto& panel =
        *toast->transform().GetChild(0)->gameObject().GetComponent<engine::RectTransform>();
    EXPECT_NEAR(panel.WorldCenter().y, c.centreY, 0.01f);
    EXPECT_NEAR(panel.WorldCenter().x, 640.5f, 0.01f);
    // The text sits two levels below the panel, so this chain breaks if the toast's hierarchy
    // gains or loses a level.
    const auto* text = toast->transform()
                           .GetChild(0)
                           ->GetChild(0)
                           ->GetChild(0)
                           ->gameObject()
                           .GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Ad not ready yet!");
  }
}

TEST_F(InterfaceUtilsTest, EachToastGoesAfterItsOwnDuration) {
  // Both toasts are made in the same frame and must run independent timers. The checks fall at 0.9
  // s with both alive, 1.1 s with the 1 s toast gone, and 2.1 s with the 2 s toast gone.
  engine::Handle<engine::GameObject> shortOne(
      ToastMessageUtils::ShowMessage(engine(), "one", ToastMessageUtils::bottom, 1));
  engine::Handle<engine::GameObject> longOne(
      ToastMessageUtils::ShowMessage(engine(), "two", ToastMessageUtils::top, 2));
  RunFor(0.9);
  EXPECT_TRUE(shortOne && longOne);
  RunFor(0.2);
  EXPECT_FALSE(shortOne);
  EXPECT_TRUE(longOne);
  RunFor(1.0);
  EXPECT_FALSE(longOne);
}

TEST_F(InterfaceUtilsTest, DebugToastsShowOnlyInDebugMode) {
  // This relies on debug mode being off when the test begins. A suppressed toast is reported as
  // null, so callers of ShowMessageLog have to allow for that.
  EXPECT_EQ(ToastMessageUtils::ShowMessageLog(engine(), "x", ToastMessageUtils::top, 1), nullptr);
  GameManager::isDebugMode = true;
  EXPECT_NE(ToastMessageUtils::ShowMessageLog(engine(), "x", ToastMessageUtils::top, 1), nullptr);
  // The flag is static and outlives the fixture, so it is put back for the tests that run
  // afterwards.
  GameManager::isDebugMode = false;
}

// Fade-in --------------------------------------------------------------------------------------

TEST_F(InterfaceUtilsTest, TheFadeInEffectClearsEveryChannelOverItsTimeAndGoes) {
  engine::GameObject* object = engine().Instantiate(kScreenFadeInEffectPath);
  ASSERT_NE(object, nullptr);
  auto& effect = *object->GetComponent<ScreenFadeInEffect>();
  // Four different targets catch a channel that is skipped or mixed up. Halfway through, each
  // should be at half its start: 1 to 0.5, 0.5 to 0.25, 0.25 to 0.125, and alpha 1 to 0.5.
  effect.color = {1, 0.5f, 0.25f, 1};
  effect.time = 1;
  engine::Handle<engine::GameObject> handle(object);
  RunFor(0.5);
  EXPECT_NEAR(effect.colorLerp.r, 0.5f, 0.02f);
  EXPECT_NEAR(effect.colorLerp.g, 0.25f, 0.01f);
  EXPECT_NEAR(effect.colorLerp.b, 0.125f, 0.01f);
  EXPECT_NEAR(effect.colorLerp.a, 0.5f, 0.02f);
  // The effect is still alive at about 0.98 s and destroyed by about 1.03 s, which brackets its
  // time of 1 s.
  RunFor(0.48);
  EXPECT_TRUE(handle);
  RunFor(0.05);
  EXPECT_FALSE(handle);
}

// Spinner --------------------------------------------------------------------------------------

class SpinnerTest : public InterfaceTest {
 protected:
  // The spinner is configured before its first frame, and the Step here already makes the first
  // turn. Tests therefore start at 30 degrees, with the spinner shown and a request count of zero.
  SpinnerTest() {
    engine::GameObject& o = engine().CreateGameObject("Spinner");
    spinner_ = &o.AddComponent<LoadingCircle>();
    spinner_->Degree = 30;
    spinner_->InTime = 0.25f;
    Step();
  }
  bool Shown() const { return spinner_->gameObject().activeSelf(); }
  float Angle() const { return spinner_->transform().localRotation(); }

  LoadingCircle* spinner_ = nullptr;
};

TEST_F(SpinnerTest, TurnsAStepEveryInTimeWhileShown) {
  EXPECT_FLOAT_EQ(Angle(), 30);
  // Two more intervals of 0.25 s add 2 x 30 to the first 30, giving 90. The extra frame keeps
  // rounding from leaving the second turn just short.
  RunFor(0.5 + kFrame);
  EXPECT_FLOAT_EQ(Angle(), 90);
  spinner_->HideInstant();
  // Two intervals pass while hidden, yet the angle must hold. Turns missed while hidden are not
  // made up later, so showing again adds a single step, 90 to 120.
  RunFor(0.5);
  EXPECT_FLOAT_EQ(Angle(), 90);
  spinner_->DisplayInstant();
  EXPECT_FLOAT_EQ(Angle(), 120) << "showing again turns at once";
}

// Hiding without a matching request must not push the count below zero. A negative count would
// swallow the next request to show.
TEST_F(SpinnerTest, HideWithNoRequestLeftHidesIt) {
  ASSERT_EQ(spinner_->displayCount(), 0);
  spinner_->Hide();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(spinner_->displayCount(), 0);
}

TEST_F(SpinnerTest, WaitAndShowShowsAfterASecondUnlessTakenBackFirst) {
  spinner_->HideInstant();
  // A slow display counts as a request straight away but appears after one second: still hidden at
  // 0.9 s, shown by 1.05 s.
  spinner_->WaitAndShow(false);
  RunFor(0.9);
  EXPECT_FALSE(Shown());
  RunFor(0.15);
  EXPECT_TRUE(Shown());

  spinner_->Hide();
  EXPECT_FALSE(Shown());
  spinner_->WaitAndShow(false);
  RunFor(0.5);
  spinner_->Hide();  // answered quickly: it never shows
  // Together with the 0.5 s before Hide this reaches 1.1 s, past the moment the cancelled request
  // would have shown the spinner.
  RunFor(0.6);
  EXPECT_FALSE(Shown());

  spinner_->WaitAndShow(true);
  EXPECT_TRUE(Shown()) << "a fast display shows at once";
  // Requests are counted, so two displays need two hides: the count goes 1, 2, then 1 with the
  // spinner still shown, then 0 and hidden.
  spinner_->WaitAndShow(true);
  spinner_->Hide();
  EXPECT_TRUE(Shown()) << "one request is still waiting";
  spinner_->Hide();
  EXPECT_FALSE(Shown());
}

// Safe area, device class, frame rate -----------------------------------------------------------

TEST_F(InterfaceUtilsTest, SafeAreaMarginsFollowTheOrientation) {
  // The same two insets, 30 and 52, move from the horizontal axis in landscape to the vertical
  // axis in portrait. The far side is negative because offsetMax is measured inward from the far
  // edge of a stretched rectangle.
  struct Case {
    bool landscape;
    Vec2 offsetMin, offsetMax;
  };
  for (const Case c : {Case{true, {30, 0}, {-52, 0}}, Case{false, {0, 30}, {0, -52}}}) {
    SCOPED_TRACE(c.landscape);
    // The orientation is set inside the template's builder, so it is in place before the
    // positioner uses it. The offsets are read straight after Instantiate with no Step between,
    // which means the margins must be applied by then.
    engine::Template t{"Safe", [&c](engine::GameObject& root) {
                         engine::RectTransform::Of(root).Stretch();
                         root.AddComponent<SafeAreaPositioner>().isLandspace = c.landscape;
                       }};
    engine::GameObject& panel = engine().Instantiate(t, &MakeCanvas().transform());
    const auto& rect = *panel.GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect.offsetMin(), c.offsetMin);
    EXPECT_EQ(rect.offsetMax(), c.offsetMax);
  }
  EXPECT_TRUE(SafeAreaPositioner::IsIphoneX());
}

// The default vendor is one that the memory and processor rules apply to; a case passes another
// vendor to test that rule alone.
engine::DeviceInfo Device(int processors, int graphicsMB, int memoryMB, int vendor = 0x10de) {
  engine::DeviceInfo d;
  d.processorCount = processors;
  d.graphicsMemoryMB = graphicsMB;
  d.systemMemoryMB = memoryMB;
  d.graphicsVendorId = vendor;
  return d;
}

TEST(DevicePerformanceTest, DeviceClassesAndTheFrameRatesTheyGet) {
  // Level and frame rate are checked separately because levels 0 and 1 both get 45, so the rate
  // alone could not tell them apart.
  struct Case {
    engine::DeviceInfo device;
    int level;
    int frameRate;  // with autoAdapter
  };
  // The rows sit on the limits. Level 2 needs more than 4 processors, 6000 MB of graphics memory
  // and 8000 MB of system memory; one megabyte less of either memory gives level 1. The weakest
  // part decides: 3999 MB of system memory gives level 0 even beside 8000 MB of graphics memory,
  // and so does 1999 MB of graphics memory beside 16000 MB. The last row has ample hardware but a
  // different vendor, which alone brings it to 0.
  const Case cases[] = {
      {Device(8, 6000, 8000), 2, 60},   {Device(8, 6000, 7999), 1, 45},
      {Device(8, 6000, 4000), 1, 45},   {Device(8, 8000, 3999), 0, 45},
      {Device(8, 5999, 16000), 1, 45},  {Device(8, 1999, 16000), 0, 45},
      {Device(8, 4000, 3999), 0, 45},   {Device(4, 16000, 32000), 0, 45},
      {Device(5, 16000, 32000), 2, 60}, {Device(16, 16000, 32000, 0x8086), 0, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.device.processorCount) + " cpus, " +
                 std::to_string(c.device.graphicsMemoryMB) + " MB graphics, " +
                 std::to_string(c.device.systemMemoryMB) + " MB");
    EXPECT_EQ(DevicePerformance::GetDevicePerformanceLevel(c.device), c.level);
    // A new engine per case keeps a rate set by an earlier row from satisfying a later one.
    engine::Engine e(QuietEngine());
    auto& setter = e.CreateGameObject("Fps").AddComponent<SetFPS>();
    setter.autoAdapter = true;
    setter.device = c.device;
    e.Frame(1.0f / 60);
    EXPECT_EQ(e.ModuleOrCreate<engine::RenderModule>().targetFrameRate(), c.frameRate);
  }
}

TEST_F(InterfaceUtilsTest, WithoutAutoAdapterTheSetRateHolds) {
  auto& setter = engine().CreateGameObject("Fps").AddComponent<SetFPS>();
  // The device here is level 2 and would get 60 with autoAdapter on, so reading 30 shows that the
  // device was not consulted.
  setter.fps = 30;
  setter.device = Device(8, 6000, 8000);
  Step();
  EXPECT_EQ(render_->targetFrameRate(), 30);
}

// Frame-rate display ---------------------------------------------------------------------------

TEST_F(InterfaceUtilsTest, TheFrameRateDisplayAveragesEachIntervalAndOutlivesTheScene) {
  // The scene's builder creates nothing, so whatever is alive after the load was carried over from
  // before it.
  engine().scenes().Register("Somewhere", 12, [](engine::Engine&) {});
  auto& display = engine().CreateGameObject("ShowFps").AddComponent<FPSOnGUIText>();
  EXPECT_FLOAT_EQ(display.fps, 15);
  // The display holds its starting value of 15 until an interval has been measured. The two extra
  // frames make sure that the first average is in.
  RunFor(1.0 + 2 * kFrame);
  EXPECT_NEAR(display.fps, 60, 0.5f);
  // Writing the field directly gives a known value for the label, which shows two decimals: 12.5
  // becomes 12.50.
  display.fps = 12.5f;
  EXPECT_EQ(display.LabelText(), "<color=#00ff00><size=20>FPS:12.50</size></color>");
  // The reference would dangle if the load destroyed the display, so survival is checked through a
  // handle. The scene change is given a frame to take effect.
  engine::Handle<FPSOnGUIText> kept(&display);
  engine().scenes().LoadScene("Somewhere");
  Step();
  EXPECT_TRUE(kept);
}

// Animated button ------------------------------------------------------------------------------

class AnimatedButtonTest : public InterfaceTest {
 protected:
  // Builds a button that has what a click touches: an image, an animator with a Pressed trigger, a
  // click listener and a sounds manager that knows the "Button" clip. The trigger works from any
  // state, and the Pressed state plays once for 0.2 s before going back to Normal. The listener
  // stores game times rather than a count, so tests can measure the delay as well.
  AnimatedButtonTest() {
    engine::GameObject& canvas = MakeCanvas();
    engine::GameObject& o = engine().CreateGameObject("PlayButton", &canvas.transform());
    engine::RectTransform::Of(o).sizeDelta = {200, 80};
    o.AddComponent<engine::Image>();
    std::string error;
    auto controller = engine::AnimatorController::Parse(
        nlohmann::json::parse(R"({"parameters": [{"name": "Pressed", "type": "trigger"}],
          "states": [{"name": "Normal", "length": 1},
                     {"name": "Pressed", "length": 0.2, "loop": false,
                      "transitions": [{"to": "Normal", "exitTime": 1}]}],
          "anyState": [{"to": "Pressed", "conditions": [{"parameter": "Pressed"}]}]})"),
        error);
    EXPECT_TRUE(controller) << error;
    animator_ = &o.AddComponent<engine::Animator>();
    animator_->SetController(std::make_shared<const engine::AnimatorController>(*controller));
    button_ = &o.AddComponent<AnimatedButton>();
    button_->OnClick().AddListener([this] { clicks_.push_back(GameTime()); });
    MakeSoundsManager({FakeClip("Button", 0.04)});
  }

  AnimatedButton* button_ = nullptr;
  engine::Animator* animator_ = nullptr;
  std::vector<double> clicks_;
};

TEST_F(AnimatedButtonTest, ASecondClickWithinHalfASecondIsIgnoredAndTheActionRunsATenthLater) {
  // Press and release go in on separate frames by hand, so the time noted afterwards is the frame
  // on which the click registered. Feedback is immediate at that point, with input blocked, the
  // sound playing and the animation pressed, while the action is still pending.
  input_->InjectPointer(0, 640, 360, engine::InputEvent::Phase::Down);
  Step();
  input_->InjectPointer(0, 640, 360, engine::InputEvent::Phase::Up);
  Step();
  const double clicked = GameTime();
  EXPECT_TRUE(button_->blockInput);
  EXPECT_EQ(Sounding("Button"), 1);
  EXPECT_TRUE(animator_->IsInState("Pressed"));
  EXPECT_TRUE(clicks_.empty()) << "the action waits for the press to show";

  Click({0, 0});  // a double tap
  // Long enough for the action of the second tap to have run too, had that tap been accepted. A
  // single entry therefore shows that it was dropped, not merely late.
  RunFor(0.15);
  ASSERT_EQ(clicks_.size(), 1u);
  // The action can run only on a frame boundary, hence the tolerance of one and a half frames.
  EXPECT_NEAR(clicks_[0] - clicked, AnimatedButton::kClickDelay, 1.5 * kFrame);
  EXPECT_GE(LogLinesContaining("Press=========>blockInput PlayButton"), 1);

  // Adds to the 0.15 s already run, so the half-second block that began with the first click is
  // over.
  RunFor(0.5);
  EXPECT_FALSE(button_->blockInput);
  Click({0, 0});
  RunFor(0.15);
  EXPECT_EQ(clicks_.size(), 2u) << "half a second on, clicks count again";
}

TEST_F(AnimatedButtonTest, OnlyThePrimaryButtonOfAnInteractableButtonCounts) {
  Click({0, 0}, 2);  // right button
  // Waits past the click delay, so an action that had wrongly been scheduled would show up here.
  RunFor(0.2);
  EXPECT_TRUE(clicks_.empty());
  button_->interactable = false;
  Click({0, 0});
  RunFor(0.2);
  EXPECT_TRUE(clicks_.empty());
  // The read comes about 0.2 s after the refused click, within the half-second a block would last,
  // so false means that the click never started one.
  EXPECT_FALSE(button_->blockInput);
}

TEST_F(AnimatedButtonTest, ResetStatusTakesClicksAgainAtOnce) {
  Click({0, 0});
  // The reset lifts the block without cancelling the first click's pending action, which is why
  // two actions are expected.
  button_->ResetStatus();
  Click({0, 0});
  RunFor(0.15);
  EXPECT_EQ(clicks_.size(), 2u);
}

// Toggles and decorations ----------------------------------------------------------------------

TEST_F(InterfaceUtilsTest, TheSpriteSwapperTogglesBetweenItsTwoPictures) {
  // The pictures differ in size, 40 by 20 and 30 by 30, so a resize can be told from a plain swap.
  auto on = engine::Sprite::Create(engine::Texture::Solid(engine::Color::White(), 40, 20));
  auto off = engine::Sprite::Create(engine::Texture::Solid(engine::Color::Black(), 30, 30));
  engine::GameObject& o = engine().CreateGameObject("MusicButton", &MakeCanvas().transform());
  auto& image = o.AddComponent<engine::Image>();
  auto& swapper = o.AddComponent<SpriteSwapper>();
  swapper.enabledSprite = on;
  swapper.disabledSprite = off;

  swapper.SetEnabled(false, false);
  EXPECT_EQ(image.sprite, off);
  swapper.SwapSprite(true);
  EXPECT_EQ(image.sprite, on);
  EXPECT_EQ(engine::RectTransform::Of(o).sizeDelta, Vec2(40, 20)) << "resized to the picture";
  // Passing false swaps the picture but leaves the rectangle alone, so it stays 40 by 20 under the
  // 30 by 30 picture.
  swapper.SwapSprite(false);
  EXPECT_EQ(image.sprite, off);
  EXPECT_EQ(engine::RectTransform::Of(o).sizeDelta, Vec2(40, 20));
  swapper.SetEnabled(true, false);
  EXPECT_TRUE(swapper.IsShowingEnabled());
}

TEST_F(InterfaceUtilsTest, TheDecorationTurnsBySpeedEveryFrame) {
  auto& spin = engine().CreateGameObject("Sun").AddComponent<RotateAround>();
  // The turn is per frame and not scaled by elapsed time. Without isClockwise the speed is
  // subtracted, so three frames at -2 give +6; with it the speed is added, and four frames take 6
  // - 8 to -2.
  spin.speed = -2;
  Step(3);
  EXPECT_FLOAT_EQ(spin.transform().localRotation(), 6);
  spin.isClockwise = true;
  Step(4);
  EXPECT_FLOAT_EQ(spin.transform().localRotation(), -2);
}

TEST_F(InterfaceUtilsTest, TheLoadingScreenHidesWhenMadeAndShowsOnDemand) {
  engine::GameObject& o = engine().CreateGameObject("LoadingScreen");
  // The component switches its own object off as soon as it is added, with no frame needed. Show
  // is static and finds the screen through Instance, which must be cleared on destruction so that
  // a later call does not reach a dead object.
  o.AddComponent<LoadingSreen>();
  EXPECT_FALSE(o.activeSelf());
  LoadingSreen::Show();
  EXPECT_TRUE(o.activeSelf());
  engine().DestroyImmediate(o);
  EXPECT_EQ(LoadingSreen::Instance, nullptr);
  LoadingSreen::Show();  // nothing to show: nothing happens
}

}  // namespace
}  // namespace game::testing
