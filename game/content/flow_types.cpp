#include "game/content/flow_types.hpp"

#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_layers.hpp"
#include "game/flow/check_point.hpp"
#include "game/flow/level_manager.hpp"

namespace game {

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

  types.Register<CheckPoint>("CheckPoint")
      .Field("armatureRig", &CheckPoint::armatureRig)
      .Field("flame", &CheckPoint::flame)
      .Property<int>("listenerCount",
                     [](const CheckPoint& c) { return static_cast<int>(c.listListener.size()); });
}

void RegisterFlowTemplates(engine::Engine& engine) {
  auto& templates = engine.templates();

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
                                                     box.SetIsTrigger(true);
                                                     box.SetEnabled(false);
                                                   }});

  // Untagged: the player never slides down or jumps off the level's end.
  templates.Register("LeftBorder", engine::Template{"LeftBorder", [](engine::GameObject& o) {
                                                      o.SetLayer(engine::LayerFromName("Wall"));
                                                      o.AddComponent<engine::BoxCollider2D>();
                                                    }});
}

}  // namespace game
