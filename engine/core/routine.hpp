#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine waits for before its next step.
enum class RoutineWait : std::uint8_t { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until, Child };

// A routine: a C++20 coroutine owned by a component and driven by the engine's main loop.
//   Routine Blink() { for (;;) { Toggle(); co_await WaitForSeconds(0.2f); } }
//   StartCoroutine(Blink());
// A routine runs at once up to its first wait; it dies with its component, when its object
// is deactivated, or on StopAllCoroutines().
class Routine {
 public:
  struct promise_type {
    RoutineWait wait = RoutineWait::None;
    double wakeAt = 0;                           // for Seconds / RealSeconds
    std::function<bool()> until;                 // for Until
    std::coroutine_handle<promise_type> child;   // for Child: a nested routine run to its end
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

  // `co_await OtherRoutine();` runs the other routine to its end, then goes on.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    void await_suspend(Handle parent) noexcept {
      parent.promise().wait = RoutineWait::Child;
      parent.promise().child = child;
    }
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

 private:
  Handle handle_;
};

namespace routine_detail {
struct WaitAwaiter {
  RoutineWait kind;
  double seconds = 0;
  std::function<bool()> until;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.wait = kind;
    p.wakeAt = seconds;  // relative here; the scheduler turns it into a clock time
    p.until = until;
  }
  void await_resume() const noexcept {}
};
}  // namespace routine_detail

// Waits `seconds` of game time.
inline routine_detail::WaitAwaiter WaitForSeconds(double seconds) {
  return {RoutineWait::Seconds, seconds, {}};
}
// Waits `seconds` of real time.
inline routine_detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
  return {RoutineWait::RealSeconds, seconds, {}};
}
// Waits until the next frame's routine pass.
inline routine_detail::WaitAwaiter WaitFrame() { return {RoutineWait::NextFrame, 0, {}}; }
// Waits until the end of this frame (after every LateUpdate).
inline routine_detail::WaitAwaiter WaitEndOfFrame() { return {RoutineWait::EndOfFrame, 0, {}}; }
// Waits until `condition` holds, tested once per frame.
inline routine_detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {RoutineWait::Until, 0, std::move(condition)};
}

}  // namespace engine
