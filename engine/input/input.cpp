/*
 * Turns SDL events and injected events into input state that stays fixed for a frame. HandleEvent
 * and the Inject calls only queue events; OnFrameBegin clears last frame's edges, applies the
 * queue in order and then derives the actions and the horizontal axis. Getters read the result, so
 * an event is visible from the next OnFrameBegin on. Queued pointer positions have y growing
 * downwards, and ApplyPointer flips them to y growing upwards. Touches also answer as mouse button
 * 0.
 */
#include "engine/input/input.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/render/render_module.hpp"
#include "engine/render/sdl_subsystem.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {

// Bindings are many-to-many: Escape feeds both Back and Cancel, and W both Jump and Up. Loops over
// the table must therefore not stop at the first entry for a key.
struct KeyBinding {
  InputAction action;
  SDL_Scancode key;
};
constexpr KeyBinding kKeyBindings[] = {
    {InputAction::Left, SDL_SCANCODE_A},
    {InputAction::Left, SDL_SCANCODE_LEFT},
    {InputAction::Right, SDL_SCANCODE_D},
    {InputAction::Right, SDL_SCANCODE_RIGHT},
    {InputAction::Down, SDL_SCANCODE_S},
    {InputAction::Down, SDL_SCANCODE_DOWN},
    {InputAction::Jump, SDL_SCANCODE_SPACE},
    {InputAction::Jump, SDL_SCANCODE_UP},
    {InputAction::Jump, SDL_SCANCODE_W},
    {InputAction::Fire, SDL_SCANCODE_F},
    {InputAction::Pause, SDL_SCANCODE_P},
    {InputAction::Back, SDL_SCANCODE_ESCAPE},
    {InputAction::Back, SDL_SCANCODE_AC_BACK},
    {InputAction::Submit, SDL_SCANCODE_RETURN},
    {InputAction::Submit, SDL_SCANCODE_KP_ENTER},
    {InputAction::Cancel, SDL_SCANCODE_ESCAPE},
    {InputAction::Cancel, SDL_SCANCODE_AC_BACK},
    {InputAction::Up, SDL_SCANCODE_UP},
    {InputAction::Up, SDL_SCANCODE_W},
};

