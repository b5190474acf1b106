/*
 * Makes the level-flow components known to the engine in two independent ways. RegisterFlowTypes
 * gives the type registry names for their fields, properties and operations, so that they can be
 * reached by name. RegisterFlowTemplates stores named recipes for objects; their build functions
 * run when an object is made from the template, not at registration. The recipes add bare
 * components and set only a few collider and layer options, so level-specific values have to be
 * assigned afterwards.
 */
#include "game/content/flow_types.hpp"

#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_layers.hpp"
#include "game/flow/base_scene.hpp"
#include "game/flow/check_point.hpp"
#include "game/flow/game_scene.hpp"
#include "game/flow/level_manager.hpp"

namespace game {

// The field and operation strings repeat the member names letter for letter, GetGameProgesss and
// OpenWinDailogByDelay included. They are plain text, so renaming a member does not rename its
// registered entry, and anything that looks it up by name depends on the string.
void RegisterFlowTypes(engine::TypeRegistry& types) {
  types.Register<LevelManager>("LevelManager")
      .Field("leftBorder", &LevelManager::leftBorder)
      .Field("mapBounds", &LevelManager::mapBounds)
      .Field("totalTimer", &LevelManager::totalTimer)
      .Field("alarmTimeLess", &LevelManager::alarmTimeLess)
      .Field("addOriginalOrtho", &LevelManager::addOriginalOrtho)
      .Field("disableMoveBack", &LevelManager::disableMoveBack)
      .Field("startPlayerHealth", &LevelManager::startPlayerHealth)
      .Field("isBossLevel", &LevelManager::isBossLevel)
      .Field("canRevive", &LevelManager::canRevive)
      .Field("worldScene", &LevelManager::worldScene)
      .Field("levelBgSoundName", &LevelManager::levelBgSoundName)
      .Field("currentTimer", &LevelManager::currentTimer)
      .Field("checkPoints", &LevelManager::checkPoints)
      .Field("currentCheckPointIndex", &LevelManager::currentCheckPointIndex)
      .Field("saveTimerCheckPoint", &LevelManager::saveTimerCheckPoint)
      .Field("levelTotalDistance", &LevelManager::levelTotalDistance)
      .Field("levelBottomY", &LevelManager::levelBottomY)
      .Op("StartGame", &LevelManager::StartGame)
      .Op("KillPlayer", &LevelManager::KillPlayer)
      .Op("GotoCheckPoint", &LevelManager::GotoCheckPoint)
      .Op("GetGameProgesss", &LevelManager::GetGameProgesss);

  // listenerCount has a getter and no setter. It is worked out from the size of listListener at
  // each read, so it cannot go stale, and it exposes the count without exposing the listeners
  // themselves.
  types.Register<CheckPoint>("CheckPoint")
      .Field("armatureRig", &CheckPoint::armatureRig)
      .Field("flame", &CheckPoint::flame)
      .Property<int>("listenerCount",
                     [](const CheckPoint& c) { return static_cast<int>(c.listListener.size()); });

  // Its base is the dialog framework's BaseScene, registered before the flow types.
  types.Register<GameScene>("GameScene")
      .Base<BaseScene>()
      .Field("gameUi", &GameScene::gameUi)
      .Field("World1Bg", &GameScene::World1Bg)
      .Field("World2Bg", &GameScene::World2Bg)
      .Field("World3Bg", &GameScene::World3Bg)
      .Field("World4Bg", &GameScene::World4Bg)
      .Field("World5Bg", &GameScene::World5Bg)
      .Field("BossWorld1Bg", &GameScene::BossWorld1Bg)
      .Field("inDollyZoomZone", &GameScene::inDollyZoomZone)
      .Field("dollySpeed", &GameScene::dollySpeed)
      .Field("dollySmoothSpeed", &GameScene::dollySmoothSpeed)
      .Field("targetOrtho", &GameScene::targetOrtho)
      .Op("UpdateWorldBg", &GameScene::UpdateWorldBg)
      .Op("OnPauseButtonPressed", &GameScene::OnPauseButtonPressed)
      .Op("NextLevel", &GameScene::NextLevel)
      .Op("RestartGame", &GameScene::RestartGame)
      .Op("ShowStartGameDialog", &GameScene::ShowStartGameDialog)
      .Op("OpenWinDialogWithAds", &GameScene::OpenWinDialogWithAds)
      .Op("OpenLoseDialogWithAds", &GameScene::OpenLoseDialogWithAds)
      .Op("OpenWinDialog", &GameScene::OpenWinDialog)
      .Op("OpenLoseDialog", &GameScene::OpenLoseDialog)
      .Op("OpenWinDailogByDelay", &GameScene::OpenWinDailogByDelay)
      .Op("RewardChallengeBoosters", &GameScene::RewardChallengeBoosters);
}

// Each template is registered under the same string that it carries as its own name. The build
// functions capture nothing, so the stored templates hold no reference to `engine` or to locals of
// this function.
void RegisterFlowTemplates(engine::Engine& engine) {
  auto& templates = engine.templates();

  // Fields such as leftBorder, mapBounds and checkPoints are not connected here; they keep the
  // component's initial values until other code or data sets them.
  templates.Register("LevelManager", engine::Template{"LevelManager", [](engine::GameObject& o) {
                                                        o.AddComponent<LevelManager>();
                                                      }});

  templates.Register("CheckPoint", engine::Template{"CheckPoint", [](engine::GameObject& o) {
                                                      o.AddComponent<CheckPoint>();
                                                    }});

  // The box only keeps the rectangle: disabled, it never takes part in physics.
  templates.Register("MapBounds", engine::Template{"MapBounds", [](engine::GameObject& o) {
                                                     auto& box =
                                                         o.AddComponent<engine::BoxCollider2D>();
                                                     // The trigger flag and the enabled state are
                                                     // separate settings: enabling the box later would
                                                     // leave it a trigger, not a solid wall.
                                                     box.SetIsTrigger(true);
                                                     box.SetEnabled(false);
                                                   }});

  // Untagged: the player never slides down or jumps off the level's end.
  templates.Register("LeftBorder", engine::Template{"LeftBorder", [](engine::GameObject& o) {
                                                      // The layer is looked up by name each time a border
                                                      // is built, so the physics layers must have one
                                                      // called "Wall" by then.
                                                      o.SetLayer(engine::LayerFromName("Wall"));
                                                      // Unlike the MapBounds box, this one is neither
                                                      // disabled nor made a trigger here, since it has to
                                                      // stop bodies. Its size and offset are left at the
                                                      // collider's defaults and must be set for the level.
                                                      o.AddComponent<engine::BoxCollider2D>();
                                                    }});
}

}  // namespace game
