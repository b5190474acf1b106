#include "game/hud/game_menu_manager_template.hpp"

#include <array>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/hud/game_menu_manager.hpp"
#include "game/hud/panel_exit_motion.hpp"
#include "game/screens/start_game_mask.hpp"
#include "game/utils/interface_pieces.hpp"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

// The banner rises off the top of the screen as it fades.
constexpr float kBannerY = 140;
constexpr Vec2 kBannerExit{0, 320};
constexpr engine::Color kDim{0, 0, 0, 0.7f};
constexpr engine::Color kClear{0, 0, 0, 0};
// Where the HUD's jump and fire buttons sit (from the bottom right corner): the pages that
// teach them put their own button over them.
constexpr Vec2 kJumpAt{-110, 110};
constexpr Vec2 kFireAt{-280, 80};

// The start panel's animator: idle until "play", then one play of the exit.
std::shared_ptr<const engine::AnimatorController> StartPanelController(engine::Engine& engine,
                                                                       float exitSeconds) {
  const nlohmann::json data = {
      {"parameters",
       nlohmann::json::array({{{"name", GameMenuManager::kPlayTrigger}, {"type", "trigger"}}})},
      {"defaultState", "idle"},
      {"states",
       nlohmann::json::array(
           {{{"name", "idle"},
             {"length", 1},
             {"loop", true},
             {"transitions",
              nlohmann::json::array(
                  {{{"to", GameMenuManager::kPlayTrigger},
                    {"conditions",
                     nlohmann::json::array({{{"parameter", GameMenuManager::kPlayTrigger}}})}}})}},
            {{"name", GameMenuManager::kPlayTrigger}, {"length", exitSeconds}, {"loop", false}}})}};
  std::string error;
  auto parsed = engine::AnimatorController::Parse(data, error);
  if (!parsed) {
    engine.log().Error("start panel animation: " + error);
    return nullptr;
  }
  return std::make_shared<const engine::AnimatorController>(std::move(*parsed));
}

// The handlers reach the menu through its Instance: the menu's object is made after the
// pieces it is wired to.
void CallMenu(void (GameMenuManager::*handler)()) {
  if (GameMenuManager* menu = GameMenuManager::Instance) (menu->*handler)();
}

GameObject& StartPanel(engine::Engine& engine, InterfacePieces& ui, GameObject& root) {
  GameObject& panel = ui.Stretched("StartGamePanel", root);
  // The whole screen is the tap that starts play at once.
  auto& tapArea = panel.AddComponent<engine::Image>();
  tapArea.color = kClear;
  auto& tap = panel.AddComponent<engine::Button>();
  tap.onClick.AddListener([] { CallMenu(&GameMenuManager::ClickToPlay); });
  panel.AddComponent<engine::CanvasGroup>();
  auto& animator = panel.AddComponent<engine::Animator>();
  animator.SetController(StartPanelController(engine, GameMenuManager::kStartGameAnimationTime));

  engine::Image& banner =
      ui.Picture("Banner", panel, "Art/UiMenu#ui_menu/start_banner", {760, 150}, {0, kBannerY});
  banner.raycastTarget = false;
  auto& mask = banner.gameObject().AddComponent<StartGameMask>();
  mask.levelName = &ui.Caption("Title", banner.gameObject(), "", 52, {640, 90}, {0, 8});
  engine::Text& tapHint = ui.Caption("TapToPlay", panel, "Tap to play", 30, {600, 60}, {0, -200});
  tapHint.raycastTarget = false;

  auto& motion = panel.AddComponent<PanelExitMotion>();
  motion.animator = &animator;
  motion.target = &engine::RectTransform::Of(banner.gameObject());
  motion.exitState = GameMenuManager::kPlayTrigger;
  motion.offset = kBannerExit;
  return panel;
}

// A tutorial page: its picture and the button that closes it (and does what it teaches).
struct PageLook {
  UserGuideType type;
  const char* name;
  const char* art;
  // The button: the HUD control it stands for, or the picture itself for a passive page.
  const char* control;
  Vec2 controlAt;
};
constexpr std::array<PageLook, 6> kPages{{
    {UserGuideType::Jump, "JumpUserGuide", "guide_Jump", "ctl_jump", kJumpAt},
    {UserGuideType::Attack, "AttackUserGuide", "guide_Attack", "ctl_fire", kFireAt},
    {UserGuideType::Monster, "MonsterUserGuide", "guide_Monster", nullptr, {}},
    {UserGuideType::Trap, "TrapUserGuide", "guide_Trap", nullptr, {}},
    {UserGuideType::Platform, "PlatformUserGuide", "guide_Platform", nullptr, {}},
    {UserGuideType::DoubleJump, "DoubleJumpUserGuide", "guide_DoubleJump", "ctl_jump", kJumpAt},
}};

