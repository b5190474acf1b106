/*
 * Builds the whole HUD in code: a root object with the GameUi component, and under it panels,
 * labels and touch controls placed from the screen's corners and edges. In HudPieces, Picture and
 * Label rest on Element, and Control rests on Picture. BuildGameUiTemplate stores the pieces
 * GameUi works on in its handles and connects the controls' events, so a press goes from a
 * HoldButton or Button through a listener to GameUi, a booster button or the scene. Where art is
 * not found, a dim grey box of a given size takes its place and the layout holds.
 */
#include "game/hud/game_ui_template.hpp"

#include <array>
#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/render_module.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/flow/i_game_scene.hpp"
#include "game/hud/game_ui.hpp"
#include "game/hud/hold_button.hpp"
#include "game/hud/in_game_booster_button.hpp"
#include "game/hud/player_health_bar.hpp"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kOutline{0.16f, 0.09f, 0.04f, 1};

// Anchors of the screen's corners and edges.
constexpr Vec2 kTopLeft{0, 1};
constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kTopRight{1, 1};
constexpr Vec2 kBottomLeft{0, 0};
constexpr Vec2 kBottom{0.5f, 0};
constexpr Vec2 kBottomRight{1, 0};

// Keeps plain references to the engine and its sprite library, so it must not outlive them;
// BuildGameUiTemplate holds one on the stack for the length of the build. What the helpers return
// belongs to the created objects, not to this class.
class HudPieces {
 public:
  explicit HudPieces(engine::Engine& engine)
      : engine_(engine), sprites_(engine.ModuleOrCreate<engine::RenderModule>().sprites()) {}

  // Art("hud_panel") looks up "Art/Ui#ui/hud_panel". The result may be empty, so callers have to
  // test it, as Picture does.
  std::shared_ptr<engine::Sprite> Art(const std::string& name) {
    return sprites_.Find("Art/Ui#ui/" + name);
  }

  // An element centred on `at` from the anchor point `anchor` of its parent.
  GameObject& Element(const std::string& name, GameObject& parent, Vec2 size,
                      Vec2 anchor = {0.5f, 0.5f}, Vec2 at = {}) {
    GameObject& o = engine_.CreateGameObject(name, &parent.transform());
    engine::RectTransform& rt = engine::RectTransform::Of(o);
    // Both anchors on one point give the element a fixed size, so sizeDelta is its width and
    // height whatever the size of the parent.
    rt.SetAnchors(anchor, anchor);
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(at);
    return o;
  }
  // A picture at its art's size (`fallback` when the art is not there), drawn `scale` times.
  engine::Image& Picture(const std::string& name, GameObject& parent, const std::string& art,
                         Vec2 fallback, Vec2 anchor = {0.5f, 0.5f}, Vec2 at = {}, float scale = 1) {
    auto sprite = Art(art);
    // `scale` applies to the fallback too: a booster icon without art is 84 * 0.75 = 63 units
    // wide, so it still sits inside its slot.
    const Vec2 size = (sprite ? sprite->pixelSize() : fallback) * scale;
    auto& image = Element(name, parent, size, anchor, at).AddComponent<engine::Image>();
    image.sprite = sprite;
    if (!sprite) image.color = {0.2f, 0.2f, 0.2f, 0.6f};
    return image;
  }
  engine::Text& Label(const std::string& name, GameObject& parent, const std::string& text,
                      int size, Vec2 box, Vec2 at = {}, Color color = Color::White()) {
    auto& label = Element(name, parent, box, {0.5f, 0.5f}, at).AddComponent<engine::Text>();
    label.SetText(text);
    label.fontSize = size;
    label.fontStyle = engine::FontStyle::Bold;
    label.color = color;
    label.outlineWidth = 2;
    label.outlineColor = kOutline;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.horizontalOverflow = engine::Text::Overflow::Overflow;
    // Kept out of pointer hits, so a press on the digits reaches the control beneath them.
    label.raycastTarget = false;
    return label;
  }
  // A touch control acting while held, with its pressed look.
  HoldButton& Control(const std::string& name, GameObject& parent, const std::string& art,
                      Vec2 anchor, Vec2 at) {
    // raycastTarget is left as it is here, unlike on the decorative pictures, because this image
    // has to receive the press for the HoldButton on the same object.
    engine::Image& image = Picture(name, parent, art, {130, 130}, anchor, at);
    auto& hold = image.gameObject().AddComponent<HoldButton>();
    hold.image = &image;
    hold.normalSprite = image.sprite;
    // May be empty when there is no "_pressed" art; HoldButton::ShowLook then leaves the normal
    // picture in place.
    hold.pressedSprite = Art(art + "_pressed");
    return hold;
  }

