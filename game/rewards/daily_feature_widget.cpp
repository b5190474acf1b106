/*
 * Carries the shared behaviour of the daily buttons on the level map. Awake subscribes to the
 * countdown system the subclass names; its two callbacks switch the label and the dot between
 * waiting and available, then call the subclass hooks. Update can light the dot later, once an ad
 * is ready, and OnDestroy ends the subscription.
 */
#include "game/rewards/daily_feature_widget.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/text.hpp"
#include "game/core/daily_countdown_system.hpp"
#include "game/flow/base_dialog.hpp"
#include "game/flow/base_scene.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_scene.hpp"
#include "game/platform/velzo_game.hpp"
#include "game/rewards/countdown_text.hpp"
#include "game/rewards/level_map_gate.hpp"
#include "game/rewards/reward_look.hpp"

namespace game {

void DailyFeatureWidget::Awake() {
  // Hiding does not end the method: a locked widget still subscribes below.
  if (LevelMapGate::Progress() < UnlockLevel()) gameObject().SetActive(false);
  DailyCountdownSystem* system = System();
  if (!system) {
    log().Error("daily widget " + gameObject().name() + ": no countdown system to follow");
    return;
  }
  system_ = system;
  // The callbacks hold a handle instead of this, so a call that comes after the widget is
  // destroyed does nothing.
  const engine::Handle<DailyFeatureWidget> self(this);
  subscription_ = system->Subscribe(
      [self](std::chrono::seconds left) {
        if (DailyFeatureWidget* w = self.Get()) w->OnCountdownUpdated(left);
      },
      [self] {
        if (DailyFeatureWidget* w = self.Get()) w->OnCountdownFinished();
      },
      &gameObject());
}

void DailyFeatureWidget::OnDestroy() {
  // The handle is empty if Awake found no system or the system has gone first; there is then
  // nothing to unsubscribe from.
  if (DailyCountdownSystem* system = system_.Get()) system->Unsubscribe(subscription_);
}

void DailyFeatureWidget::OnCountdownUpdated(std::chrono::seconds timeSpan) {
  if (engine::Text* t = labelText.Get())
    t->SetText(CountdownText(timeSpan));  // "59:05", "01:02:03"
  reward_look::Show(redDot, false);
  OnWaiting();
}

void DailyFeatureWidget::OnCountdownFinished() {
  if (engine::Text* t = labelText.Get()) t->SetText(AvailableLabel());
  reward_look::Show(redDot, RedDotWhenAvailable());
  OnAvailable();
}

// Uses the shown text as the state: a running countdown such as "59:05" differs from the label, so
// it counts as waiting. Without a label the answer is false.
bool DailyFeatureWidget::LabelIsAvailable() const {
  const engine::Text* t = labelText.Get();
  return t && t->text() == AvailableLabel();
}

bool DailyFeatureWidget::IsAvailable() const {
  return LabelIsAvailable();
}

void DailyFeatureWidget::Update() {
  engine::GameObject* dot = redDot.Get();
  if (!dot || dot->activeSelf()) return;  // switched on here, never off
  if (LevelMapGate::Progress() < UnlockLevel() || !IsAvailable()) return;
  // Covers widgets whose dot stays off when the wait ends: it lights once a rewarded video has
  // loaded, or at once in debug mode.
  if (GameManager::isDebugMode ||
      (VelzoGame::instance && VelzoGame::instance->IsRewardedVideoLoaded()))
    dot->SetActive(true);
}

void DailyFeatureWidget::OnButtonPressed() {
  LevelScene* scene = LevelMapGate::ClickableScene(engine());
  if (!scene) return;
  if (LevelMapGate::Progress() < UnlockLevel()) {
    LevelMapGate::ToastLocked(engine(), UnlockLevel());
    return;
  }
  // A null path opens nothing, which is the default for a widget without a dialog.
  if (const char* path = DialogPath())
    scene->OpenDialog<BaseDialog>(path, {}, true, BaseScene::kDialogBackdrop);
}

void DailyFeatureWidget::RegisterType(engine::TypeRegistry& types) {
  types.Register<DailyFeatureWidget>("DailyFeatureWidget")
      .Field("labelText", &DailyFeatureWidget::labelText)
      .Field("redDot", &DailyFeatureWidget::redDot)
      .Op("OnButtonPressed", &DailyFeatureWidget::OnButtonPressed)
      .Op("OnCountdownFinished", &DailyFeatureWidget::OnCountdownFinished);
}

}  // namespace game
