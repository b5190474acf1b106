/*
 * Turns a pointer click into an animation, a sound and a delayed action. OnPointerClick filters
 * the click and sets blockInput, Press fires the trigger and schedules m_onClick, and a second
 * timer clears blockInput. Press looks at neither interactable nor blockInput, so calling it
 * directly, as the registered op does, skips both checks.
 */
#include "game/utils/animated_button.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/utils/sound_keys.hpp"

namespace game {

void AnimatedButton::Start() {
  if (!animator) animator = GetComponent<engine::Animator>();
}

void AnimatedButton::OnPointerClick(engine::PointerEventData& eventData) {
  if (eventData.button != engine::PointerEventData::Button::Left || !interactable) return;
  if (blockInput) {
    log().Print(engine::LogLevel::Info, "Press=========>blockInput ", gameObject().name());
    return;
  }
  blockInput = true;
  Press();
  // The action falls due at 0.1 s and the block ends at 0.5 s, so listeners run while further
  // clicks are still refused.
  Invoke(kBlockTime, [this] { blockInput = false; });
  PlaySoundFx(engine(), SoundKeys::Button, 1);
}

void AnimatedButton::Press() {
  if (!gameObject().activeInHierarchy()) return;
  // Without an animator the trigger is skipped, but the action is still scheduled.
  if (engine::Animator* a = animator.Get()) a->SetTrigger("Pressed");
  Invoke(kClickDelay, [this] { m_onClick.Invoke(); });
}

engine::Routine AnimatedButton::ResetStatusAfterDelay() {
  co_await engine::WaitForSeconds(kBlockTime);
  blockInput = false;
}

void AnimatedButton::RegisterType(engine::TypeRegistry& types) {
  types.Register<AnimatedButton>("AnimatedButton")
      .Field("interactable", &AnimatedButton::interactable)
      .Field("blockInput", &AnimatedButton::blockInput)
      .Field("animator", &AnimatedButton::animator)
      .Op("Press", &AnimatedButton::Press)
      .Op("ResetStatus", &AnimatedButton::ResetStatus);
}

}  // namespace game
