#include "engine/core/routine_scheduler.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_) DestroyStack(e);
}

void RoutineScheduler::DestroyStack(Entry& e) {
  for (auto it = e.stack.rbegin(); it != e.stack.rend(); ++it) it->destroy();
  e.stack.clear();
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  const RoutineId id = nextId_++;
  entries_.push_back(Entry{id, &owner, {h}, time_.frameCount});
  // Advance a copy index: entries_ may grow while the routine runs.
  const std::size_t index = entries_.size() - 1;
  ++depth_;
  Entry moved = std::move(entries_[index]);
  entries_[index].stack.clear();
  Advance(moved);
  // Find the slot again (entries_ may have reallocated) and put the entry back.
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.id == id; });
  const bool alive = !moved.stack.empty();
  if (it != entries_.end()) {
    if (it->owner == nullptr) {  // stopped while running its first step
      DestroyStack(moved);
    } else {
      it->stack = std::move(moved.stack);
    }
  }
  --depth_;
  if (depth_ == 0) Compact();
  return alive && it != entries_.end() && it->owner ? id : 0;
}

void RoutineScheduler::Advance(Entry& e) {
  while (!e.stack.empty()) {
    Routine::Handle top = e.stack.back();
    auto& p = top.promise();
    p.wait = RoutineWait::None;
    top.resume();
    if (p.error) {
      try {
        std::rethrow_exception(p.error);
      } catch (const std::exception& ex) {
        log_.Error(std::string("routine stopped by an error: ") + ex.what());
      } catch (...) {
        log_.Error("routine stopped by an unknown error");
      }
      DestroyStack(e);
      return;
    }
    if (top.done()) {
      top.destroy();
      e.stack.pop_back();
      continue;  // the parent goes on at once
    }
    switch (p.wait) {
      case RoutineWait::Child:
        e.stack.push_back(std::exchange(p.child, {}));
        continue;  // the child runs at once, up to its first wait
      case RoutineWait::Seconds:
        p.wakeAt = time_.time + p.wakeAt;
        break;
      case RoutineWait::RealSeconds:
        p.wakeAt = time_.realtimeSinceStartup + p.wakeAt;
        break;
      default:
        break;
    }
    e.startedFrame = time_.frameCount;
    return;
  }
}

bool RoutineScheduler::Due(Entry& e, bool endOfFrame) const {
  if (e.stack.empty() || !e.owner) return false;
  auto& p = e.stack.back().promise();
  switch (p.wait) {
    case RoutineWait::EndOfFrame: return endOfFrame;
    case RoutineWait::NextFrame: return !endOfFrame && time_.frameCount > e.startedFrame;
    case RoutineWait::Seconds: return !endOfFrame && time_.time >= p.wakeAt;
    case RoutineWait::RealSeconds: return !endOfFrame && time_.realtimeSinceStartup >= p.wakeAt;
    case RoutineWait::Until: return !endOfFrame && (!p.until || p.until());
    default: return !endOfFrame;
  }
}

void RoutineScheduler::TickFrame() {
  Tick(false);
}

void RoutineScheduler::TickEndOfFrame() {
  Tick(true);
}

void RoutineScheduler::Tick(bool endOfFrame) {
  ++depth_;
  // Index loop: routines may start routines (appended) while we go; those wait for the next
  // pass.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
    if (!Due(entries_[i], endOfFrame)) continue;
    Entry moved = std::move(entries_[i]);
    entries_[i].stack.clear();
    const RoutineId id = moved.id;
    Advance(moved);
    // Put it back where it was, unless it was stopped meanwhile.
    if (i < entries_.size() && entries_[i].id == id && entries_[i].owner) {
      entries_[i].stack = std::move(moved.stack);
      entries_[i].startedFrame = moved.startedFrame;
    } else {
      DestroyStack(moved);
    }
  }
  --depth_;
  if (depth_ == 0) Compact();
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& e : entries_) {
    if (e.id != id) continue;
    DestroyStack(e);  // a frame being resumed right now was moved out: it is not on this stack
    e.owner = nullptr;
  }
  if (depth_ == 0) Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (auto& e : entries_) {
    if (e.owner != &owner) continue;
    DestroyStack(e);
    e.owner = nullptr;
  }
  if (depth_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.id == id && e.owner && !e.stack.empty(); });
}

std::size_t RoutineScheduler::Count() const {
  return static_cast<std::size_t>(std::count_if(
      entries_.begin(), entries_.end(), [](const Entry& e) { return e.owner && !e.stack.empty(); }));
}

void RoutineScheduler::Compact() {
  std::erase_if(entries_, [](Entry& e) {
    if (e.owner && !e.stack.empty()) return false;
    DestroyStack(e);
    return true;
  });
}

}  // namespace engine
