#pragma once

#include <chrono>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "game/core/callback_list.hpp"

namespace engine {
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

class DailyCountdownSystem;

// A daily feature's button on the level map (the challenge, the lucky wheel, the daily video):
// hidden until its level of world 1 is reached, it follows its countdown system, showing the
// time left while the feature waits and its own label once it is available, with a red dot
// while there is something to take.
//
// What each widget says for itself:
//   UnlockLevel     the level of world 1 from which it shows
//   System          the countdown system it follows
//   AvailableLabel  its label while the feature can be used ("Challenge", "Free", "+10")
//   DialogPath      the dialog its button opens (the daily video has none and overrides
//                   OnButtonPressed)
//   RedDotWhenAvailable / IsAvailable   when the dot shows once the wait is over, and
//                   whether the feature can be used now (the dot's every-frame rule)
//   OnWaiting / OnAvailable             extra steps of a widget when its state changes
class DailyFeatureWidget : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  // Editor values.
  engine::Handle<engine::Text> labelText;
  engine::Handle<engine::GameObject> redDot;

  void OnCountdownUpdated(std::chrono::seconds timeSpan);
  void OnCountdownFinished();
  // The level map takes clicks: below the unlock level a toast, else the widget's dialog.
  virtual void OnButtonPressed();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  virtual int UnlockLevel() const = 0;
  virtual DailyCountdownSystem* System() const = 0;
  virtual const char* AvailableLabel() const = 0;
  virtual const char* DialogPath() const { return nullptr; }
  virtual bool RedDotWhenAvailable() const = 0;
  virtual bool IsAvailable() const;
  virtual void OnWaiting() {}
  virtual void OnAvailable() {}

  bool LabelIsAvailable() const;

 private:
  engine::Handle<DailyCountdownSystem> system_;
  SubscriptionId subscription_ = 0;
};

}  // namespace game
