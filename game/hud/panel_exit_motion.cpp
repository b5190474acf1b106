/*
 * Moves and fades a panel by reading an animator state's progress each frame, without a clock of
 * its own. The first frame in the exit state records where the target stands; position and alpha
 * are then computed afresh from that start, so no error builds up.
 */
#include "game/hud/panel_exit_motion.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace game {

void PanelExitMotion::Awake() {
  if (!animator) animator = GetComponent<engine::Animator>();
  if (!group) group = GetComponent<engine::CanvasGroup>();
}

void PanelExitMotion::Update() {
  const engine::Animator* a = animator.Get();
  if (!a || !a->IsInState(exitState)) return;
  engine::RectTransform* moved = target.Get();
  if (!started_) {
    started_ = true;
    if (moved) start_ = moved->anchoredPosition();
    // The panel on its way out takes no more taps.
    if (engine::CanvasGroup* g = group.Get()) g->blocksRaycasts = false;
  }
  // Time beyond 1 holds the panel at alpha 0 and the full offset.
  const float t = std::clamp(a->NormalizedTime(), 0.0f, 1.0f);
  // At t = 0.5 this gives 0.25: a quarter of the way moved, with alpha already at 0.5.
  const float eased = t * t;  // slow away, then quick
  if (engine::CanvasGroup* g = group.Get()) g->alpha = 1 - t;
  if (moved) moved->SetAnchoredPosition(start_ + offset * eased);
}

void PanelExitMotion::RegisterType(engine::TypeRegistry& types) {
  types.Register<PanelExitMotion>("PanelExitMotion")
      .Field("animator", &PanelExitMotion::animator)
      .Field("group", &PanelExitMotion::group)
      .Field("target", &PanelExitMotion::target)
      .Field("exitState", &PanelExitMotion::exitState)
      .Field("offset", &PanelExitMotion::offset);
}

}  // namespace game
