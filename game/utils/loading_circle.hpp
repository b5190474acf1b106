#pragma once

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/routine_scheduler.hpp"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// A waiting spinner: turns by `Degree` every `InTime` seconds while shown. Shows are counted:
// every WaitAndShow asks for it once and every Hide takes one request back, so the spinner
// stays while anyone still waits and goes when the last one is done.
class LoadingCircle : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  // Seconds WaitAndShow waits before showing (a quick answer never shows the spinner).
  static constexpr double kShowDelay = 1;

  float Degree = -30;    // degrees per step: clockwise, a twelfth of a turn
  float InTime = 0.08f;  // seconds between steps

  // Shows it and (re)starts turning.
  void DisplayInstant();
  // Stops turning and hides it.
  void HideInstant();
  // Asks for the spinner: after 1 s (at once with `fastDisplay`) it shows, unless every request
  // has been taken back by then.
  void WaitAndShow(bool fastDisplay);
  // Takes one request back (never below none); with none left it stops and hides.
  void Hide();

  bool isStarted() const { return _isStarted; }
  int displayCount() const { return _displayCount; }

  void Start() override;
  void OnEnable() override;

 private:
  engine::Routine Turn();
  void StartTurning();
  void StopTurning();
  void ShowIfWanted();

  bool _isStarted = false;
  int _displayCount = 0;
  engine::RoutineId turning_ = 0;
};

}  // namespace game
