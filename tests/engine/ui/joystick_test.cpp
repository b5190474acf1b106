/*
 * Steers an on-screen stick with injected fingers and checks the axis values it reports and where
 * its parts come to rest. The fixture builds the stick from a background panel and a handle, and
 * the tests press, move and lift a finger with a Frame after each step, so that the stick has
 * taken the input in before it is read.
 */
#include <gtest/gtest.h>

#include "engine/ui/joystick.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace engine {
namespace {

using namespace engine::testing;

// A stick of radius 100 at (-400, -200), its handle a child at its centre.
class JoystickTest : public UiTest {
 protected:
  JoystickTest() {
    Image& area = Panel("Joystick", {-400, -200}, {200, 200});
    stick_ = &area.gameObject().AddComponent<Joystick>();
    stick_->background = &area.rectTransform();
    handle_ = &RectTransform::Of(Element("Handle", {0, 0}, {60, 60}, &area.gameObject()));
    stick_->handle = handle_;
  }
  Joystick* stick_ = nullptr;
  RectTransform* handle_ = nullptr;
};

TEST_F(JoystickTest, HorizontalAxisIsThePullAsAShareOfTheRadius) {
  struct Step {
    Vec2 finger;
    float horizontal;
  };
  const Step steps[] = {{{-400, -200}, 0},
                        {{-350, -200}, 0.5f},
                        {{-450, -200}, -0.5f},
                        {{-100, -200}, 1},
                        {{-900, -200}, -1}};
  Down(0, steps[0].finger);
  Frame();
  for (const Step& s : steps) {
    // The finger stays down through all steps, so a reading depends on its distance from the
    // centre, not on the last move. At -350 the pull is 50 of 100, giving 0.5; at -100 it is 300
    // and is held to 1.
    Move(0, s.finger);
    Frame();
    EXPECT_NEAR(stick_->Horizontal(), s.horizontal, 1e-4f);
  }
  EXPECT_NEAR(handle_->anchoredPosition().x, -100, 1e-3f);  // held at the rim
  Up(0, {-900, -200});
  Frame();
  EXPECT_EQ(stick_->Horizontal(), 0);
  EXPECT_EQ(handle_->anchoredPosition(), (Vec2{0, 0}));
}

TEST_F(JoystickTest, DeadZoneAndAxisOptionsShapeTheReading) {
  stick_->deadZone = 0.3f;
  stick_->axisOptions = Joystick::AxisOptions::Horizontal;
  // The pull is 0.2 sideways and 0.8 up. Its length is past the dead zone of 0.3, so a zero
  // reading shows that the sideways part is tested by itself.
  Down(0, {-400 + 20, -200 + 80});  // mostly up: ignored; the small sideways pull is dead
  Frame();
  EXPECT_EQ(stick_->Horizontal(), 0);
  EXPECT_EQ(stick_->Vertical(), 0);
  Move(0, {-400 + 60, -200 + 80});
  Frame();
  // Past the dead zone the share is reported as it is, 60 of 100, not stretched to start from 0 at
  // the zone's edge.
  EXPECT_NEAR(stick_->Horizontal(), 0.6f, 1e-4f);
  stick_->snapX = true;
  // No frame runs after snapX is set: it acts when the axis is read.
  EXPECT_EQ(stick_->Horizontal(), 1);
}

TEST_F(JoystickTest, FloatingStickCentresUnderTheFingerAndReturns) {
  stick_->joystickType = Joystick::Type::Floating;
  // The stick's own area is its background here; a touch near its edge re-centres it there.
  Down(0, {-330, -200});
  Frame();
  // Measured from the resting centre this touch would read 0.7; zero shows that the centre moved
  // to the finger.
  EXPECT_EQ(stick_->Horizontal(), 0);
  Move(0, {-280, -200});
  Frame();
  EXPECT_NEAR(stick_->Horizontal(), 0.5f, 1e-3f);
  Up(0, {-280, -200});
  Frame();
  EXPECT_EQ(RectTransform::Of(stick_->gameObject()).anchoredPosition(), (Vec2{-400, -200}));
}

TEST_F(JoystickTest, ASecondFingerDoesNotSteer) {
  Down(0, {-350, -200});
  Frame();
  Down(1, {-450, -200});
  Frame();
  EXPECT_NEAR(stick_->Horizontal(), 0.5f, 1e-4f);
  // Lifting the second finger must not reset the stick, which the first one still holds.
  Up(1, {-450, -200});
  Frame();
  EXPECT_NEAR(stick_->Horizontal(), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace engine