 private:
  engine::Engine& engine_;
  engine::SpriteLibrary& sprites_;
};

// One counter of the top bar: a panel with its icon and its digits.
engine::Text& Counter(HudPieces& ui, GameObject& parent, const std::string& name,
                      const std::string& icon, const std::string& digits, Vec2 at) {
  // At the fallback size of 210 the panels stand 220 apart in BuildGameUiTemplate, which leaves
  // gaps of 10.
  engine::Image& panel = ui.Picture(name + "Panel", parent, "hud_panel", {210, 56}, kTopLeft, at);
  panel.raycastTarget = false;
  ui.Picture("Icon", panel.gameObject(), "hud_icon_" + icon, {56, 56}, {0, 0.5f}, {24, 0})
      .raycastTarget = false;
  // The label sits 20 right of the panel's centre to clear the icon: in a panel 210 wide its
  // 140-wide box starts at 105 + 20 - 70 = 55, while the icon (56 wide, centred on 24) ends at 52.
  return ui.Label(name + "Text", panel.gameObject(), digits, 30, {140, 50}, {20, 0});
}

// `name` serves both the object and its art: "Shield" makes the object "BoosterShield" with the
// icon "booster_Shield", so a new entry needs art spelled the same way.
struct BoosterLook {
  BoosterType type;
  const char* name;
};
// The order here is the order on screen from left to right and the index into
// GameUi::AllInGameBoosters, so reordering the entries changes which button an index means.
constexpr std::array<BoosterLook, 5> kBoosters{{
    {BoosterType::HealthPack, "HealthPack"},
    {BoosterType::BulletPack, "BulletPack"},
    {BoosterType::Magnetic, "Magnetic"},
    {BoosterType::RunShoes, "RunShoes"},
    {BoosterType::Shield, "Shield"},
}};

InGameBoosterButton& MakeBoosterButton(HudPieces& ui, GameObject& parent, const BoosterLook& look,
                                       Vec2 at) {
  engine::Image& slot = ui.Picture(std::string("Booster") + look.name, parent, "booster_slot",
                                   {104, 104}, kBottom, at);
  // Only the component is added here; BuildGameUiTemplate attaches the click, once it has a handle
  // to the finished booster button.
  slot.gameObject().AddComponent<engine::Button>();
  ui.Picture("Icon", slot.gameObject(), std::string("booster_") + look.name, {84, 84}, {0.5f, 0.5f},
             {}, 0.75f)
      .raycastTarget = false;
  auto& booster = slot.gameObject().AddComponent<InGameBoosterButton>();
  booster.boosterType = look.type;

  engine::Image& amountBg =
      ui.Picture("AmountBg", slot.gameObject(), "badge_amount", {60, 40}, {1, 1}, {-6, -6});
  amountBg.raycastTarget = false;
  booster.amountBg = &amountBg.gameObject();
  booster.amountText =
      &ui.Label("AmountText", amountBg.gameObject(), InGameBoosterButton::kFreeText, 20, {60, 36});
  // Shares the slot's top right corner with the amount badge, {-8, -8} against {-6, -6}. Neither
  // is hidden here.
  engine::Image& add =
      ui.Picture("AddImage", slot.gameObject(), "badge_add", {40, 40}, {1, 1}, {-8, -8});
  add.raycastTarget = false;
  booster.addImage = &add.gameObject();
  // Only the shield gets this badge, and it starts hidden. On the other four buttons the
  // DoubleTime handle stays empty, so code that uses it has to test it first.
  if (look.type == BoosterType::Shield) {
    engine::Image& doubleTime =
        ui.Picture("DoubleTime", slot.gameObject(), "badge_doubletime", {56, 56}, {0, 1}, {8, -8});
    doubleTime.raycastTarget = false;
    doubleTime.gameObject().SetActive(false);
    booster.DoubleTime = &doubleTime.gameObject();
  }
  return booster;
}

}  // namespace

