/*
 * Feeds key, pointer, gamepad and raw SDL events to the input module and checks what a game can
 * ask about them. The tests share one rhythm: inject events, run Frame(), then query. Presses and
 * releases are visible for one frame, while held state lasts until something lets go, be it a
 * release, an unplugged gamepad or lost window focus. State carries over from step to step within
 * a test, so the order of the calls is part of what is tested.
 */
#include <gtest/gtest.h>

#include <optional>

#include <SDL2/SDL.h>

#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/render/render_module.hpp"
#include "tests/engine/render/offscreen_fixture.hpp"

namespace engine {
namespace {

using namespace engine::testing;

class InputTest : public ::testing::Test {
 protected:
  // input_ refers to the module inside engine_, so engine_ has to be declared first. The screen
  // height of 720 matters to the touch test, where y is turned over: 100 from the top becomes 620
  // from the bottom.
  InputTest() : engine_(QuietEngine()), input_(engine_.ModuleOrCreate<Input>()) {
    engine_.ModuleOrCreate<RenderModule>().SetScreenSize(1280, 720);
  }
  // The tests query after this call, and one-frame answers such as GetKeyDown run out on the next
  // one.
  void Frame() { engine_.Frame(1.0f / 60); }
  // Goes straight to Inject without an SDL event. Press and release need the same id, since the id
  // says which gamepad holds the button.
  void Pad(int id, SDL_GameControllerButton b, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::GamepadButton;
    e.phase = down ? InputEvent::Phase::Down : InputEvent::Phase::Up;
    e.gamepad = id;
    e.code = b;
    input_.Inject(e);
  }
  // An axis event carries a position and no phase, so a stick is let go by sending a value near 0.
  void Stick(int id, SDL_GameControllerAxis axis, float value) {
    InputEvent e;
    e.kind = InputEvent::Kind::GamepadAxis;
    e.gamepad = id;
    e.code = axis;
    e.value = value;
    input_.Inject(e);
  }
  // Zeroed first, so key.repeat is 0 and the event counts as a fresh press; the repeat test sets
  // it to 1 itself.
  static SDL_Event Key(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    return e;
  }

