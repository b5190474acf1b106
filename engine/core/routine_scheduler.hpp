#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/routine.hpp"

namespace engine {

class Component;
class Log;
struct Time;

using RoutineId = std::uint64_t;

// Drives every running routine on the main loop. Each entry is a stack of coroutine frames:
// the routine a component started, and the nested routines it is awaiting.
class RoutineScheduler {
 public:
  RoutineScheduler(const Time& time, Log& log) : time_(time), log_(log) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine up to its first wait; answers 0 if it finished at once.
  RoutineId Start(Component& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineId id) const;
  std::size_t Count() const;

  // The frame's routine pass (after Update) and the end-of-frame pass (after LateUpdate).
  void TickFrame();
  void TickEndOfFrame();

 private:
  struct Entry {
    RoutineId id = 0;
    Component* owner = nullptr;
    std::vector<Routine::Handle> stack;
    std::uint64_t startedFrame = 0;
  };
  bool Due(Entry& e, bool endOfFrame) const;
  // One pass over the routines due in the frame's pass or the end-of-frame one.
  void Tick(bool endOfFrame);
  // Resumes the top of the stack until it waits again or the whole stack is done.
  void Advance(Entry& e);
  static void DestroyStack(Entry& e);
  void Compact();

  const Time& time_;
  Log& log_;
  std::vector<Entry> entries_;
  RoutineId nextId_ = 1;
  int depth_ = 0;  // nested ticks (a routine starting another) defer compaction
};

}  // namespace engine