GameObject& BuildGameUiTemplate(engine::Engine& engine, GameObject& canvas) {
  HudPieces ui(engine);
  GameObject& root = engine.CreateGameObject("GameUi", &canvas.transform());
  // The root fills the canvas, so the corner anchors of its children mean the corners of the
  // canvas.
  engine::RectTransform::Of(root).Stretch();
  // Added before the pieces because the listeners below capture `hud` by reference. The controls
  // are children of this object, and the GameUi must outlive them.
  auto& hud = root.AddComponent<GameUi>();

  // Counters along the top left.
  hud.scoreText = &Counter(ui, root, "Score", "score", "00000", {125, -44});
  hud.goldText = &Counter(ui, root, "Gold", "gold", "000", {345, -44});
  hud.bulletText = &Counter(ui, root, "Bullet", "bullet", "000", {565, -44});
  hud.coinText = &Counter(ui, root, "Coin", "coin", "000", {785, -44});

  // The timer and the level's progress at the top middle (right of the counters on a narrow
  // screen's centre line would cover them, so the timer sits on the right half).
  engine::Image& timer =
      ui.Picture("TimerPanel", root, "hud_panel", {210, 56}, kTopRight, {-250, -44});
  timer.raycastTarget = false;
  hud.timerPanel = &timer.gameObject();
  ui.Picture("Icon", timer.gameObject(), "hud_icon_timer", {56, 56}, {0, 0.5f}, {24, 0})
      .raycastTarget = false;
  hud.timerText = &ui.Label("TimerText", timer.gameObject(), "00:00", 30, {140, 50}, {20, 0});

  engine::Image& progress =
      ui.Picture("GameProgressBar", root, "progress_bg", {480, 29}, kTop, {0, -112});
  progress.raycastTarget = false;
  hud.GameProgressBar = &progress.gameObject();
  // As wide as GameUi::kProgressWidth, so the handle's start at x = -460 / 2 = -230 is the fill's
  // left edge. Change the art and the constant together, or the handle drifts away from the end of
  // the fill.
  engine::Image& fill = ui.Picture("Fill", progress.gameObject(), "progress_fill", {460, 18});
  fill.type = engine::Image::Type::Filled;
  fill.fillMethod = engine::Image::FillMethod::Horizontal;
  fill.fillAmount = 0;
  fill.raycastTarget = false;
  hud.GameProgressBarFill = &fill;
  engine::Image& handle =
      ui.Picture("Handle", progress.gameObject(), "progress_handle", {56, 64}, {0.5f, 0.5f},
                 {-GameUi::kProgressWidth / 2, GameUi::kProgressHandleY});
  handle.raycastTarget = false;
  hud.GameProgressBarHandle = &handle;

  // The hearts under the counters.
  GameObject& health = ui.Element("PlayerHealthBar", root, {180, 60}, kTopLeft, {110, -112});
  auto& bar = health.AddComponent<PlayerHealthBar>();
  // Pointers to the bar's three separate handles, so that the loop can fill point1 to point3 by
  // index.
  std::array<engine::Handle<GameObject>*, 3> points{&bar.point1, &bar.point2, &bar.point3};
  for (int i = 0; i < 3; ++i) {
    // The centres are 58 apart at x = 30, 88 and 146. With hearts 52 wide the last one ends at
    // 172, inside the 180 of the bar.
    engine::Image& heart =
        ui.Picture("Point" + std::to_string(i + 1), health, "hud_heart_on", {52, 52}, {0, 0.5f},
                   {30.0f + 58.0f * static_cast<float>(i), 0});
    heart.raycastTarget = false;
    GameObject& o = heart.gameObject();
    // The hearts light through the interface's sprite swapper, when the game has it.
    if (const engine::TypeInfo* swapperType = engine.types().Find("SpriteSwapper");
        swapperType && swapperType->addTo) {
      // The type is found by name, so this code needs no header of it. Without the type the hearts
      // are still built, with the lit picture they were given above.
      engine::Component& swapper = swapperType->addTo(o);
      std::string error;
      // The first field that fails stops the chain, so `error` describes that one; the failure is
      // logged and the build goes on.
      if (!engine.types().SetField(swapper, "enabledSprite", "Art/Ui#ui/hud_heart_on", {}, error) ||
          !engine.types().SetField(swapper, "disabledSprite", "Art/Ui#ui/hud_heart_off", {}, error))
        engine.log().Error("HUD hearts: " + error);
    }
    *points[static_cast<std::size_t>(i)] = &o;
  }

  // Pause at the top right.
  engine::Image& pause =
      ui.Picture("PauseButton", root, "btn_pause", {84, 84}, kTopRight, {-62, -48});
  auto& pauseButton = pause.gameObject().AddComponent<engine::Button>();
  // The scene is looked up at each click, not at build time, so the HUD can be built before there
  // is one; a click without a scene does nothing.
  pauseButton.onClick.AddListener([&engine] {
    if (IGameScene* scene = IGameScene::Find(engine)) scene->OnPauseButtonPressed();
  });

  // Bottom left: the direction buttons, or the stick.
  GameObject& buttons = ui.Element("ButtonController", root, {420, 300}, kBottomLeft, {200, 160});
  hud.buttonController = &buttons;
  HoldButton& left = ui.Control("LeftButton", buttons, "ctl_left", {0.5f, 0.5f}, {-120, -60});
  // Letting go of any of the three direction buttons calls MoveStop. That also holds when the
  // buttons are hidden while pressed, since HoldButton::OnDisable invokes onUp, so the player is
  // not left running.
  left.onDown.AddListener([&hud] { hud.MoveLeft(); });
  left.onUp.AddListener([&hud] { hud.MoveStop(); });
  HoldButton& right = ui.Control("RightButton", buttons, "ctl_right", {0.5f, 0.5f}, {40, -60});
  right.onDown.AddListener([&hud] { hud.MoveRight(); });
  right.onUp.AddListener([&hud] { hud.MoveStop(); });
  HoldButton& down = ui.Control("DownButton", buttons, "ctl_down", {0.5f, 0.5f}, {-40, 80});
  down.onDown.AddListener([&hud] { hud.FallDown(); });
  down.onUp.AddListener([&hud] { hud.MoveStop(); });

  // Takes the same corner as the direction buttons. Both are built and neither is hidden here;
  // GameUi has a handle to each to show the one in use.
  engine::Image& stickBase =
      ui.Picture("VariableJoystick", root, "joystick_base", {216, 216}, kBottomLeft, {190, 170});
  auto& stick = stickBase.gameObject().AddComponent<engine::Joystick>();
  stick.joystickType = engine::Joystick::Type::Floating;
  // Only sideways movement is read from the stick.
  stick.axisOptions = engine::Joystick::AxisOptions::Horizontal;
  stick.deadZone = 0.1f;
  stick.background = &engine::RectTransform::Of(stickBase.gameObject());
  engine::Image& knob = ui.Picture("Handle", stickBase.gameObject(), "joystick_knob", {100, 100});
  // The knob lies over the base, which carries the Joystick, so it must not take the press itself.
  knob.raycastTarget = false;
  stick.handle = &engine::RectTransform::Of(knob.gameObject());
  hud.variableJoystick = &stick;

  // Bottom right: jump and fire.
  HoldButton& jump = ui.Control("JumpButton", root, "ctl_jump", kBottomRight, {-110, 110});
  jump.onDown.AddListener([&hud] { hud.Jump(); });
  jump.onUp.AddListener([&hud] { hud.JumpOff(); });
  HoldButton& fire = ui.Control("ShootButton", root, "ctl_fire", kBottomRight, {-280, 80});
  // Only onDown is connected, so holding the button calls BulletAttack once; jump needs its
  // release as well, for JumpOff.
  fire.onDown.AddListener([&hud] { hud.BulletAttack(); });
  hud.shootBtn = &fire.gameObject();
  hud.jumpBtn = &jump.gameObject();

  // The boosters along the bottom middle.
  for (std::size_t i = 0; i < kBoosters.size(); ++i) {
    // Slots are 118 apart and the row is shifted 30 to the left: i = 0 gives x = -2 * 118 - 30 =
    // -266, i = 2 gives -30 and i = 4 gives 206.
    const float x = (static_cast<float>(i) - 2.0f) * 118.0f - 30.0f;
    InGameBoosterButton& booster = MakeBoosterButton(ui, root, kBoosters[i], {x, 70});
    // The listener keeps a handle, not a reference, and checks it at each click, so a click after
    // the booster button is gone does nothing.
    engine::Handle<InGameBoosterButton> handle = &booster;
    booster.GetComponent<engine::Button>()->onClick.AddListener([handle] {
      if (InGameBoosterButton* b = handle.Get()) b->OnButtonPressed();
    });
    hud.AllInGameBoosters.push_back(handle);
  }

  // The coin that flies from the player to the coin counter, and the extra heart's instigator.
  engine::Image& coin = ui.Picture("ExchangeCoin", root, "hud_icon_coin", {56, 56});
  coin.raycastTarget = false;
  coin.gameObject().SetActive(false);
  hud.exchangeCoin = &coin.gameObject();
  // A bare element without a picture, hidden from the start like the coin above.
  GameObject& secondHealth = ui.Element("SecondHealth", root, {52, 52});
  secondHealth.SetActive(false);
  hud.secondHealth = &secondHealth;
  hud.longPressJump = false;
  return root;
}

}  // namespace game