GameObject& GuidePage(InterfacePieces& ui, GameObject& overlay, const PageLook& look) {
  GameObject& page = ui.Stretched(look.name, overlay);
  const auto press = [] { CallMenu(&GameMenuManager::UserGuideButtonPress); };
  const std::string art = std::string("Art/UiMenu#ui_menu/") + look.art;
  if (!look.control) {
    // A passive page: tapping the picture (or anywhere, through the overlay) closes it.
    ui.PictureButton("Picture", page, art, {360, 240}, {0, 60}).onClick.AddListener(press);
    ui.Caption("Hint", page, "Tap to continue", 28, {600, 50}, {0, -110}).raycastTarget = false;
    return page;
  }
  // The double-jump page's picture is its "Bg": it goes after the first jump, leaving the
  // button for the jump in the air.
  const bool doubleJump = look.type == UserGuideType::DoubleJump;
  GameObject& pictureHolder =
      doubleJump ? ui.Stretched(GameMenuManager::kDoubleJumpBg, page) : page;
  ui.Picture("Picture", pictureHolder, art, {360, 240}, {0, 60}).raycastTarget = false;

  engine::Button& button =
      ui.PictureButton("Button", page, std::string("Art/Ui#ui/") + look.control, {150, 150});
  engine::RectTransform& rt = engine::RectTransform::Of(button.gameObject());
  rt.SetAnchors({1, 0}, {1, 0});
  rt.SetAnchoredPosition(look.controlAt);
  button.onClick.AddListener(press);
  // The hand points at the button from its upper left.
  engine::Image& hand =
      ui.Picture("Hand", button.gameObject(), "Art/Ui#ui/guide_hand", {96, 110}, {-70, 80});
  hand.raycastTarget = false;
  return page;
}

}  // namespace

GameObject& BuildGameMenuTemplate(engine::Engine& engine, GameObject& canvas, GameObject& gameUi) {
  // The pieces are laid out on the canvas first, then the menu is made wired to them (its
  // creation sets the panels up).
  InterfacePieces ui(engine);
  GameObject& startPanel = StartPanel(engine, ui, canvas);
  GameObject& overlay = ui.Stretched("UserGuidePanel", canvas);
  auto& dim = overlay.AddComponent<engine::Image>();
  dim.color = kDim;
  overlay.AddComponent<engine::Button>().onClick.AddListener(
      [] { CallMenu(&GameMenuManager::UserGuidePanelPress); });
  std::array<GameObject*, kPages.size()> pages{};
  for (std::size_t i = 0; i < kPages.size(); ++i) pages[i] = &GuidePage(ui, overlay, kPages[i]);

  const engine::Template menuTemplate{"GameMenuManager", [](GameObject& root) {
                                        engine::RectTransform::Of(root).Stretch();
                                        root.AddComponent<GameMenuManager>();
                                      }};
  GameObject& menuObject =
      engine.Instantiate(menuTemplate, &canvas.transform(), [&](GameObject& root) {
        root.SetName("GameMenuManager");
        auto& menu = *root.GetComponent<GameMenuManager>();
        menu.gameUi = &gameUi;
        menu.startGamePanel = &startPanel;
        menu.userGuidePanel = &overlay;
        std::array<engine::Handle<GameObject>*, kPages.size()> fields{
            &menu.jumpUserGuide, &menu.attackUserGuide,   &menu.monsterUserGuide,
            &menu.trapUserGuide, &menu.platformUserGuide, &menu.doubleJumpUserGuide};
        for (std::size_t i = 0; i < kPages.size(); ++i) *fields[i] = pages[i];
      });
  // The menu's own object holds the floating scores: first on the canvas, they rise under the
  // counters and the controls rather than over them.
  menuObject.transform().SetSiblingIndex(0);
  return menuObject;
}

}  // namespace game
