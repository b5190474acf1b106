#include "game/flow/game_scene_template.hpp"

#include <array>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/platform/platform_services.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/follow_camera.hpp"
#include "engine/render/follow_camera_driver.hpp"
#include "engine/render/render_module.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/resource_root.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/flow/game_scene.hpp"
#include "game/hud/game_menu_manager_template.hpp"
#include "game/hud/game_ui_template.hpp"
#include "game/screens/game_background_controller.hpp"
#include "game/screens/image_scrolling.hpp"
#include "game/screens/result_panels_template.hpp"
#include "game/screens/world_looks.hpp"
#include "game/utils/scene_transition.hpp"

namespace game {

namespace {

// The player's template, made by the player's content.
constexpr const char* kPlayerTemplate = "Player";
// The camera's normal size (half the visible height, in world units).
constexpr float kOrthographicSize = 5;
// The follow camera's framing. The player stands a little below the middle, so the ground he
// runs on and the pits ahead sit above the touch controls along the bottom (they reach about a
// quarter of the way up); a tenth of the width more is shown ahead of him than behind.
constexpr float kFramingX = 0.5f;
constexpr float kFramingY = 0.38f;
constexpr float kCameraWindowWidth = 0.06f;  // the player runs this far before the view moves
constexpr float kCameraWindowHeight = 0.1f;  // dropping this far below his ground: followed
constexpr float kLookAhead = 0.1f;
constexpr float kCameraXDamping = 0.35f;
constexpr float kCameraYDamping = 0.5f;

// One picture of a world background, as placed under the main camera. The layers are wide
// pictures that tile left to right; they are scaled to cover the view up to the widest screen
// (21:9) at the largest running zoom (size 7).
// Each layer moves in its own way: the sky stays, the clouds drift on their own, and the hills
// scroll with the camera's travel, the nearer the faster (pictures per unit travelled).
enum class LayerMotion { Still, Drift, Far, Mid, Near };
struct BackgroundLayer {
  const char* name;  // "Sky" makes "Art/Backgrounds/World1Sky"
  float y;           // the picture's bottom edge, from the camera's centre
  float scaleX, scaleY;
  int sortingOrder;
  LayerMotion motion;
};
constexpr std::array<BackgroundLayer, 5> kLayers{{
    {"Sky", -7.5f, 70, 2.7f, -100, LayerMotion::Still},
    {"Clouds", 1.5f, 2.2f, 1.5f, -95, LayerMotion::Drift},
    {"Far", -5.5f, 2.2f, 1.5f, -90, LayerMotion::Far},
    {"Mid", -5.5f, 2.2f, 1.5f, -80, LayerMotion::Mid},
    {"Near", -5.5f, 2.2f, 1.5f, -70, LayerMotion::Near},
}};
// Pictures a second of the drifting clouds, and pictures per world unit of camera travel of the
// far, middle and near hills (a picture spans about 45 units).
constexpr float kCloudDrift = 0.004f;
constexpr float kFarScroll = 0.002f;
constexpr float kMidScroll = 0.005f;
constexpr float kNearScroll = 0.009f;

const engine::ResourceRoot* Resources(engine::Engine& engine) {
  const auto* services = engine.Module<engine::PlatformServices>();
  return services ? services->resources : nullptr;
}

// Whether the art provides any layer of the background `art` ("Boss3").
bool HasBackgroundArt(engine::Engine& engine, const std::string& art) {
  const engine::ResourceRoot* resources = Resources(engine);
  if (!resources) return false;
  for (const BackgroundLayer& layer : kLayers)
    if (resources->FileExists("Art/Backgrounds/" + art + layer.name + ".json")) return true;
  return false;
}

// A background object (World1Bg ... World5Bg, BossWorld1Bg ... BossWorld5Bg) under the camera, with
// a sprite for each layer whose picture the art provides ("Art/Backgrounds/" + art + layer), and
// its parallax.
engine::GameObject& MakeBackground(engine::Engine& engine, engine::Transform& camera,
                                   const std::string& objectName, const std::string& art,
                                   bool active) {
  engine::GameObject& bg = engine.CreateGameObject(objectName, &camera);
  bg.transform().SetLocalPosition({0, 0, 0});
  auto& parallax = bg.AddComponent<GameBackgroundController>();
  const engine::ResourceRoot* resources = Resources(engine);
  auto& sprites = engine.ModuleOrCreate<engine::RenderModule>().sprites();
  for (const BackgroundLayer& layer : kLayers) {
    const std::string picture = art + layer.name;
    const std::string file = "Art/Backgrounds/" + picture + ".json";
    if (!resources || !resources->FileExists(file)) continue;
    auto sprite = sprites.Find("Art/Backgrounds/" + picture + "#" + picture);
    if (!sprite) continue;
    engine::GameObject& o = engine.CreateGameObject(picture, &bg.transform());
    o.transform().SetLocalPosition({0, layer.y, 0});
    o.transform().SetLocalScale({layer.scaleX, layer.scaleY, 1});
    auto& renderer = o.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingOrder = layer.sortingOrder;
    switch (layer.motion) {
      case LayerMotion::Still:
        break;
      case LayerMotion::Drift:
        o.AddComponent<ImageScrolling>().speed = kCloudDrift;
        break;
      case LayerMotion::Far:
        parallax.background = &renderer;
        parallax.speedBackground = kFarScroll;
        break;
      case LayerMotion::Mid:
        parallax.midground = &renderer;
        parallax.speedMidground = kMidScroll;
        break;
      case LayerMotion::Near:
        parallax.foreground = &renderer;
        parallax.speedForeground = kNearScroll;
        break;
    }
  }
  bg.SetActive(active);
  return bg;
}

}  // namespace

void BuildGameSceneTemplate(engine::Engine& engine) {
  // The scene's controller comes first, so that its start (which loads the level) runs before
  // the display and the menus start and look for the level.
  engine::GameObject& controller = engine.CreateGameObject("GameScene");
  auto& scene = controller.AddComponent<GameScene>();
  // Normal levels widen the view while the player runs; a boss level keeps its arena framed.
  scene.inDollyZoomZone = true;
  controller.AddComponent<SceneTransition>().scene = "Level";

  engine::GameObject& camera = engine.CreateGameObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.transform().SetPosition({0, 0, -10});
  camera.AddComponent<engine::Camera>().orthographicSize = kOrthographicSize;
  camera.AddComponent<engine::FollowCameraDriver>();

  // The world backgrounds; the game scene's controller shows the one the level asks for.
  const std::array<engine::Handle<engine::GameObject>*, 5> worlds{
      &scene.World1Bg, &scene.World2Bg, &scene.World3Bg, &scene.World4Bg, &scene.World5Bg};
  for (int world = 1; world <= 5; ++world) {
    const std::string w = std::to_string(world);
    *worlds[static_cast<std::size_t>(world - 1)] =
        &MakeBackground(engine, camera.transform(), "World" + w + "Bg",
                        std::string(WorldLooks::Of(world).background), world == 1);
  }
  // Boss arenas; a world whose art has none leaves its field empty and borrows world 1's.
  const std::array<engine::Handle<engine::GameObject>*, 5> bosses{
      &scene.BossWorld1Bg, &scene.BossWorld2Bg, &scene.BossWorld3Bg, &scene.BossWorld4Bg,
      &scene.BossWorld5Bg};
  for (int world = 1; world <= 5; ++world) {
    const std::string w = std::to_string(world);
    const std::string art(WorldLooks::Of(world).bossBackground);
    if (world != 1 && !HasBackgroundArt(engine, art)) continue;
    *bosses[static_cast<std::size_t>(world - 1)] =
        &MakeBackground(engine, camera.transform(), "BossWorld" + w + "Bg", art, false);
  }

  engine::GameObject& follow = engine.CreateGameObject("FollowCamera");
  auto& followCamera = follow.AddComponent<engine::FollowCamera>();
  followCamera.orthographicSize = kOrthographicSize;
  followCamera.screenX = kFramingX;
  followCamera.screenY = kFramingY;
  followCamera.deadZoneWidth = kCameraWindowWidth;
  followCamera.deadZoneHeight = kCameraWindowHeight;
  followCamera.xDamping = kCameraXDamping;
  followCamera.yDamping = kCameraYDamping;
  followCamera.lookAhead = kLookAhead;
  followCamera.platformSnapping = true;

  if (const engine::Template* player = engine.templates().Find(kPlayerTemplate)) {
    engine.Instantiate(*player, nullptr, [](engine::GameObject& o) { o.SetName("Player"); });
  } else {
    engine.log().Error(std::string("game scene: no player template \"") + kPlayerTemplate + "\"");
  }

  // The screen layer over the level: the heads-up display and the touch controls.
  // Dialogs open on it too, above everything else on it.
  engine::GameObject& canvas = engine.CreateGameObject("Canvas");
  engine::RectTransform::Of(canvas);
  scene.canvas = &canvas.AddComponent<engine::Canvas>();
  engine::GameObject& gameUi = BuildGameUiTemplate(engine, canvas);
  scene.gameUi = &gameUi;
  BuildGameMenuTemplate(engine, canvas, gameUi);
  BuildResultPanelsTemplate(engine, canvas);
}

}  // namespace game
