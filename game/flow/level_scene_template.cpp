#include "game/flow/level_scene_template.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/render_module.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_config.hpp"
#include "game/flow/level_scene.hpp"
#include "game/rewards/buy_coins_widget.hpp"
#include "game/rewards/buy_lives_wigdet.hpp"
#include "game/screens/level_button.hpp"
#include "game/screens/select_level_controller.hpp"
#include "game/screens/select_world_controller.hpp"
#include "game/screens/select_world_scroll_view.hpp"
#include "game/utils/interface_pieces.hpp"
#include "game/utils/scene_transition.hpp"
#include "game/utils/sprite_swapper.hpp"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

std::shared_ptr<engine::Sprite> Art(engine::Engine& engine, const std::string& reference) {
  return engine.ModuleOrCreate<engine::RenderModule>().sprites().Find(reference);
}

// A horizontal scroll view of `size` at `at` whose content grows with its children, laid out
// side by side; the answer is the content.
GameObject& HorizontalScrollView(InterfacePieces& ui, const std::string& name, GameObject& parent,
                                 Vec2 size, Vec2 at, engine::ScrollRect*& scroll) {
  GameObject& view = ui.Element(name, parent, size, at);
  view.SetActive(false);
  auto& hit = view.AddComponent<engine::Image>();  // takes the drags
  hit.color = {1, 1, 1, 0};
  GameObject& content = ui.Element("Content", view, {size.x, size.y});
  auto& rt = engine::RectTransform::Of(content);
  rt.anchorMin = rt.anchorMax = {0, 0.5f};
  rt.pivot = {0, 0.5f};
  rt.SetAnchoredPosition({0, 0});
  auto& layout = content.AddComponent<engine::HorizontalLayoutGroup>();
  layout.childAlignment = engine::TextAnchor::MiddleCenter;
  content.AddComponent<engine::ContentSizeFitter>().horizontalFit =
      engine::ContentSizeFitter::FitMode::PreferredSize;
  scroll = &view.AddComponent<engine::ScrollRect>();
  scroll->content = &rt;
  scroll->vertical = false;
  return content;
}

GameObject& Dots(InterfacePieces& ui, GameObject& parent, Vec2 at) {
  GameObject& dots = ui.Element("Dots", parent, {400, 40}, at);
  auto& layout = dots.AddComponent<engine::HorizontalLayoutGroup>();
  layout.spacing = 16;
  layout.childAlignment = engine::TextAnchor::MiddleCenter;
  return dots;
}

void BuildWorldPage(engine::Engine& engine, InterfacePieces& ui, GameObject& page,
                    LevelScene& scene) {
  ui.Caption("Title", page, "Choose a world", 44, {800, 70}, {0, 290});
  engine::ScrollRect* scroll = nullptr;
  GameObject& content =
      HorizontalScrollView(ui, "WorldScrollView", page, {1280, 470}, {0, 10}, scroll);
  content.GetComponent<engine::HorizontalLayoutGroup>()->spacing = 40;
  content.SetActive(false);  // the carousel wakes once its fields are set
  engine::Handle<LevelScene> self(&scene);
  for (int i = 0; i < GameConfig::worldNumber; ++i) {
    GameObject& card = ui.Element("World" + std::to_string(i + 1), content, {300, 380});
    engine::Image& image = ui.Picture(
        "Image", card, "Art/UiMenu#ui_menu/world_card_" + std::to_string(i + 1), {300, 380});
    engine::RectTransform::Of(image.gameObject()).sizeDelta = {300, 380};
    const int world = i + 1;
    image.gameObject().AddComponent<engine::Button>().onClick.AddListener([self, world] {
      if (self) self->OnWorldButtonPressed(world);
    });
    engine::Image& lock = ui.Picture("Lock", card, "Art/Ui#ui/lock", {84, 84}, {0, -40});
    lock.raycastTarget = false;
  }

  GameObject& bar = ui.Element("Scrollbar", page, {1280, 12}, {0, -330});
  GameObject& handle = ui.Element("Handle", bar, {40, 12});
  auto& scrollbar = bar.AddComponent<engine::Scrollbar>();
  scrollbar.handleRect = &engine::RectTransform::Of(handle);
  scrollbar.interactable = false;
  scroll->horizontalScrollbar = &scrollbar;

  GameObject& dots = Dots(ui, page, {0, -255});
  auto& dotsController = dots.AddComponent<SelectWorldController>();
  dotsController.indicatorDotGroup = &dots;
  dotsController.selectDotSprite = Art(engine, "Art/Ui#ui/dot_on");
  dotsController.unSelectDotSprite = Art(engine, "Art/Ui#ui/dot_off");

  auto& carousel = content.AddComponent<SelectWorldScrollView>();
  carousel.selectWorldController = &dotsController;
  carousel.scrollbar = &scrollbar;
  content.SetActive(true);
  scroll->gameObject().SetActive(true);
}

