#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/engine_module.hpp"
#include "engine/core/math.hpp"
#include "engine/input/input_action.hpp"
#include "engine/input/input_event.hpp"
#include "engine/input/screen_mapping.hpp"
#include "engine/render/sdl_deleter.hpp"

namespace engine {

class Engine;
class GameObject;
class RenderModule;
class SdlSubsystem;

// Keys, pointers (touches and the mouse) and gamepads, gathered at the start of each frame.
//
// Events (from SDL, or injected by the automation driver and replays) queue up between frames
// and are applied in order at the frame's start, so "pressed this frame" and "released this
// frame" hold for exactly one frame and a press and release inside one frame are both seen.
// Key names are SDL's ("Left", "Right", "Space", "Escape", "A", "Backspace").
//
// Pointer positions read here are screen pixels with the origin at the bottom left (the
// interface's space); events and injection use the origin at the top left.
class Input : public EngineModule {
 public:
  static constexpr int kMousePointerId = -1;

  struct Pointer {
    int id = 0;
    Vec2 position{};  // origin bottom left
    bool down = false;
    bool began = false;  // went down this frame
    bool ended = false;  // came up this frame
  };

  explicit Input(Engine& engine);
  ~Input() override;

  // Windowed runs: opens SDL's game controller subsystem; controllers plugged in now or later
  // are used (they arrive as SDL events for HandleEvent).
  bool EnableGamepads();
  // One SDL event: keys, mouse, touches, controllers. `mapping` turns window points into game
  // screen pixels.
  void HandleEvent(const SDL_Event& event, const ScreenMapping& mapping);

  // Injection, for the driver and replays; applied at the start of the next frame.
  bool InjectKey(std::string_view keyName, bool down);
  void InjectPointer(int id, float x, float y, InputEvent::Phase phase, int button = 0);
  // A pointer down and up at the element's centre, both delivered at the start of the next
  // frame through the event system (so its click runs in that frame). False when the element
  // is not on a canvas.
  bool Tap(GameObject& element);
  void Inject(const InputEvent& event);

  void OnFrameBegin(Engine& engine) override;
  // The events applied at the start of this frame, in order (the event system reads the
  // pointers from here; a recorder keeps them).
  const std::vector<InputEvent>& frameEvents() const { return frameEvents_; }

  // SDL_SCANCODE_UNKNOWN for a name SDL does not know.
  static SDL_Scancode KeyCode(std::string_view keyName);
  bool GetKey(SDL_Scancode key) const;
  bool GetKeyDown(SDL_Scancode key) const;
  bool GetKeyUp(SDL_Scancode key) const;
  // By name; names asked for are remembered, but code that asks every frame is better off
  // keeping the scancode.
  bool GetKey(std::string_view keyName) const { return GetKey(CachedKeyCode(keyName)); }
  bool GetKeyDown(std::string_view keyName) const { return GetKeyDown(CachedKeyCode(keyName)); }
  bool GetKeyUp(std::string_view keyName) const { return GetKeyUp(CachedKeyCode(keyName)); }
  bool anyKeyDown() const { return anyKeyDown_; }
  // Escape or the Android back key, pressed this frame.
  bool GetBackKeyDown() const;

  // Game actions from the keyboard and every gamepad (see InputAction).
  bool GetAction(InputAction action) const { return actions_[Index(action)].held; }
  bool GetActionDown(InputAction action) const { return actions_[Index(action)].pressed; }
  bool GetActionUp(InputAction action) const { return actions_[Index(action)].released; }
  // -1..1: the left stick beyond its dead zone, else the d-pad and the arrow keys.
  float horizontalAxis() const { return horizontalAxis_; }
  int gamepadCount() const { return static_cast<int>(controllers_.size()); }
  // What the player last pressed: a key, a gamepad control (a button, the stick past half-way)
  // or the screen (a touch, a mouse button). None until the first press.
  InputDevice lastDevice() const { return lastDevice_; }

  // Touches held or ended this frame, oldest first (the mouse is not among them).
  const std::vector<Pointer>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  Vec2 mousePosition() const { return mousePosition_; }
  // Button 0 also counts any touch, as on a phone the screen is the primary button.
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;

 private:
  struct ActionState {
    bool held = false, pressed = false, released = false, downEvent = false, upEvent = false;
  };
  struct PadState {
    std::uint32_t buttons = 0;  // bit per SDL_GameControllerButton
    float axes[SDL_CONTROLLER_AXIS_MAX] = {};
  };
  static constexpr std::size_t Index(InputAction a) { return static_cast<std::size_t>(a); }

  SDL_Scancode CachedKeyCode(std::string_view keyName) const;
  void Apply(const InputEvent& e);
  void ApplyPointer(const InputEvent& e);
  void UpdateActions();
  bool PadHolds(InputAction action) const;
  int FreeTouchId() const;
  float ScreenHeight() const;

  Engine& engine_;
  RenderModule& render_;
  std::vector<InputEvent> queue_;
  std::vector<InputEvent> frameEvents_;

  std::array<bool, SDL_NUM_SCANCODES> held_{};
  std::array<bool, SDL_NUM_SCANCODES> pressed_{};
  std::array<bool, SDL_NUM_SCANCODES> released_{};
  bool anyKeyDown_ = false;

  std::array<ActionState, kInputActionCount> actions_{};
  float horizontalAxis_ = 0;
  InputDevice lastDevice_ = InputDevice::None;

  std::vector<Pointer> touches_;
  Vec2 mousePosition_{};
  std::array<bool, 3> mouseHeld_{};
  std::array<bool, 3> mouseDown_{};
  std::array<bool, 3> mouseUp_{};

  std::unique_ptr<SdlSubsystem> gamepadSubsystem_;
  std::map<int, GameControllerPtr> controllers_;  // by instance id
  std::map<int, PadState> pads_;                  // by instance id, injected ones too
  std::map<SDL_FingerID, int> fingers_;           // SDL finger -> touch id
  mutable std::vector<std::pair<std::string, SDL_Scancode>> keyNames_;
};

}  // namespace engine
