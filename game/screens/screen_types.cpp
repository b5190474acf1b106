/*
 * Describes the level map's components, the backgrounds and three scenes to the type registry, so
 * that their members can be reached by name. Fields are bound by member pointer, properties
 * through small getters and operations to methods. The work is one straight run of registrations,
 * with no state kept here between calls. The strings are spelled exactly like the members, odd
 * spellings included, so renaming a member does not change its registered name unless the string
 * is edited too.
 */
#include "game/screens/screen_types.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/text.hpp"
#include "game/flow/base_scene.hpp"
#include "game/flow/home_scene.hpp"
#include "game/flow/level_scene.hpp"
#include "game/flow/loading_scene.hpp"
#include "game/screens/back_ground_controller.hpp"
#include "game/screens/game_background_controller.hpp"
#include "game/screens/image_scrolling.hpp"
#include "game/screens/level_button.hpp"
#include "game/screens/select_level_controller.hpp"
#include "game/screens/select_world_controller.hpp"
#include "game/screens/select_world_scroll_view.hpp"
#include "game/screens/start_game_mask.hpp"

namespace game {

void RegisterScreenTypes(engine::TypeRegistry& types) {
  // The locked state is exposed through its accessor and not as a field; the getter is the only
  // function supplied for it.
  types.Register<LevelButton>("LevelButton")
      .Field("levelNumber", &LevelButton::levelNumber)
      .Property<bool>("locked", [](const LevelButton& b) { return b.locked(); })
      .Op("SetLevelButton", &LevelButton::SetLevelButton)
      .Op("UpdateLevelButton", &LevelButton::UpdateLevelButton)
      .Op("OnButtonPressed", &LevelButton::OnButtonPressed);
  // Some of these values change after loading: Awake replaces sensitivity, and BuildPages rewrites
  // pageMaxLevel for the screen's shape and computes pageCount. isDrag reads true when the grid
  // rests on a page as well as during a drag. SelectLevelController::RegisterType holds the same
  // list, so an entry changed in one place differs from the other until both are edited.
  types.Register<SelectLevelController>("SelectLevelController")
      .Field("normalSpeed", &SelectLevelController::normalSpeed)
      .Field("sensitivity", &SelectLevelController::sensitivity)
      .Field("levelButtonTemplate", &SelectLevelController::levelButtonTemplate)
      .Field("totalLevel", &SelectLevelController::totalLevel)
      .Field("pageMaxLevel", &SelectLevelController::pageMaxLevel)
      .Field("pageCount", &SelectLevelController::pageCount)
      .Field("currentIndex", &SelectLevelController::currentIndex)
      .Field("m_targetPos", &SelectLevelController::m_targetPos)
      .Field("isDrag", &SelectLevelController::isDrag)
      .Op("UpdateLevleInfo", &SelectLevelController::UpdateLevleInfo)
      .Op("SetCurrentPage", &SelectLevelController::SetCurrentPage)
      .Op("PreButtonPressed", &SelectLevelController::PreButtonPressed)
      .Op("NextButtonPressed", &SelectLevelController::NextButtonPressed);
  // One operation and no fields: this controller's values cannot be reached through this
  // registration.
  types.Register<SelectWorldController>("SelectWorldController")
      .Op("UpdateIndicatorDots", &SelectWorldController::UpdateIndicatorDots);
  types.Register<SelectWorldScrollView>("SelectWorldScrollView")
      .Field("scrollPosition", &SelectWorldScrollView::scrollPosition)
      .Field("distance", &SelectWorldScrollView::distance);

  types.Register<StartGameMask>("StartGameMask")
      .Field("levelName", &StartGameMask::levelName)
      .Field("lives", &StartGameMask::lives);
  // Not to be confused with BackGroundController below, whose name differs only in the case of one
  // letter. This one has four layers, each paired with a speed, and its layer names begin in lower
  // case.
  types.Register<GameBackgroundController>("GameBackgroundController")
      .Field("background", &GameBackgroundController::background)
      .Field("midground", &GameBackgroundController::midground)
      .Field("foreground", &GameBackgroundController::foreground)
      .Field("top", &GameBackgroundController::top)
      .Field("speedBackground", &GameBackgroundController::speedBackground)
      .Field("speedMidground", &GameBackgroundController::speedMidground)
      .Field("speedForeground", &GameBackgroundController::speedForeground)
      .Field("speedTop", &GameBackgroundController::speedTop)
      .Field("target", &GameBackgroundController::target)
      .Field("startPosX", &GameBackgroundController::startPosX);
  // Three layers and no top one. The layer names are capitalised and the speeds are shortened to
  // BG, MG and FG, so names used for the other controller do not fit here, apart from target and
  // startPosX.
  types.Register<BackGroundController>("BackGroundController")
      .Field("Background", &BackGroundController::Background)
      .Field("speedBG", &BackGroundController::speedBG)
      .Field("Midground", &BackGroundController::Midground)
      .Field("speedMG", &BackGroundController::speedMG)
      .Field("Forceground", &BackGroundController::Forceground)
      .Field("speedFG", &BackGroundController::speedFG)
      .Field("target", &BackGroundController::target)
      .Field("startPosX", &BackGroundController::startPosX);
  types.Register<ImageScrolling>("ImageScrolling").Field("speed", &ImageScrolling::speed);
  // The three scenes name BaseScene as their base, which ties them to whatever is registered for
  // that type. The loaded state goes through a getter, like the lock above.
  types.Register<HomeScene>("HomeScene")
      .Base<BaseScene>()
      .Field("backTimes", &HomeScene::backTimes)
      .Property<bool>("loaded", [](const HomeScene& h) { return h.loaded(); })
      .Op("OnPlayButtonPressed", &HomeScene::OnPlayButtonPressed);
  // clickable is bound directly to the member, while onLevelPage is obtained by calling the
  // scene's method on each read.
  types.Register<LevelScene>("LevelScene")
      .Base<BaseScene>()
      .Field("clickable", &LevelScene::clickable)
      .Property<bool>("onLevelPage", [](const LevelScene& l) { return l.onLevelPage(); })
      .Op("OnWorldButtonPressed", &LevelScene::OnWorldButtonPressed)
      .Op("OnSettingsButtonPressed", &LevelScene::OnSettingsButtonPressed)
      .Op("OnBackButtonPress", &LevelScene::OnBackButtonPress);
  types.Register<LoadingScene>("LoadingScene")
      .Base<BaseScene>()
      .Op("ChangeScene", &LoadingScene::ChangeScene);
}

}  // namespace game
