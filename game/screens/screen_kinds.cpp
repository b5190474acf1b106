/*
 * Gathers the screen components into one table that the engine can walk to learn about them. Each
 * entry supplies a function that registers the type; entries for objects created from a prefab
 * path add that path and the function that builds the template. The table is handed out as a view,
 * so callers neither own nor change it.
 */
#include "game/screens/screen_kinds.hpp"

#include "game/screens/back_ground_controller.hpp"
#include "game/screens/coins_balance_text.hpp"
#include "game/screens/game_background_controller.hpp"
#include "game/screens/game_complete_dialog.hpp"
#include "game/screens/game_finish_dialog.hpp"
#include "game/screens/game_over_dialog.hpp"
#include "game/screens/image_scrolling.hpp"
#include "game/screens/level_button.hpp"
#include "game/screens/level_page_look.hpp"
#include "game/screens/lose_dialog.hpp"
#include "game/screens/pause_dialog.hpp"
#include "game/screens/revive_dialog.hpp"
#include "game/screens/select_level_controller.hpp"
#include "game/screens/select_world_controller.hpp"
#include "game/screens/select_world_scroll_view.hpp"
#include "game/screens/start_game_mask.hpp"
#include "game/screens/win_dialog.hpp"
#include "game/screens/world_card_progress.hpp"

namespace game {

std::span<const engine::ObjectKind> ScreenKinds() {
  // Static storage is what makes the returned span valid after the call; a local array would leave
  // it dangling. An entry with just a registration function leaves the remaining members at their
  // defaults, so it names no path or builder, as with the scrolling backgrounds.
  static constexpr engine::ObjectKind kKinds[] = {
      {&LevelButton::RegisterType, LevelButton::kPath, &LevelButton::BuildTemplate},
      {&SelectLevelController::RegisterType},
      {&SelectWorldController::RegisterType},
      {&SelectWorldScrollView::RegisterType},
      {&StartGameMask::RegisterType},
      {&WorldCardProgress::RegisterType},
      {&LevelPageLook::RegisterType},
      {&GameBackgroundController::RegisterType},
      {&BackGroundController::RegisterType},
      {&ImageScrolling::RegisterType},
      {&WinDialog::RegisterType, WinDialog::kPath, &WinDialog::BuildTemplate},
      {&ReviveDialog::RegisterType, ReviveDialog::kPath, &ReviveDialog::BuildTemplate},
      {&LoseDialog::RegisterType, LoseDialog::kPath, &LoseDialog::BuildTemplate},
      {&PauseDialog::RegisterType, PauseDialog::kPath, &PauseDialog::BuildTemplate},
      {&GameFinishDialog::RegisterType},
      {&GameCompleteDialog::RegisterType, GameCompleteDialog::kPath,
       &GameCompleteDialog::BuildTemplate},
      {&GameOverDialog::RegisterType},
      {&CoinsBalanceText::RegisterType},
  };
  return kKinds;
}

}  // namespace game