  Engine engine_;
  Input& input_;
};

TEST_F(InputTest, KeyIsPressedForOneFrameHeldUntilReleasedThenReleasedForOneFrame) {
  ASSERT_TRUE(input_.InjectKey("Right", true));
  Frame();
  EXPECT_TRUE(input_.GetKeyDown("Right"));
  EXPECT_TRUE(input_.GetKey("Right"));
  EXPECT_TRUE(input_.anyKeyDown());
  // Nothing new arrives in this frame: the press has run out, but the key is still held.
  Frame();
  EXPECT_FALSE(input_.GetKeyDown("Right"));
  EXPECT_TRUE(input_.GetKey("Right"));
  input_.InjectKey("Right", false);
  Frame();
  EXPECT_TRUE(input_.GetKeyUp("Right"));
  EXPECT_FALSE(input_.GetKey("Right"));
  Frame();
  EXPECT_FALSE(input_.GetKeyUp("Right"));
}

// The key is up both before and after the frame, so comparing the two states would miss the press.
// The events themselves have to be looked at, and the Jump action has to follow them.
TEST_F(InputTest, PressAndReleaseInsideOneFrameAreBothSeen) {
  input_.InjectKey("Space", true);
  input_.InjectKey("Space", false);
  Frame();
  EXPECT_TRUE(input_.GetKeyDown("Space"));
  EXPECT_TRUE(input_.GetKeyUp("Space"));
  EXPECT_FALSE(input_.GetKey("Space"));
  EXPECT_TRUE(input_.GetActionDown(InputAction::Jump));
  EXPECT_TRUE(input_.GetActionUp(InputAction::Jump));
}

TEST_F(InputTest, UnknownKeyNamesAreRefused) {
  EXPECT_FALSE(input_.InjectKey("NoSuchKey", true));
  EXPECT_FALSE(input_.InjectKey("", true));
  EXPECT_FALSE(input_.GetKey("NoSuchKey"));
  // Names map to SDL scancodes, the same codes that HandleEvent finds in keysym.scancode.
  EXPECT_EQ(Input::KeyCode("Escape"), SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(Input::KeyCode("Backspace"), SDL_SCANCODE_BACKSPACE);
}

TEST_F(InputTest, BackKeyIsEscapeOrAndroidBack) {
  input_.InjectKey("Escape", true);
  Frame();
  EXPECT_TRUE(input_.GetBackKeyDown());
  EXPECT_TRUE(input_.GetActionDown(InputAction::Back));
  input_.InjectKey("Escape", false);
  Frame();
  EXPECT_FALSE(input_.GetBackKeyDown());
  // Android's back button reaches SDL as a key with this scancode. A default mapping will do, as a
  // key has no position on the screen.
  input_.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK), ScreenMapping{});
  Frame();
  EXPECT_TRUE(input_.GetBackKeyDown());
  input_.InjectKey("Backspace", true);
  Frame();
  // AC_BACK has not been released, but its press is a frame old, and the Backspace pressed just
  // now does not mean Back.
  EXPECT_FALSE(input_.GetBackKeyDown());
}

TEST_F(InputTest, KeysAndGamepadMeanTheSameActions) {
  // A case fills in one of key, button and axis and leaves the others at nullptr, -1 or none; the
  // loop skips those.
  struct Case {
    const char* what;
    const char* key;  // or
    int button;       // a gamepad button, -1 for none
    SDL_GameControllerAxis axis;
    float axisValue;
    InputAction action;
    std::optional<InputAction> also = std::nullopt;  // what it means on a dialog, if more
  };
  const auto none = SDL_CONTROLLER_AXIS_INVALID;
  // The vertical stick axis grows downwards, as in SDL, so 0.7 is Down and -0.7 is Up. The stick
  // values lie beyond half-way, where a stick starts to count as an action.
  const Case cases[] = {
      {"A key", "A", -1, none, 0, InputAction::Left},
      {"left arrow", "Left", -1, none, 0, InputAction::Left},
      {"d-pad left", nullptr, SDL_CONTROLLER_BUTTON_DPAD_LEFT, none, 0, InputAction::Left},
      {"stick left", nullptr, -1, SDL_CONTROLLER_AXIS_LEFTX, -0.8f, InputAction::Left},
      {"stick right", nullptr, -1, SDL_CONTROLLER_AXIS_LEFTX, 0.9f, InputAction::Right},
      {"stick down", nullptr, -1, SDL_CONTROLLER_AXIS_LEFTY, 0.7f, InputAction::Down},
      {"d-pad down", nullptr, SDL_CONTROLLER_BUTTON_DPAD_DOWN, none, 0, InputAction::Down},
      {"W", "W", -1, none, 0, InputAction::Jump, InputAction::Up},
      {"up arrow", "Up", -1, none, 0, InputAction::Jump, InputAction::Up},
      {"d-pad up", nullptr, SDL_CONTROLLER_BUTTON_DPAD_UP, none, 0, InputAction::Up},
      {"stick up", nullptr, -1, SDL_CONTROLLER_AXIS_LEFTY, -0.7f, InputAction::Up},
      {"button A", nullptr, SDL_CONTROLLER_BUTTON_A, none, 0, InputAction::Jump,
       InputAction::Submit},
      {"button X", nullptr, SDL_CONTROLLER_BUTTON_X, none, 0, InputAction::Fire},
      {"button B", nullptr, SDL_CONTROLLER_BUTTON_B, none, 0, InputAction::Fire,
       InputAction::Cancel},
      {"F", "F", -1, none, 0, InputAction::Fire},
      {"Start", nullptr, SDL_CONTROLLER_BUTTON_START, none, 0, InputAction::Pause},
      {"P", "P", -1, none, 0, InputAction::Pause},
      {"Enter", "Return", -1, none, 0, InputAction::Submit},
      {"keypad Enter", "Keypad Enter", -1, none, 0, InputAction::Submit},
      {"Escape", "Escape", -1, none, 0, InputAction::Back, InputAction::Cancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.key) input_.InjectKey(c.key, true);
    if (c.button >= 0) Pad(7, static_cast<SDL_GameControllerButton>(c.button), true);
    if (c.axis != none) Stick(7, c.axis, c.axisValue);
    Frame();
    EXPECT_TRUE(input_.GetActionDown(c.action));
    EXPECT_TRUE(input_.GetAction(c.action));
    if (c.also) {
      EXPECT_TRUE(input_.GetActionDown(*c.also));
    }
    // Goes through the whole enum to catch a key that sets off something extra. Comparing with an
    // empty also is fine: an action differs from nullopt, so c.action alone is then exempt.
    for (int a = 0; a < kInputActionCount; ++a) {
      if (static_cast<InputAction>(a) != c.action && static_cast<InputAction>(a) != c.also) {
        EXPECT_FALSE(input_.GetAction(static_cast<InputAction>(a))) << a;
      }
    }
    Frame();
    EXPECT_FALSE(input_.GetActionDown(c.action));
    EXPECT_TRUE(input_.GetAction(c.action));
    // The cases share one input module, so what was pressed has to be let go here or it would show
    // up in the next case's sweep.
    if (c.key) input_.InjectKey(c.key, false);
    if (c.button >= 0) Pad(7, static_cast<SDL_GameControllerButton>(c.button), false);
    if (c.axis != none) Stick(7, c.axis, 0.1f);  // back inside the dead zone
    Frame();
    EXPECT_TRUE(input_.GetActionUp(c.action));
    EXPECT_FALSE(input_.GetAction(c.action));
  }
}

TEST_F(InputTest, TheLastDeviceIsWhatWasLastPressed) {
  EXPECT_EQ(input_.lastDevice(), InputDevice::None);
  input_.InjectKey("Right", true);
  Frame();
  EXPECT_EQ(input_.lastDevice(), InputDevice::Keys);
  // Right is still held, yet the newer press decides the device.
  input_.InjectPointer(0, 100, 100, InputEvent::Phase::Down);
  Frame();
  EXPECT_EQ(input_.lastDevice(), InputDevice::Pointer);
  input_.InjectKey("Right", false);  // letting go is not playing with keys
  input_.InjectPointer(0, 120, 100, InputEvent::Phase::Move);
  Frame();
  EXPECT_EQ(input_.lastDevice(), InputDevice::Pointer);
  Stick(2, SDL_CONTROLLER_AXIS_LEFTX, 0.1f);  // a resting stick's drift
  Frame();
  EXPECT_EQ(input_.lastDevice(), InputDevice::Pointer);
  Pad(2, SDL_CONTROLLER_BUTTON_A, true);
  Frame();
  EXPECT_EQ(input_.lastDevice(), InputDevice::Gamepad);
}

TEST_F(InputTest, HorizontalAxisPrefersTheStickThenKeys) {
  Stick(1, SDL_CONTROLLER_AXIS_LEFTX, -0.4f);
  Frame();
  EXPECT_FLOAT_EQ(input_.horizontalAxis(), -0.4f);
  EXPECT_FALSE(input_.GetAction(InputAction::Left));  // not yet past half-way
  // With the stick back in the dead zone the keys decide: Right alone gives 1, and Right with Left
  // cancels out to 0.
  Stick(1, SDL_CONTROLLER_AXIS_LEFTX, 0.1f);
  input_.InjectKey("Right", true);
  Frame();
  EXPECT_FLOAT_EQ(input_.horizontalAxis(), 1);
  input_.InjectKey("Left", true);
  Frame();
  EXPECT_FLOAT_EQ(input_.horizontalAxis(), 0);
}

TEST_F(InputTest, UnpluggedGamepadLetsGoOfWhatItHeld) {
  Pad(3, SDL_CONTROLLER_BUTTON_A, true);
  Frame();
  ASSERT_TRUE(input_.GetAction(InputAction::Jump));
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  // For a removal SDL gives the joystick's instance id here, which has to match the id the button
  // was pressed with.
  removed.cdevice.which = 3;
  input_.HandleEvent(removed, ScreenMapping{});
  Frame();
  EXPECT_FALSE(input_.GetAction(InputAction::Jump));
  // The loss shows up as an ordinary release, so code waiting for GetActionUp gets its answer.
  EXPECT_TRUE(input_.GetActionUp(InputAction::Jump));
}

TEST_F(InputTest, SdlEventsBecomeKeysAndPointersOnTheGameScreen) {
  // A window of 1000x800 points showing a 2000x1600-pixel drawable with the game letterboxed
  // 200 pixels down from its top.
  ScreenMapping m;
  m.scaleX = m.scaleY = 2;
  m.offsetY = 200;
  m.windowWidth = 1000;
  m.windowHeight = 800;
  engine_.ModuleOrCreate<RenderModule>().SetScreenSize(2000, 1125);

  SDL_Event repeat = Key(SDL_KEYDOWN, SDL_SCANCODE_D);
  repeat.key.repeat = 1;
  input_.HandleEvent(repeat, m);  // key repeats are not presses
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 500;
  press.button.y = 300;
  input_.HandleEvent(press, m);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 99;
  // SDL gives fingers as fractions of the window. Across, 0.25 * 1000 points * 2 = 500 pixels;
  // down, 0.5 * 800 * 2 = 800 pixels, less the offset of 200 makes 600 from the top of the game
  // screen.
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.5f;
  input_.HandleEvent(finger, m);
  Frame();
  EXPECT_FALSE(input_.GetKey("D"));
  // The mouse press and the finger make two; the repeated key has added nothing.
  ASSERT_EQ(input_.frameEvents().size(), 2u);
  // (500, 300) points -> (1000, 600) pixels -> (1000, 400) on the game screen from its top.
  EXPECT_EQ(input_.frameEvents()[0].x, 1000);
  EXPECT_EQ(input_.frameEvents()[0].y, 400);
  // frameEvents() counts y from the top and mousePosition() from the bottom, so 400 becomes 1125 -
  // 400 = 725.
  EXPECT_EQ(input_.mousePosition(), (Vec2{1000, 1125 - 400}));
  EXPECT_TRUE(input_.GetMouseButtonDown(0));
  // The mouse press is not counted as a touch. The finger that SDL calls 99 is handed on as touch
  // 0.
  ASSERT_EQ(input_.touchCount(), 1);
  EXPECT_EQ(input_.touches()[0].id, 0);
  EXPECT_EQ(input_.touches()[0].position, (Vec2{500, 1125 - 600}));

  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input_.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT), m);
  Frame();
  ASSERT_TRUE(input_.GetKey("Left"));
  input_.HandleEvent(lost, m);  // the key comes up while another window has the keyboard
  Frame();
  EXPECT_FALSE(input_.GetKey("Left"));
}