// As with keys, one button may serve several actions: A is Jump and Submit, B is Fire and Cancel.
struct PadBinding {
  InputAction action;
  SDL_GameControllerButton button;
};
constexpr PadBinding kPadBindings[] = {
    {InputAction::Left, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {InputAction::Right, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {InputAction::Down, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {InputAction::Up, SDL_CONTROLLER_BUTTON_DPAD_UP},
    {InputAction::Jump, SDL_CONTROLLER_BUTTON_A},
    {InputAction::Fire, SDL_CONTROLLER_BUTTON_X},
    {InputAction::Fire, SDL_CONTROLLER_BUTTON_B},
    {InputAction::Pause, SDL_CONTROLLER_BUTTON_START},
    {InputAction::Back, SDL_CONTROLLER_BUTTON_BACK},
    {InputAction::Submit, SDL_CONTROLLER_BUTTON_A},
    {InputAction::Cancel, SDL_CONTROLLER_BUTTON_B},
};

// The stick counts as a direction past half-way; as an axis past a small dead zone.
constexpr float kStickAction = 0.5f;
// Applies to the horizontal axis only. A stick at 0.3 moves the axis but does not hold Right,
// which needs more than 0.5.
constexpr float kStickDeadZone = 0.2f;

// SDL numbers the middle button before the right one; here right is 1 and middle is 2. Other
// buttons give -1, which HandleEvent drops.
int MouseButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

Input::Input(Engine& engine) : engine_(engine), render_(engine.ModuleOrCreate<RenderModule>()) {}

Input::~Input() {
  controllers_.clear();  // before the subsystem closes
  gamepadSubsystem_.reset();
}

// Only the first call opens the subsystem. Later calls return that first result, so a failure is
// warned about once and not retried.
bool Input::EnableGamepads() {
  if (gamepadSubsystem_) return gamepadSubsystem_->ok();
  gamepadSubsystem_ = std::make_unique<SdlSubsystem>(SDL_INIT_GAMECONTROLLER);
  if (!gamepadSubsystem_->ok()) {
    engine_.log().Warn("gamepads unavailable: " + gamepadSubsystem_->error());
    return false;
  }
  return true;
}

// The copy supplies the terminating zero that SDL needs and a string_view need not have.
SDL_Scancode Input::KeyCode(std::string_view keyName) {
  if (keyName.empty()) return SDL_SCANCODE_UNKNOWN;
  return SDL_GetScancodeFromName(std::string(keyName).c_str());
}

SDL_Scancode Input::CachedKeyCode(std::string_view keyName) const {
  for (const auto& [name, code] : keyNames_)
    if (name == keyName) return code;
  const SDL_Scancode code = KeyCode(keyName);  // SDL searches its whole table
  // The cap bounds both memory and the linear scan above. Once 64 names are stored, a new one is
  // still resolved, but through SDL on each call. Unknown names are cached too.
  if (keyNames_.size() < 64) keyNames_.emplace_back(std::string(keyName), code);
  return code;
}

float Input::ScreenHeight() const {
  return static_cast<float>(render_.screenHeight());
}

void Input::Inject(const InputEvent& event) {
  queue_.push_back(event);
}

// An unknown key name queues nothing and returns false.
bool Input::InjectKey(std::string_view keyName, bool down) {
  const SDL_Scancode code = KeyCode(keyName);
  if (code == SDL_SCANCODE_UNKNOWN) return false;
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  e.phase = down ? InputEvent::Phase::Down : InputEvent::Phase::Up;
  e.code = code;
  queue_.push_back(e);
  return true;
}

// Takes y downwards from the top of the screen, like the positions HandleEvent passes in. Button
// numbers are clamped rather than refused: 5 becomes 2.
void Input::InjectPointer(int id, float x, float y, InputEvent::Phase phase, int button) {
  InputEvent e;
  e.kind = InputEvent::Kind::Pointer;
  e.phase = phase;
  e.pointerId = id;
  e.button = std::clamp(button, 0, 2);
  e.x = x;
  e.y = y;
  queue_.push_back(e);
}

// Gives the lowest id that no applied touch holds down. Queued events are not considered, so two
// taps in one frame may both get 0; the first has ended by the time the second is applied, and
// they become two separate touches.
int Input::FreeTouchId() const {
  for (int id = 0;; ++id) {
    const bool taken = std::any_of(touches_.begin(), touches_.end(),
                                   [id](const Pointer& p) { return p.id == id && p.down; });
    if (!taken) return id;
  }
}

bool Input::Tap(GameObject& element) {
  auto* rt = element.GetComponent<RectTransform>();
  if (!rt) return false;
  Canvas* canvas = rt->canvas();
  if (!canvas) return false;
  // Brings the layout up to date before the centre is read from it.
  canvas->UpdateLayout();
  const Vec2 center = rt->WorldCenter();
  // Flips y into event space because ApplyPointer flips it back: with a height of 600, a centre at
  // 150 is queued as 450 and applied as 150.
  const float x = center.x, y = ScreenHeight() - center.y;
  const int id = FreeTouchId();
  InjectPointer(id, x, y, InputEvent::Phase::Down);
  // Down and up are applied in the same frame, so GetMouseButtonDown(0) and GetMouseButtonUp(0)
  // are both true then, while this touch no longer counts as held.
  InjectPointer(id, x, y, InputEvent::Phase::Up);
  return true;
}

void Input::HandleEvent(const SDL_Event& event, const ScreenMapping& mapping) {
  InputEvent e;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat must stop here: Apply guards pressed_ with held_, but sets downEvent for every
      // Down, so a repeat would make the action count as pressed again.
      if (event.key.repeat) return;
      e.kind = InputEvent::Kind::Key;
      e.phase = event.type == SDL_KEYDOWN ? InputEvent::Phase::Down : InputEvent::Phase::Up;
      e.code = event.key.keysym.scancode;
      queue_.push_back(e);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return;  // the touch itself is reported
      const int button = MouseButtonIndex(event.button.button);
      if (button < 0) return;
      const Vec2 p = mapping.FromWindow(static_cast<float>(event.button.x),
                                        static_cast<float>(event.button.y));
      InjectPointer(
          kMousePointerId, p.x, p.y,
          event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Phase::Down : InputEvent::Phase::Up,
          button);
      return;
    }
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      const Vec2 p = mapping.FromWindow(static_cast<float>(event.motion.x),
                                        static_cast<float>(event.motion.y));
      InjectPointer(kMousePointerId, p.x, p.y, InputEvent::Phase::Move);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      auto it = fingers_.find(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN && it == fingers_.end()) {
        int id = 0;
        // SDL finger ids are mapped to the lowest number not in use. With fingers 0 and 1 down,
        // lifting 0 lets the next finger take 0 while the other keeps 1.
        while (std::any_of(fingers_.begin(), fingers_.end(),
                           [id](const auto& f) { return f.second == id; }))
          ++id;
        it = fingers_.emplace(event.tfinger.fingerId, id).first;
      }
      // A motion or lift whose finger has no recorded landing is dropped.
      if (it == fingers_.end()) return;
      const Vec2 p = mapping.FromNormalized(event.tfinger.x, event.tfinger.y);
      const auto phase = event.type == SDL_FINGERDOWN ? InputEvent::Phase::Down
                         : event.type == SDL_FINGERUP ? InputEvent::Phase::Up
                                                      : InputEvent::Phase::Move;
      InjectPointer(it->second, p.x, p.y, phase);
      // Erased only after the lift was queued, since that event needs the mapped id.
      if (event.type == SDL_FINGERUP) fingers_.erase(it);
      return;
    }
    case SDL_CONTROLLERDEVICEADDED: {
      if (!gamepadSubsystem_) return;
      // For this event `which` is a device index, whereas removal, button and axis events carry
      // the instance id. Controllers are therefore stored under the instance id read back from the
      // opened device.
      SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which);
      if (!c) {
        engine_.log().Warn(std::string("gamepad not opened: ") + SDL_GetError());
        return;
      }
      const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      controllers_[id] = GameControllerPtr(c);
      engine_.log().Info(std::string("gamepad connected: ") +
                         (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "unnamed"));
      return;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const int id = event.cdevice.which;
      controllers_.erase(id);
      // Whatever it held is let go, so no action stays stuck.
      if (auto pad = pads_.find(id); pad != pads_.end()) {
        // The releases go through the queue instead of clearing pads_ here, so the bound actions
        // get their release edge in UpdateActions like any other.
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
          if (!(pad->second.buttons & (1u << b))) continue;
          InputEvent up;
          up.kind = InputEvent::Kind::GamepadButton;
          up.phase = InputEvent::Phase::Up;
          up.gamepad = id;
          up.code = b;
          queue_.push_back(up);
        }
        for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
          InputEvent zero;
          zero.kind = InputEvent::Kind::GamepadAxis;
          zero.gamepad = id;
          zero.code = a;
          queue_.push_back(zero);
        }
      }
      engine_.log().Info("gamepad disconnected");
      return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      e.kind = InputEvent::Kind::GamepadButton;
      e.phase =
          event.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Phase::Down : InputEvent::Phase::Up;
      e.gamepad = event.cbutton.which;
      e.code = event.cbutton.button;
      queue_.push_back(e);
      return;
    case SDL_CONTROLLERAXISMOTION:
      e.kind = InputEvent::Kind::GamepadAxis;
      e.gamepad = event.caxis.which;
      e.code = event.caxis.axis;
      // SDL axes run from -32768 to 32767, so the lowest value divides to slightly below -1 and
      // needs the clamp.
      e.value = std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
      queue_.push_back(e);
      return;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys released while the window was away would otherwise stay held.
        for (int k = 0; k < SDL_NUM_SCANCODES; ++k) {
          if (!held_[static_cast<std::size_t>(k)]) continue;
          InputEvent up;
          up.kind = InputEvent::Kind::Key;
          up.phase = InputEvent::Phase::Up;
          up.code = k;
          queue_.push_back(up);
        }
      }
      return;
    default:
      return;
  }
}

