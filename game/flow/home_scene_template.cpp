/*
 * Builds the start scene in code: first the long-lived manager objects, then a canvas that carries
 * both the HomeScene controller and its SceneTransition. The loading bar and the play button share
 * one place on the screen, and the controller shows one or the other through the handles filled in
 * here.
 */
#include "game/flow/home_scene_template.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/content/bridge_object.hpp"
#include "game/content/game_manager_object.hpp"
#include "game/content/sounds_manager_object.hpp"
#include "game/flow/home_scene.hpp"
#include "game/utils/interface_pieces.hpp"
#include "game/utils/scene_transition.hpp"

namespace game {

namespace {
constexpr engine::Vec2 kPlayButtonSize{300, 110};
}  // namespace

void BuildHomeSceneTemplate(engine::Engine& engine) {
  // HomeScene::Start reads the GameManager and VelzoGame instances, so these objects are made
  // before the screen that uses them.
  BuildGameManagerObject(engine);
  BuildSoundsManagerObject(engine);
  BuildBridgeObject(engine);

  InterfacePieces ui(engine);
  engine::GameObject& canvas = ui.Canvas("HomeScene");
  // Sits on the same object as HomeScene, which looks it up with GetComponent when play is
  // pressed.
  auto& transition = canvas.AddComponent<SceneTransition>();
  transition.scene = "Level";
  engine::GameObject& content = ui.Stretched("Content", canvas);
  auto& home = canvas.AddComponent<HomeScene>();
  home.contentPanel = &content;

  ui.Picture("Logo", content, "Art/UiMenu#ui_menu/logo", {700, 220}, {0, 150});

  engine::Image& bar =
      ui.Picture("LoadingBar", content, "Art/Ui#ui/loading_bg", {620, 44}, {0, -170});
  engine::Image& fill =
      ui.Picture("Fill", bar.gameObject(), "Art/Ui#ui/progress_handle", {600, 28});
  fill.sprite = nullptr;  // a plain bar of colour inside the frame
  // Leaves a margin of 10 at each side and 8 above and below: a 620 by 44 frame gives a 600 by 28
  // fill.
  engine::RectTransform::Of(fill.gameObject()).sizeDelta = {bar.rectTransform().sizeDelta.x - 20,
                                                            bar.rectTransform().sizeDelta.y - 16};
  fill.color = engine::Color{0.98f, 0.78f, 0.2f, 1};
  fill.type = engine::Image::Type::Filled;
  fill.fillAmount = 0;
  ui.Caption("Loading", bar.gameObject(), "Loading...", 26, {400, 40}, {0, 48});
  home.loadingBar = &bar.gameObject();
  home.loadingProgress = &fill;

  // A plain green button under its word: the big play button's own arrow showed through the
  // word and looked like a mouse pointer frozen on it.
  engine::Button& play =
      ui.PictureButton("PlayButton", content, "Art/Ui#ui/btn_long_green", {300, 120}, {0, -170});
  engine::RectTransform::Of(play.gameObject()).sizeDelta = kPlayButtonSize;
  ui.Caption("Label", play.gameObject(), "PLAY", 48, {280, 100});
  // The listener holds a handle and tests it, so a click after the controller is gone does
  // nothing.
  engine::Handle<HomeScene> self(&home);
  play.onClick.AddListener([self] {
    if (self) self->OnPlayButtonPressed();
  });
  home.playBtn = &play.gameObject();
  // Hidden until HomeScene::Preload has finished and shows it.
  play.gameObject().SetActive(false);
}

}  // namespace game
