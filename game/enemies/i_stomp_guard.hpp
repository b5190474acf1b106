#pragma once

namespace game {

// An enemy that can shrug a stomp off (a boss just hit is safe for a while). KillOnHead asks
// the object it sits on before the stomp counts: while IgnoresStomps() the player neither
// bounces nor hurts it, and the touch does not start the stomp's rate timer.
// Found on an object with GetComponent<IStompGuard>() (the engine casts across to it).
class IStompGuard {
 public:
  // True while a stomp on this enemy must not count.
  virtual bool IgnoresStomps() const = 0;

 protected:
  ~IStompGuard() = default;
};

}  // namespace game
