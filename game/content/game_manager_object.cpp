/*
 * Puts together one root object from a template made on the spot, names it and hands it to the
 * engine to be kept across scene changes. The services module is dealt with first, so it is in
 * place before any component of the object is added.
 */
#include "game/content/game_manager_object.hpp"

#include <memory>

#include "engine/core/engine.hpp"
#include "game/core/coins_system.hpp"
#include "game/core/core_services_binding.hpp"
#include "game/core/daily_challenge_system.hpp"
#include "game/core/daily_watch_video_system.hpp"
#include "game/core/game_config.hpp"
#include "game/core/lives_system.hpp"
#include "game/core/lucky_wheel_system.hpp"
#include "game/flow/game_manager.hpp"
#include "game/rewards/shared_image_library.hpp"

namespace game {

void BuildGameManagerObject(engine::Engine& engine) {
  // SetUpGame may have added this module already; the check keeps a second one out.
  if (!engine.Module<CoreServicesBinding>())
    engine.AddModule(std::make_unique<CoreServicesBinding>(engine));

  engine::Template manager;
  manager.name = "GameManager";
  manager.build = [](engine::GameObject& root) {
    root.AddComponent<GameConfig>();
    root.AddComponent<SharedImageLibrary>();
    root.AddComponent<GameManager>();
    root.AddComponent<LivesSystem>();
    root.AddComponent<CoinsSystem>();
    root.AddComponent<DailyChallengeSystem>();
    root.AddComponent<DailyWatchVideoSystem>();
    root.AddComponent<LuckyWheelSystem>();
  };
  engine::GameObject& object =
      engine.Instantiate(manager, nullptr, [](engine::GameObject& o) { o.SetName("GameManager"); });
  engine.DontDestroyOnLoad(object);
}

}  // namespace game
