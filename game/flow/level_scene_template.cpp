/*
 * Builds the level map's object tree in code: a canvas carrying the LevelScene, and under its
 * content panel a world page, a frame of widgets and a level page. The scene component is created
 * before the pages, because their buttons capture a handle to it, and its panel fields are filled
 * as the pages are made. Scroll views are built inactive and switched on once the components that
 * drive them have their fields. Button callbacks test their handle before each call.
 */
#include "game/flow/level_scene_template.hpp"

#include <array>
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
#include "game/rewards/daily_widgets_template.hpp"
#include "game/screens/level_button.hpp"
#include "game/screens/level_page_look.hpp"
#include "game/screens/select_level_controller.hpp"
#include "game/screens/select_world_controller.hpp"
#include "game/screens/select_world_scroll_view.hpp"
#include "game/screens/world_card_progress.hpp"
#include "game/screens/world_looks.hpp"
#include "game/utils/interface_pieces.hpp"
#include "game/utils/scene_transition.hpp"
#include "game/utils/sprite_swapper.hpp"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

// Creates the render module if there is none yet. The sprite can be null, which is why
// BuildLevelPage tests it before reading its size.
std::shared_ptr<engine::Sprite> Art(engine::Engine& engine, const std::string& reference) {
  return engine.ModuleOrCreate<engine::RenderModule>().sprites().Find(reference);
}

// A horizontal scroll view of `size` at `at` whose content grows with its children, laid out
// side by side; the answer is the content.
GameObject& HorizontalScrollView(InterfacePieces& ui, const std::string& name, GameObject& parent,
                                 Vec2 size, Vec2 at, engine::ScrollRect*& scroll) {
  GameObject& view = ui.Element(name, parent, size, at);
  // The view is handed back inactive; the caller adds its own components, sets their fields and
  // then activates it through `scroll`.
  view.SetActive(false);
  auto& hit = view.AddComponent<engine::Image>();  // takes the drags
  // Alpha 0 hides the image, yet it still receives pointer hits over the whole view.
  hit.color = {1, 1, 1, 0};
  GameObject& content = ui.Element("Content", view, {size.x, size.y});
  auto& rt = engine::RectTransform::Of(content);
  // Anchors and pivot sit at the middle of the left edge, so the content grows to the right as the
  // fitter widens it and its first child stays at the view's start.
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
  // The row starts empty. Each page's controller receives it as its indicatorDotGroup, along with
  // the sprites for a selected and an unselected dot.
  GameObject& dots = ui.Element("Dots", parent, {400, 40}, at);
  auto& layout = dots.AddComponent<engine::HorizontalLayoutGroup>();
  layout.spacing = 16;
  layout.childAlignment = engine::TextAnchor::MiddleCenter;
  return dots;
}

// A world card's size on the world page.
constexpr Vec2 kCardSize{300, 380};
// Where a locked world card's padlock sits on it.
constexpr Vec2 kCardLockAt{96, 92};

// The row along the bottom of a world card: levels won and stars gathered in that world.
void BuildCardProgress(InterfacePieces& ui, GameObject& card, int world) {
  // Measured from the card's centre: -380 / 2 + 36 = -154, so the 44-high row spans -176 to -132
  // and ends 14 above the card's lower edge at -190.
  GameObject& row = ui.Element("Progress", card, {280, 44}, {0, -kCardSize.y / 2 + 36});
  engine::Image& flag = ui.Sized("LevelsIcon", row, "Art/Ui#ui/level_open", {34, 34}, {-118, 0});
  // The row lies over the card's picture, which is the button. Its icons and texts let pointer
  // hits through so that a press here still opens the world.
  flag.raycastTarget = false;
  engine::Text& levels = ui.Caption("Levels", row, "", 24, {96, 40}, {-56, 0});
  engine::Image& star = ui.Sized("StarsIcon", row, "Art/Ui#ui/star_small_on", {36, 36}, {22, 0});
  star.raycastTarget = false;
  engine::Text& stars = ui.Caption("Stars", row, "", 24, {96, 40}, {86, 0});
  levels.raycastTarget = stars.raycastTarget = false;
  auto& progress = row.AddComponent<WorldCardProgress>();
  progress.world = world;
  progress.levelsText = &levels;
  progress.starsText = &stars;
  // Runs after the world and both texts are set, since the captions were created empty.
  progress.Refresh();
}