// The order matters: edges are cleared before new events set them, and actions are derived once
// all events are in. Touches that ended last frame are removed only now, which keeps each lift
// readable for one whole frame.
void Input::OnFrameBegin(Engine&) {
  pressed_.fill(false);
  released_.fill(false);
  anyKeyDown_ = false;
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  std::erase_if(touches_, [](const Pointer& p) { return p.ended; });
  for (Pointer& p : touches_) p.began = false;
  for (ActionState& a : actions_) a.downEvent = a.upEvent = false;

  // Emptied before the swap, or last frame's events would return to the queue and be applied
  // again.
  frameEvents_.clear();
  frameEvents_.swap(queue_);
  for (const InputEvent& e : frameEvents_) Apply(e);
  UpdateActions();
}

void Input::Apply(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::Key: {
      // Inject takes events unchecked, so the code is bounded here before it indexes the key
      // arrays.
      if (e.code <= SDL_SCANCODE_UNKNOWN || e.code >= SDL_NUM_SCANCODES) return;
      const auto k = static_cast<std::size_t>(e.code);
      const bool down = e.phase == InputEvent::Phase::Down;
      // Edges need a change of state, but they add up within a frame: a key that goes down and up
      // between two frames sets both pressed_ and released_ and ends up not held.
      if (down && !held_[k])
        pressed_[k] = true, anyKeyDown_ = true, lastDevice_ = InputDevice::Keys;
      if (!down && held_[k]) released_[k] = true;
      held_[k] = down;
      for (const KeyBinding& b : kKeyBindings) {
        if (b.key != e.code) continue;
        (down ? actions_[Index(b.action)].downEvent : actions_[Index(b.action)].upEvent) = true;
      }
      return;
    }
    case InputEvent::Kind::Pointer:
      ApplyPointer(e);
      return;
    case InputEvent::Kind::GamepadButton: {
      if (e.code < 0 || e.code >= SDL_CONTROLLER_BUTTON_MAX) return;
      // Creates the pad's state on its first event, so injected events work for a pad that was
      // never opened.
      PadState& pad = pads_[e.gamepad];
      const std::uint32_t bit = 1u << e.code;
      const bool down = e.phase == InputEvent::Phase::Down;
      pad.buttons = down ? pad.buttons | bit : pad.buttons & ~bit;
      if (down) lastDevice_ = InputDevice::Gamepad;
      for (const PadBinding& b : kPadBindings) {
        if (b.button != e.code) continue;
        (down ? actions_[Index(b.action)].downEvent : actions_[Index(b.action)].upEvent) = true;
      }
      return;
    }
    case InputEvent::Kind::GamepadAxis:
      if (e.code < 0 || e.code >= SDL_CONTROLLER_AXIS_MAX) return;
      pads_[e.gamepad].axes[e.code] = std::clamp(e.value, -1.0f, 1.0f);
      // Below half-way the stick leaves lastDevice_ alone, so slight drift does not take over from
      // keys or pointer.
      if (std::fabs(e.value) > kStickAction) lastDevice_ = InputDevice::Gamepad;
      return;
  }
}