TEST_F(InputTest, TouchesCountAsThePrimaryButtonAndEndAfterAFrame) {
  input_.InjectPointer(0, 100, 100, InputEvent::Phase::Down);
  Frame();
  EXPECT_TRUE(input_.GetMouseButton(0));
  EXPECT_TRUE(input_.GetMouseButtonDown(0));
  EXPECT_FALSE(input_.GetMouseButton(1));
  input_.InjectPointer(0, 120, 100, InputEvent::Phase::Move);
  input_.InjectPointer(1, 900, 300, InputEvent::Phase::Down);
  Frame();
  ASSERT_EQ(input_.touchCount(), 2);
  // 100 from the top of a 720-pixel screen is 620 from the bottom.
  EXPECT_EQ(input_.touches()[0].position, (Vec2{120, 620}));
  input_.InjectPointer(0, 120, 100, InputEvent::Phase::Up);
  Frame();
  EXPECT_TRUE(input_.GetMouseButtonUp(0));
  EXPECT_TRUE(input_.GetMouseButton(0));  // the second finger still holds
  // One frame after its release the first touch is gone, which leaves the second finger alone.
  Frame();
  EXPECT_EQ(input_.touchCount(), 1);
  input_.InjectPointer(5, 0, 0, InputEvent::Phase::Up);  // never went down: ignored
  Frame();
  EXPECT_EQ(input_.touchCount(), 1);
}

}  // namespace
}  // namespace engine