void BuildWorldPage(engine::Engine& engine, InterfacePieces& ui, GameObject& page,
                    LevelScene& scene) {
  ui.Caption("Title", page, "Choose a world", 44, {800, 70}, {0, 290});
  engine::ScrollRect* scroll = nullptr;
  GameObject& content =
      HorizontalScrollView(ui, "WorldScrollView", page, {1280, 470}, {0, 10}, scroll);
  // With cards 300 wide, neighbouring cards start 340 apart.
  content.GetComponent<engine::HorizontalLayoutGroup>()->spacing = 40;
  content.SetActive(false);  // the carousel wakes once its fields are set
  engine::Handle<LevelScene> self(&scene);
  for (int i = 0; i < GameConfig::worldNumber; ++i) {
    // Worlds count from 1 while the loop counts from 0. The callback captures this number by
    // value, so each card keeps its own.
    const int world = i + 1;
    GameObject& card = ui.Element("World" + std::to_string(world), content, kCardSize);
    // The child must be called "Image" and carry the button: LevelScene::ChosenWorldCard finds it
    // by that name to place the keyboard focus.
    engine::Image& image = ui.Picture("Image", card, WorldLooks::CardSprite(world), kCardSize);
    engine::RectTransform::Of(image.gameObject()).sizeDelta = kCardSize;
    image.gameObject().AddComponent<engine::Button>().onClick.AddListener([self, world] {
      if (self) self->OnWorldButtonPressed(world);
    });
    // A world past the end of the looks table gets a "Coming soon" caption in place of its name
    // and progress. If the table held 5 looks and worldNumber were 6, that would be card 6.
    if (world <= static_cast<int>(WorldLooks::All().size())) {
      ui.Caption("Name", card, std::string(WorldLooks::Of(world).name), 24, {290, 44},
                 {0, kCardSize.y / 2 - 40})
          .raycastTarget = false;
      BuildCardProgress(ui, card, world);
    } else {
      ui.Caption("ComingSoon", card, "Coming soon", 32, {280, 50}, {0, -kCardSize.y / 2 + 44})
          .raycastTarget = false;
    }
    // In the card's upper right corner, under its name: off the hero's face and the progress row.
    engine::Image& lock = ui.Picture("Lock", card, "Art/Ui#ui/lock", {84, 84}, kCardLockAt);
    // Keeps the padlock from swallowing presses meant for the card under it.
    lock.raycastTarget = false;
  }

  GameObject& bar = ui.Element("Scrollbar", page, {1280, 12}, {0, -330});
  GameObject& handle = ui.Element("Handle", bar, {40, 12});
  auto& scrollbar = bar.AddComponent<engine::Scrollbar>();
  scrollbar.handleRect = &engine::RectTransform::Of(handle);
  // The bar shows the scroll position but cannot be dragged. The scroll view and the carousel
  // share it.
  scrollbar.interactable = false;
  scroll->horizontalScrollbar = &scrollbar;

  GameObject& dots = Dots(ui, page, {0, -255});
  auto& dotsController = dots.AddComponent<SelectWorldController>();
  dotsController.indicatorDotGroup = &dots;
  dotsController.selectDotSprite = Art(engine, "Art/Ui#ui/dot_on");
  dotsController.unSelectDotSprite = Art(engine, "Art/Ui#ui/dot_off");

  // Added while the content is inactive, and last, because it needs the dots controller and the
  // scrollbar made above.
  auto& carousel = content.AddComponent<SelectWorldScrollView>();
  carousel.selectWorldController = &dotsController;
  carousel.scrollbar = &scrollbar;
  content.SetActive(true);
  scroll->gameObject().SetActive(true);
}

