/*
 * Drives a spinner with one coroutine and a count of open requests. WaitAndShow raises the count
 * and Hide lowers it; ShowIfWanted compares the count with the object's state and shows or hides
 * it. Activation leads through OnEnable back to DisplayInstant, which restarts the turning.
 */
#include "game/utils/loading_circle.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"

namespace game {

void LoadingCircle::Start() {
  _isStarted = true;
  StartTurning();
}

void LoadingCircle::OnEnable() {
  // Before Start has run this does nothing, since Start itself begins the turning.
  if (_isStarted) DisplayInstant();
}

engine::Routine LoadingCircle::Turn() {
  for (;;) {
    transform().SetLocalRotation(transform().localRotation() + Degree);
    co_await engine::WaitForSeconds(InTime);
  }
}

void LoadingCircle::StartTurning() {
  // Ending the old coroutine first keeps two from running at once, which would double the speed.
  StopTurning();
  turning_ = StartCoroutine(Turn());
}

void LoadingCircle::StopTurning() {
  if (turning_) StopCoroutine(turning_);
  turning_ = 0;
}

void LoadingCircle::DisplayInstant() {
  if (!gameObject().activeSelf()) {
    gameObject().SetActive(true);  // OnEnable restarts the turning (Start begins it the first time)
    return;
  }
  if (_isStarted && gameObject().activeInHierarchy()) StartTurning();
}

void LoadingCircle::HideInstant() {
  StopTurning();
  gameObject().SetActive(false);
}

void LoadingCircle::Hide() {
  // Clamped so that a surplus Hide cannot cancel a later request.
  _displayCount = std::max(0, _displayCount - 1);
  if (_displayCount == 0) HideInstant();
}

void LoadingCircle::WaitAndShow(bool fastDisplay) {
  ++_displayCount;
  if (fastDisplay)
    ShowIfWanted();
  else
    Invoke(kShowDelay, [this] { ShowIfWanted(); });
}

void LoadingCircle::ShowIfWanted() {
  // The count is checked again because requests may have been taken back during the delay.
  if (_displayCount == 0)
    HideInstant();
  else if (!gameObject().activeInHierarchy())
    DisplayInstant();
}

void LoadingCircle::RegisterType(engine::TypeRegistry& types) {
  types.Register<LoadingCircle>("LoadingCircle")
      .Field("Degree", &LoadingCircle::Degree)
      .Field("InTime", &LoadingCircle::InTime)
      .Property<int>("_displayCount", [](const LoadingCircle& l) { return l.displayCount(); })
      .Op("DisplayInstant", &LoadingCircle::DisplayInstant)
      .Op("HideInstant", &LoadingCircle::HideInstant)
      .Op("WaitAndShow", &LoadingCircle::WaitAndShow)
      .Op("Hide", &LoadingCircle::Hide);
}

}  // namespace game