void BuildLevelPage(engine::Engine& engine, InterfacePieces& ui, GameObject& page,
                    LevelScene& scene) {
  ui.Caption("Title", page, "Choose a level", 44, {800, 70}, {0, 290});
  engine::ScrollRect* scroll = nullptr;
  GameObject& content =
      HorizontalScrollView(ui, "LevelScrollView", page, {1100, 480}, {0, 0}, scroll);
  scroll->inertia = false;
  GameObject& view = scroll->gameObject();
  view.AddComponent<engine::RectMask2D>();
  auto& grid = view.AddComponent<SelectLevelController>();
  grid.pageContent = &engine::RectTransform::Of(content);
  grid.levelButtonTemplate = {LevelButton::kPath};
  grid.selectDotSprite = Art(engine, "Art/Ui#ui/dot_on");
  grid.unSelectDotSprite = Art(engine, "Art/Ui#ui/dot_off");
  grid.indicatorDotGroup = &Dots(ui, page, {0, -270});
  engine::Handle<SelectLevelController> g(&grid);
  engine::Button& pre =
      ui.PictureButton("PreButton", page, "Art/Ui#ui/btn_prev", {100, 100}, {-592, 0});
  pre.onClick.AddListener([g] {
    if (g) g->PreButtonPressed();
  });
  engine::Button& next =
      ui.PictureButton("NextButton", page, "Art/Ui#ui/btn_next_page", {100, 100}, {592, 0});
  next.onClick.AddListener([g] {
    if (g) g->NextButtonPressed();
  });
  grid.preBtn = &pre.gameObject();
  grid.nextBtn = &next.gameObject();
  view.SetActive(true);

  engine::Handle<LevelScene> self(&scene);
  engine::Button& back =
      ui.PictureButton("BackButton", page, "Art/Ui#ui/btn_home", {100, 100}, {-570, 280});
  back.onClick.AddListener([self] {
    if (self) self->OnBackButtonPress();
  });
}

// The world page's frame: the way back home, the lives and coin counters, the settings.
void BuildWorldPageFrame(InterfacePieces& ui, GameObject& widgets, LevelScene& scene) {
  engine::Handle<LevelScene> self(&scene);
  ui.PictureButton("HomeButton", widgets, "Art/Ui#ui/btn_home", {100, 100}, {-570, 280})
      .onClick.AddListener([self] {
        if (self) self->OnBackButtonPress();
      });
  BuyLivesWigdet::Build(widgets,
                        {-BuyCoinsWidget::kLevelMapPlace.x, BuyCoinsWidget::kLevelMapPlace.y});
  BuyCoinsWidget::Build(widgets, BuyCoinsWidget::kLevelMapPlace);
  ui.PictureButton("SettingsButton", widgets, "Art/Ui#ui/btn_settings", {100, 100}, {570, 280})
      .onClick.AddListener([self] {
        if (self) self->OnSettingsButtonPressed();
      });
}

}  // namespace

void BuildLevelSceneTemplate(engine::Engine& engine) {
  InterfacePieces ui(engine);
  engine::GameObject& canvas = ui.Canvas(LevelButton::kLevelSceneObject);
  engine::GameObject& content = ui.Stretched("Content", canvas);
  auto& scene = canvas.AddComponent<LevelScene>();
  scene.contentPanel = &content;

  GameObject& world = ui.Stretched("WorldPanel", content);
  BuildWorldPage(engine, ui, world, scene);
  scene.worldPanel = &world;

  // Room for the daily features, the lives and coin counters and the settings button.
  GameObject& widgets = ui.Stretched("WidgetPanel", content);
  engine::Image& video =
      ui.Picture("DailyVideoWidget", widgets, "Art/Ui#ui/widget_video", {110, 110}, {560, 180});
  video.gameObject().SetActive(false);
  scene.widgetPanel = &widgets;
  scene.dailyAwardVideoWidget = &video.gameObject();
  BuildWorldPageFrame(ui, widgets, scene);

  GameObject& level = ui.Stretched("LevelPanel", content);
  BuildLevelPage(engine, ui, level, scene);
  scene.levelPanel = &level;
}

}  // namespace game