void BuildLevelPage(engine::Engine& engine, InterfacePieces& ui, GameObject& page,
                    LevelScene& scene) {
  // The chosen world's sky and hills behind the page, in place of the menus' own.
  GameObject& backdrop = ui.Stretched("WorldBackdrop", page);
  auto& look = backdrop.AddComponent<LevelPageLook>();
  engine::Image& sky = backdrop.AddComponent<engine::Image>();
  // World 1's art is the starting look. The sky, both hill layers and the world name are handed to
  // `look`.
  sky.sprite = Art(engine, WorldLooks::LayerSprite(WorldLooks::Of(1).background, "Sky"));
  sky.raycastTarget = false;
  look.sky = &sky;
  // Both arrays share one index: "Far" fills look.far and "Mid" fills look.mid. The order is also
  // the drawing order, so the middle hills cover the far ones.
  const std::array<engine::Handle<engine::Image>*, 2> hills{&look.far, &look.mid};
  const std::array<const char*, 2> layers{"Far", "Mid"};
  for (std::size_t k = 0; k < layers.size(); ++k) {
    auto art = Art(engine, WorldLooks::LayerSprite(WorldLooks::Of(1).background, layers[k]));
    // The width is 1280 * 1.6 = 2048, which reaches 384 past each side of a 1280-wide page. The
    // height is the art's own, or 0 without art.
    GameObject& o = ui.Element(layers[k], backdrop, {1280 * 1.6f, art ? art->pixelSize().y : 0});
    auto& rt = engine::RectTransform::Of(o);
    // Pinned to the bottom centre, so hills of different heights all stand on the page's lower
    // edge.
    rt.anchorMin = rt.anchorMax = {0.5f, 0};
    rt.pivot = {0.5f, 0};
    rt.SetAnchoredPosition({0, 0});
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = art;
    image.raycastTarget = false;
    *hills[k] = &image;
  }

  ui.Caption("Title", page, "Choose a level", 44, {800, 70}, {0, 290});
  look.worldName = &ui.Caption("WorldName", page, "", 30, {800, 50}, {0, 238});
  engine::ScrollRect* scroll = nullptr;
  GameObject& content =
      HorizontalScrollView(ui, "LevelScrollView", page, {1100, 480}, {0, 0}, scroll);
  // Without inertia the content does not glide on after a drag ends.
  scroll->inertia = false;
  GameObject& view = scroll->gameObject();
  // Clips the level tiles that lie outside the 1100 x 480 view.
  view.AddComponent<engine::RectMask2D>();
  // Sits on the view itself because LevelScene::ShowLevelPage looks first for this component on
  // the panel's child named "LevelScrollView".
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
  // Waits until the grid has its content, dots and both arrow buttons.
  view.SetActive(true);

  engine::Handle<LevelScene> self(&scene);
  // Carries the home picture, but while the level page shows OnBackButtonPress leads to the world
  // page.
  engine::Button& back =
      ui.PictureButton("BackButton", page, "Art/Ui#ui/btn_home", {100, 100}, {-570, 280});
  back.onClick.AddListener([self] {
    if (self) self->OnBackButtonPress();
  });
}

// The world page's frame: the way back home, the lives and coin counters, the settings.
void BuildWorldPageFrame(InterfacePieces& ui, GameObject& widgets, LevelScene& scene) {
  engine::Handle<LevelScene> self(&scene);
  // Same callback as the level page's button; here the level panel is hidden, so it leaves for the
  // home screen.
  ui.PictureButton("HomeButton", widgets, "Art/Ui#ui/btn_home", {100, 100}, {-570, 280})
      .onClick.AddListener([self] {
        if (self) self->OnBackButtonPress();
      });
  // Mirrors the coin counter across the centre: the same height with x negated.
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
  // Taking the name from LevelButton's constant keeps the canvas and the level buttons on one
  // name.
  engine::GameObject& canvas = ui.Canvas(LevelButton::kLevelSceneObject);
  engine::GameObject& content = ui.Stretched("Content", canvas);
  auto& scene = canvas.AddComponent<LevelScene>();
  scene.contentPanel = &content;

  GameObject& world = ui.Stretched("WorldPanel", content);
  BuildWorldPage(engine, ui, world, scene);
  scene.worldPanel = &world;

  // Room for the daily features, the lives and coin counters and the settings button.
  GameObject& widgets = ui.Stretched("WidgetPanel", content);
  scene.widgetPanel = &widgets;
  // LevelScene::Update switches this widget on once a video is ready and the player has come far
  // enough.
  scene.dailyAwardVideoWidget = BuildDailyWidgetsTemplate(widgets);
  BuildWorldPageFrame(ui, widgets, scene);

  // Made last, so it draws over the world page and the widgets. LevelScene::Start then decides
  // which of the pages stays visible.
  GameObject& level = ui.Stretched("LevelPanel", content);
  BuildLevelPage(engine, ui, level, scene);
  scene.levelPanel = &level;
}

}  // namespace game