void Input::ApplyPointer(const InputEvent& e) {
  const Vec2 p{e.x, ScreenHeight() - e.y};
  if (e.phase == InputEvent::Phase::Down) lastDevice_ = InputDevice::Pointer;
  if (e.pointerId == kMousePointerId) {
    mousePosition_ = p;
    // A move must leave before the button code, which treats every phase other than Down as a
    // release and would let go of a held button.
    if (e.phase == InputEvent::Phase::Move) return;
    const auto b = static_cast<std::size_t>(std::clamp(e.button, 0, 2));
    const bool down = e.phase == InputEvent::Phase::Down;
    if (down && !mouseHeld_[b]) mouseDown_[b] = true;
    if (!down && mouseHeld_[b]) mouseUp_[b] = true;
    mouseHeld_[b] = down;
    return;
  }
  // Ended touches are skipped because they stay listed until the next frame. A finger that lifts
  // and lands again within one frame thus gets a new entry.
  auto it = std::find_if(touches_.begin(), touches_.end(),
                         [&](const Pointer& t) { return t.id == e.pointerId && !t.ended; });
  if (e.phase == InputEvent::Phase::Down) {
    if (it == touches_.end()) {
      touches_.push_back(Pointer{e.pointerId, p, true, true, false});
    } else {
      // A second Down for a touch already in progress only moves it and starts no new press.
      it->position = p;
    }
    return;
  }
  if (it == touches_.end()) return;  // a move or lift of a finger never seen down
  it->position = p;
  // The began flag is left as it is, so a touch that starts and ends in one frame reports both.
  if (e.phase == InputEvent::Phase::Up) {
    it->down = false;
    it->ended = true;
  }
}

