/*
 * Runs one level from the first spawn to its loss. Awake sorts the check points by x and sets the
 * countdown; Start assigns the respawn listeners, schedules the spawn, starts the music and sets
 * the height that counts as a fall. Update then watches for falls and for check points passed,
 * saving the time left at each. A fatal fall or an expired timer goes to KillPlayer, which offers
 * a revival or reports game over, while GotoCheckPoint puts the player back and restarts the
 * countdown from the saved time.
 */
#include "game/flow/level_manager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/render/follow_camera.hpp"
#include "engine/resources/tiled_map_rules.hpp"
#include "game/core/game_state.hpp"
#include "game/flow/base_dialog.hpp"
#include "game/flow/base_scene.hpp"
#include "game/flow/check_point.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/i_player_respawn_listener.hpp"
#include "game/flow/named_components.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/level/pit_shade.hpp"
#include "game/player/game_player.hpp"
#include "game/screens/world_looks.hpp"

namespace game {

namespace {
// The worlds' music volumes: worlds 1, 2 and the bosses' quieter, worlds 3 to 5 louder.
constexpr double kQuietWorldMusic = 0.15;
constexpr double kLoudWorldMusic = 0.25;
}  // namespace

LevelManager* LevelManager::Instance = nullptr;

namespace {
// The player of the run, when there is a manager and a live player.
GamePlayer* ThePlayer() {
  return GameManager::Instance ? GameManager::Instance->gamePlayer.Get() : nullptr;
}

// The levels of world 1 before the tenth are forgiving: the player starts with two hits.
constexpr int kEasyWorld = 1;
constexpr int kEasyLevelsUpTo = 9;
constexpr int kEasyStartHealth = 2;
// Coming back at a check point never gives more than two hits to start with.
constexpr int kCheckPointStartHealthMax = 2;
constexpr float kCheckPointSafeTime = 4;
// The shortest level timer a level file may ask for, in seconds.
constexpr int kMinTimer = 1;

// The first object named `name` in the level (depth first under the level's root).
engine::GameObject* FindInLevel(engine::Transform& root, std::string_view name) {
  for (engine::Transform* child : root.children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
    // A child's whole subtree is searched before its next sibling, and the root itself is not
    // tested.
    if (engine::GameObject* found = FindInLevel(*child, name)) return found;
  }
  return nullptr;
}
}  // namespace

engine::TiledMapRules LevelManager::PlayableLevelRules() {
  engine::TiledMapRules rules;
  rules.required = {
      {"check point", {"CheckPoint"}},
      {"map bounds", {"MapBounds"}},
      {"castle or boss", {"GameFinishCastle", "MonkeyBoss", "SkyBoss", "StoneBoss"}},
  };
  return rules;
}

void LevelManager::Awake() {
  Instance = this;
  if (totalTimer < kMinTimer) {
    log().Error(gameObject().name() + ": totalTimer " + std::to_string(totalTimer) +
                " is below one second; the level allows " + std::to_string(kMinTimer) + " s");
    totalTimer = kMinTimer;
  }
  // The saved time starts full as well, so a return before a second check point is reached
  // restores the whole countdown.
  currentTimer = saveTimerCheckPoint = totalTimer;

  // A level file that does not name its bounds or border in the map properties has them as
  // the objects of those classes.
  engine::Transform& level = *transform().root();
  if (!mapBounds) mapBounds = FindInLevel(level, "MapBounds");
  if (!leftBorder) leftBorder = FindInLevel(level, "LeftBorder");

  checkPoints.clear();
  std::vector<CheckPoint*> found = engine().FindObjectsOfType<CheckPoint>();
  // Update advances through this list one entry at a time and AssignRespawnListeners searches it
  // from the right, so both depend on the order by x. The stable sort keeps check points with
  // equal x in the order they were found.
  std::stable_sort(found.begin(), found.end(), [](const CheckPoint* a, const CheckPoint* b) {
    return a->transform().position().x < b->transform().position().x;
  });
  for (CheckPoint* c : found) checkPoints.emplace_back(c);
  // An index of -1 stands for a level without check points; the spawn, Update and GotoCheckPoint
  // test for it before using the list.
  currentCheckPointIndex = checkPoints.empty() ? -1 : 0;
}

void LevelManager::Start() {
  // Needs the sorted list that Awake has made.
  AssignRespawnListeners();

  // The check point and the player are looked up when the delay ends, so a player who appears in
  // the meantime is still found. Without a finish flag the total distance is left as it was.
  Invoke(kSpawnDelay, [this] {
    if (currentCheckPointIndex < 0) return;
    CheckPoint* first = checkPoints[currentCheckPointIndex].Get();
    GamePlayer* player = ThePlayer();
    if (!first || !player) return;
    first->SpawnPlayer(*player);
    first->Light(false);  // where the level starts
    if (engine::Component* flag = NamedComponents::Find(engine(), "GameFinishFlag"))
      levelTotalDistance = flag->transform().position().x - first->transform().position().x;
  });

  if (GameManager* gm = GameManager::Instance) {
    if (gm->selectedWorld == kEasyWorld && gm->selectedLevel >= 1 &&
        gm->selectedLevel <= kEasyLevelsUpTo)
      startPlayerHealth = kEasyStartHealth;
  }
  // Copied after the easy-level change and kept apart, because GotoCheckPoint may lower
  // startPlayerHealth later in the run.
  levelStartHealth = startPlayerHealth;

  PlayLevelMusic();

  // Added to the camera's own size rather than replacing it: a size of 5 with an addition of 1
  // gives 6.
  if (addOriginalOrtho != 0 && GameManager::Instance && GameManager::Instance->followCamera)
    GameManager::Instance->followCamera->orthographicSize += addOriginalOrtho;

  if (mapBounds) {
    levelBottomY = mapBounds->transform().position().y - kFallMargin;
    ShadePits(*mapBounds);
  } else {
    log().Error(gameObject().name() + ": the level has no bounds; nothing counts as a fall");
    // No height is below the lowest float, so the fall test in Update stays false.
    levelBottomY = std::numeric_limits<float>::lowest();
  }
}

void LevelManager::AssignRespawnListeners() {
  for (IPlayerRespawnListener* listener : engine().FindObjectsOfType<IPlayerRespawnListener>()) {
    auto* component = dynamic_cast<engine::Component*>(listener);
    // Listeners that are not components have no position to compare, and disabled ones are left
    // out.
    if (!component || !component->enabled()) continue;
    const float x = component->transform().position().x;
    // Searching from the right finds the nearest check point at or before the listener. With check
    // points at 0, 50 and 100, a listener at 70 goes to the one at 50; a listener at -5 is
    // assigned to none.
    for (auto it = checkPoints.rbegin(); it != checkPoints.rend(); ++it) {
      CheckPoint* c = it->Get();
      if (c && c->transform().position().x <= x) {
        c->AssignObjectToCheckPoint(*listener);
        break;
      }
    }
  }
}

void LevelManager::PlayLevelMusic() {
  double volume = kQuietWorldMusic;
  // The boss flag is tested first, so the world number has no say in a boss level's music.
  if (isBossLevel) {
    levelBgSoundName = "BossBg1";
  } else {
    switch (worldScene) {
      case 1:
        levelBgSoundName = "WorldBg1";
        break;
      case 2:
        levelBgSoundName = "WorldBg2";
        break;
      case 3:
        levelBgSoundName = "WorldBg3", volume = kLoudWorldMusic;
        break;
      case 4:
        levelBgSoundName = "WorldBg4", volume = kLoudWorldMusic;
        break;
      case 5:
        levelBgSoundName = "WorldBg5", volume = kLoudWorldMusic;
        break;
      default:
        break;  // the name set in the level stands
    }
  }
  PlayMusic(engine(), levelBgSoundName, volume);
}

void LevelManager::Update() {
  GamePlayer* player = ThePlayer();
  if (!player) return;
  const engine::Vec3 p = player->transform().position();

  if (player->isPlaying && p.y < levelBottomY) {
    // The fall costs a health point first; with health left past the first check point the
    // player comes back there, otherwise the fall kills.
    if (player->DeductionHealth() && canRevive && currentCheckPointIndex > 0 &&
        GameManager::Instance)
      GameManager::Instance->GotoCheckPoint();
    else
      KillPlayer();
  }

  if (disableMoveBack && leftBorder) {
    engine::Transform& border = leftBorder->transform();
    const engine::Vec3 b = border.position();
    // Read again, because the fall handling above may have moved the player since p was taken.
    const engine::Vec3 now = player->transform().position();
    // The border only ever moves right here. If the distance were 10 and the border stood at 0, a
    // player at 12 would pull it to 2, and walking back to 8 would leave it there.
    if (now.x > b.x + kLeftBorderDistance)
      border.SetPosition({now.x - kLeftBorderDistance, b.y, 0});
  }

  // At most one check point is passed in a frame; a player who is beyond several takes them in the
  // following frames, in order.
  const int next = currentCheckPointIndex + 1;
  if (currentCheckPointIndex >= 0 && next < static_cast<int>(checkPoints.size())) {
    CheckPoint* c = checkPoints[next].Get();
    if (c && c->transform().position().x < player->transform().position().x) {
      currentCheckPointIndex = next;
      c->Light(true);
      // The time left on arrival is what GotoCheckPoint gives back, so repeated returns to this
      // check point start with the same time.
      saveTimerCheckPoint = currentTimer;
      if (GameManager::Instance) GameManager::Instance->SaveCheckPoint();
    }
  }
}

void LevelManager::StartGame() {
  if (GameManager::Instance) GameManager::Instance->isPauseGame = false;
  StartTimer();
}

void LevelManager::StartTimer() {
  // One timer at a time: a new start (a return to a check point) replaces the running one.
  if (timer_) StopCoroutine(timer_);
  timer_ = StartCoroutine(LevelTimer());
}

// Counts whole seconds. A pause skips the count but keeps the loop alive, whereas leaving the
// Playing state or losing the player ends it, and only another StartTimer sets it going again.
engine::Routine LevelManager::LevelTimer() {
  for (;;) {
    co_await engine::WaitForSeconds(1);
    GameManager* gm = GameManager::Instance;
    GamePlayer* player = ThePlayer();
    if (!gm || gm->gameState != GameState::Playing || !player || !player->isPlaying) break;
    if (!gm->isPauseGame) {
      currentTimer -= 1;
      // Tested for equality so that the warning sounds once on the way down: with a limit of 30 it
      // sounds on the step from 31 to 30, not on each second after it.
      if (currentTimer == alarmTimeLess) {
        PlaySoundFx(engine(), "TimeRemaining", 1);
      } else if (currentTimer <= 0) {
        PlaySoundFx(engine(), "GameOver", 1);
        KillPlayer();
      }
    }
    if (currentTimer < 1) break;
  }
  // Cleared so that the next StartTimer does not stop a coroutine that has already ended.
  timer_ = 0;
}

void LevelManager::KillPlayer() {
  GamePlayer* player = ThePlayer();
  // A player already out of play is left alone, so no further kill or dialog is scheduled for him.
  if (!player || !player->isPlaying) return;
  player->Kill();
  // Whether to revive is decided when the delay ends, not at the moment of death. A level that
  // allows no revival, or a player who got no further than the first check point, goes to game
  // over instead.
  Invoke(kDialogDelay, [this] {
    BaseScene* scene = engine().FindObjectOfType<BaseScene>();
    if (!scene) return;
    if (canRevive && currentCheckPointIndex > 0)
      scene->OpenDialog<BaseDialog>(kReviveDialog, {}, true, BaseScene::kDialogBackdrop);
    else if (GameManager::Instance)
      GameManager::Instance->GameOver();
  });
}

void LevelManager::GotoCheckPoint() {
  if (currentCheckPointIndex < 0) {
    log().Error(gameObject().name() + ": no check point to go back to");
    return;
  }
  CheckPoint* current = checkPoints[currentCheckPointIndex].Get();
  if (!current) return;
  const float x = current->transform().position().x;
  // Spawned items from the check point onwards are switched off before the stretch is played
  // again: with the check point at 50, one at 60 goes and one at 40 stays.
  for (engine::Component* item : NamedComponents::FindAll(engine(), "SpawnItem"))
    if (item->transform().position().x >= x) item->gameObject().SetActive(false);

  // Only ever lowers the value: 3 becomes 2, while 1 stays 1.
  startPlayerHealth = std::min(startPlayerHealth, kCheckPointStartHealthMax);
  GamePlayer* player = ThePlayer();
  if (player) {
    current->SpawnPlayer(*player);
    // The safe time is given past the first check point only; a return to the level's start goes
    // without it.
    if (currentCheckPointIndex > 0) player->SetSafeTime(kCheckPointSafeTime);
  }
  currentTimer = saveTimerCheckPoint;
  StartTimer();
}

void LevelManager::ShadePits(const engine::GameObject& bounds) {
  const auto* box = bounds.GetComponent<engine::BoxCollider2D>();
  if (!box) return;
  const engine::Vec3 p = bounds.transform().position();
  const engine::Vec3 scale = bounds.transform().lossyScale();
  // The size takes the scale without its sign, so a mirrored object still has a positive size,
  // while the offset below keeps the sign and flips with it. At a scale of -2, a width of 10
  // becomes 20 and an offset of 3 becomes -6.
  const engine::Vec2 size{box->size().x * std::abs(scale.x), box->size().y * std::abs(scale.y)};
  const engine::Vec2 centre{p.x + box->offset().x * scale.x, p.y + box->offset().y * scale.y};
  engine::GameObject& pits = engine().CreateGameObject("Pits", &transform());
  // The shade's rectangle is in world coordinates, so its object is put at the world origin
  // wherever its parent stands.
  pits.transform().SetPosition({0, 0, 0});
  auto& shade = pits.AddComponent<PitShade>();
  // Turns the centre into the corner with the smallest x and y: a centre at x = 5 with a width of
  // 10 starts at 0.
  shade.bounds = engine::Rect{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
  const WorldLooks::Look& look = WorldLooks::Of(worldScene);
  shade.water = look.pitDepth;
  shade.surface = look.pitSurface;
}

// The share of the way from the first check point to the finish flag, held between 0 and 1: 30
// units into a distance of 120 gives 0.25.
float LevelManager::GetGameProgesss() const {
  // The distance is measured at the delayed spawn; while it is 0 the answer is 0, which also keeps
  // the division below from dividing by zero.
  if (levelTotalDistance == 0 || checkPoints.empty() || !checkPoints.front()) return 0;
  const GamePlayer* player = ThePlayer();
  if (!player) return 0;
  const float d = player->transform().position().x - checkPoints.front()->transform().position().x;
  if (d <= 0) return 0;
  if (d < levelTotalDistance) return d / levelTotalDistance;
  return 1;
}

void LevelManager::OnDestroy() {
  // If another level's manager has already taken over Instance, destroying this one must not clear
  // it.
  if (Instance == this) Instance = nullptr;
}

void LevelManager::RegisterType(engine::TypeRegistry& types) {
  types.Register<LevelManager>("LevelManager")
      .Field("leftBorder", &LevelManager::leftBorder)
      .Field("mapBounds", &LevelManager::mapBounds)
      .Field("totalTimer", &LevelManager::totalTimer)
      .Field("alarmTimeLess", &LevelManager::alarmTimeLess)
      .Field("addOriginalOrtho", &LevelManager::addOriginalOrtho)
      .Field("disableMoveBack", &LevelManager::disableMoveBack)
      .Field("startPlayerHealth", &LevelManager::startPlayerHealth)
      .Field("levelStartHealth", &LevelManager::levelStartHealth)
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
}

void LevelManager::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<LevelManager>();
}

}  // namespace game
