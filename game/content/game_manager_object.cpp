#include "game/content/game_manager_object.hpp"

#include <memory>

#include "engine/core/engine.hpp"
#include "engine/render/follow_camera.hpp"
#include "engine/render/follow_camera_driver.hpp"
#include "game/core/coins_system.hpp"
#include "game/core/core_services_binding.hpp"
#include "game/core/daily_challenge_system.hpp"
#include "game/core/daily_watch_video_system.hpp"
#include "game/core/game_config.hpp"
#include "game/core/lives_system.hpp"
#include "game/core/lucky_wheel_system.hpp"
#include "game/flow/game_manager.hpp"
#include "game/player/game_player.hpp"

namespace game {

void BuildGameManagerObject(engine::Engine& engine) {
  if (!engine.Module<CoreServicesBinding>())
    engine.AddModule(std::make_unique<CoreServicesBinding>(engine));

  engine::Template manager;
  manager.name = "GameManager";
  manager.build = [](engine::GameObject& root) {
    root.AddComponent<GameConfig>();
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

void RegisterGameManagerTypes(engine::TypeRegistry& types) {
  types.Register<GameManager>("GameManager")
      .Field("gameState", &GameManager::gameState)
      .Field("finishedGameCount", &GameManager::finishedGameCount)
      .Field("selectedWorld", &GameManager::selectedWorld)
      .Field("selectedLevel", &GameManager::selectedLevel)
      .Field("costReviveTimes", &GameManager::costReviveTimes)
      .Field("videoReviveTimes", &GameManager::videoReviveTimes)
      .Field("rewardBooster", &GameManager::rewardBooster)
      .Field("showUserGuide", &GameManager::showUserGuide)
      .Field("isNoLives", &GameManager::isNoLives)
      .Field("lastBrokenBlockTime", &GameManager::lastBrokenBlockTime)
      .Field("leftScreenMove", &GameManager::leftScreenMove)
      .Field("lastMoveTime", &GameManager::lastMoveTime)
      .Field("minOrtho", &GameManager::minOrtho)
      .Field("maxOrtho", &GameManager::maxOrtho)
      .Field("cameraOrtho", &GameManager::cameraOrtho)
      .Field("zoomSpeed", &GameManager::zoomSpeed)
      .Field("originalOrtho", &GameManager::originalOrtho)
      .Field("totalGolds", &GameManager::totalGolds)
      .Field("totalBullets", &GameManager::totalBullets)
      .Field("totalScores", &GameManager::totalScores)
      .Field("totalExchangeCoins", &GameManager::totalExchangeCoins)
      .Field("currentGameScores", &GameManager::currentGameScores)
      .Field("currentGameTotalScores", &GameManager::currentGameTotalScores)
      .Field("isPauseGame", &GameManager::isPauseGame)
      .Field("watchStartBoosterAd", &GameManager::watchStartBoosterAd)
      .Field("saveScoreCheckPoint", &GameManager::saveScoreCheckPoint)
      .Field("saveGoldCheckPoint", &GameManager::saveGoldCheckPoint)
      .Field("saveBulletCheckPoint", &GameManager::saveBulletCheckPoint)
      .Field("saveExchangeCoinsPoint", &GameManager::saveExchangeCoinsPoint)
      .Property<int>(
          "dailyChallengeStage",
          [](const GameManager&) { return GameManager::dailyChallengeStage; },
          [](GameManager&, int stage) { GameManager::dailyChallengeStage = stage; })
      .Property<int>(
          "SavedGolds", [](const GameManager&) { return GameManager::SavedGolds(); },
          [](GameManager&, int v) { GameManager::SetSavedGolds(v); })
      .Property<int>(
          "SavedBullets", [](const GameManager&) { return GameManager::SavedBullets(); },
          [](GameManager&, int v) { GameManager::SetSavedBullets(v); })
      .Property<int>(
          "SavedWorldHearts", [](const GameManager&) { return GameManager::SavedWorldHearts(); },
          [](GameManager&, int v) { GameManager::SetSavedWorldHearts(v); })
      .Op("AddScore", &GameManager::AddScore)
      .Op("AddGolds", &GameManager::AddGolds)
      .Op("AddBullet", &GameManager::AddBullet)
      .Op("EatBulletPackBooster", &GameManager::EatBulletPackBooster)
      .Op("SaveCheckPoint", &GameManager::SaveCheckPoint)
      .Op("ResetCheckPoint", &GameManager::ResetCheckPoint)
      .Op("IsLastWorldLevel", &GameManager::IsLastWorldLevel)
      .Field("gamePlayer", &GameManager::gamePlayer)
      .Field("followCamera", &GameManager::followCamera)
      .Field("followCameraDriver", &GameManager::followCameraDriver)
      .Op("LevelPath", &GameManager::LevelPath)
      .Op("LoadLevel", &GameManager::LoadLevel)
      .Op("StartGame", &GameManager::StartGame)
      .Op("GameFinish", &GameManager::GameFinish)
      .Op("GameOver", &GameManager::GameOver)
      .Op("GotoCheckPoint", &GameManager::GotoCheckPoint)
      .Op("ShowFloatingText", &GameManager::ShowFloatingText)
      .Op("ShowUserGuide", &GameManager::ShowUserGuide)
      .Op("ScreenFadeIn", &GameManager::ScreenFadeIn)
      .Op("ShowFps", &GameManager::ShowFps)
      .Op("ShowRateDialog", &GameManager::ShowRateDialog)
      .Property<bool>("canCryptoInfo",
                      [](const GameManager&) { return GameManager::canCryptoInfo; })
      .Property<bool>(
          "isDebugMode", [](const GameManager&) { return GameManager::isDebugMode; },
          [](GameManager&, bool on) { GameManager::isDebugMode = on; })
      .Property<bool>(
          "levelWidgetAvailableTips",
          [](const GameManager&) { return GameManager::levelWidgetAvailableTips; },
          [](GameManager&, bool on) { GameManager::levelWidgetAvailableTips = on; });
}

}  // namespace game