// True if at least one pad holds the action by button or left stick. Stick up gives Up but not
// Jump, unlike the Up key, which is bound to both.
bool Input::PadHolds(InputAction action) const {
  for (const auto& [id, pad] : pads_) {
    for (const PadBinding& b : kPadBindings)
      if (b.action == action && (pad.buttons & (1u << b.button))) return true;
    const float x = pad.axes[SDL_CONTROLLER_AXIS_LEFTX];
    const float y = pad.axes[SDL_CONTROLLER_AXIS_LEFTY];  // down is positive
    if (action == InputAction::Left && x < -kStickAction) return true;
    if (action == InputAction::Right && x > kStickAction) return true;
    if (action == InputAction::Down && y > kStickAction) return true;
    if (action == InputAction::Up && y < -kStickAction) return true;
  }
  return false;
}

void Input::UpdateActions() {
  for (int i = 0; i < kInputActionCount; ++i) {
    const auto action = static_cast<InputAction>(i);
    ActionState& a = actions_[static_cast<std::size_t>(i)];
    bool held = PadHolds(action);
    for (const KeyBinding& b : kKeyBindings)
      if (b.action == action && held_[b.key]) held = true;
    // Comparing with the previous frame catches the stick, which has no down event; downEvent
    // catches a press too short to be held at frame end. A tap within one frame gives pressed and
    // released both true and held false.
    a.pressed = (held && !a.held) || a.downEvent;
    // Letting go of one of two bound keys is no release: with A and the left arrow down, lifting A
    // leaves Left held.
    a.released = (!held && a.held) || (a.upEvent && !held);
    // Must come last, as both lines above compare with the old value.
    a.held = held;
  }
  float axis = 0;
  for (const auto& [id, pad] : pads_) {
    const float x = pad.axes[SDL_CONTROLLER_AXIS_LEFTX];
    // The stick pushed furthest wins across pads: -0.8 and 0.6 give -0.8.
    if (std::fabs(x) > kStickDeadZone && std::fabs(x) > std::fabs(axis)) axis = x;
  }
  // Held actions count only when no stick is outside the dead zone, so an analogue value is not
  // overridden by a full step. Left and Right together cancel to 0.
  if (axis == 0) {
    if (actions_[Index(InputAction::Left)].held) axis -= 1;
    if (actions_[Index(InputAction::Right)].held) axis += 1;
  }
  horizontalAxis_ = std::clamp(axis, -1.0f, 1.0f);
}

// The bounds check makes SDL_SCANCODE_UNKNOWN, as returned for an unknown key name, read as not
// held.
bool Input::GetKey(SDL_Scancode key) const {
  return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES && held_[key];
}
bool Input::GetKeyDown(SDL_Scancode key) const {
  return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES && pressed_[key];
}
bool Input::GetKeyUp(SDL_Scancode key) const {
  return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES && released_[key];
}

// Reads the two keys and not the Back action, so a gamepad's back button does not count here.
bool Input::GetBackKeyDown() const {
  return GetKeyDown(SDL_SCANCODE_ESCAPE) || GetKeyDown(SDL_SCANCODE_AC_BACK);
}

// Button 0 is also held while at least one finger is down; the other buttons come from the mouse
// alone.
bool Input::GetMouseButton(int button) const {
  if (button < 0 || button > 2) return false;
  if (mouseHeld_[static_cast<std::size_t>(button)]) return true;
  return button == 0 &&
         std::any_of(touches_.begin(), touches_.end(), [](const Pointer& p) { return p.down; });
}

bool Input::GetMouseButtonDown(int button) const {
  if (button < 0 || button > 2) return false;
  if (mouseDown_[static_cast<std::size_t>(button)]) return true;
  return button == 0 &&
         std::any_of(touches_.begin(), touches_.end(), [](const Pointer& p) { return p.began; });
}

// With two fingers down, lifting one makes this true for button 0 while GetMouseButton(0) stays
// true for the other.
bool Input::GetMouseButtonUp(int button) const {
  if (button < 0 || button > 2) return false;
  if (mouseUp_[static_cast<std::size_t>(button)]) return true;
  return button == 0 &&
         std::any_of(touches_.begin(), touches_.end(), [](const Pointer& p) { return p.ended; });
}

}  // namespace engine
