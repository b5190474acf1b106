/*
 * Lists the registration functions of the HUD's components; FloatingText alone also brings a path
 * and a template builder.
 */
#include "game/hud/hud_kinds.hpp"

#include "game/hud/floating_text.hpp"
#include "game/hud/game_menu_manager.hpp"
#include "game/hud/game_ui.hpp"
#include "game/hud/hold_button.hpp"
#include "game/hud/in_game_booster_button.hpp"
#include "game/hud/panel_exit_motion.hpp"
#include "game/hud/player_health_bar.hpp"

namespace game {

std::span<const engine::ObjectKind> HudKinds() {
  // Static, because the returned span only points at the array; an automatic one would be gone on
  // return.
  static constexpr engine::ObjectKind kKinds[] = {
      {&GameUi::RegisterType},
      {&InGameBoosterButton::RegisterType},
      {&PlayerHealthBar::RegisterType},
      {&FloatingText::RegisterType, FloatingText::kPath, &FloatingText::BuildTemplate},
      {&GameMenuManager::RegisterType},
      {&PanelExitMotion::RegisterType},
      {&HoldButton::RegisterType},
  };
  return kKinds;
}

}  // namespace game
