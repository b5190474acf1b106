/*
 * Builds the lucky wheel dialog's object tree in code and hands its parts to the dialog component.
 * BuildTemplate lays out the ribbon, the wheel, the two spin buttons, the close button and the
 * coin counter, and stores in LuckyWheelDialog's fields those it works with later. BuildSegment
 * runs once per segment and gives each a LuckyWheelItem with its icon, its caption and one sprite
 * per reward kind. Pictures and texts set here are placeholders; LuckyWheelItem::UpdateItem fills
 * a segment from the game configuration.
 */
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_module.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/rewards/dialog_counters.hpp"
#include "game/rewards/lucky_wheel_dialog.hpp"
#include "game/rewards/lucky_wheel_item.hpp"
#include "game/utils/interface_pieces.hpp"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr float kWheelSize = 470;
// The wheel, its hub and the pointer are all placed from this point, so moving it moves them
// together.
constexpr Vec2 kWheelAt{-200, -20};
// How far from the hub a segment's icon and amount sit.
constexpr float kIconRadius = 168;
// With these radii icon and amount stay apart: the 56-unit icon covers 140 to 196 from the hub,
// the 30-unit caption 97 to 127, and the wheel's rim is at 235.
constexpr float kAmountRadius = 112;
constexpr float kButtonsX = 330;

// Goes through the engine's render module, which is created here if the engine has none yet.
std::shared_ptr<engine::Sprite> Art(engine::Engine& engine, const std::string& reference) {
  return engine.ModuleOrCreate<engine::RenderModule>().sprites().Find(reference);
}

// Segment `index`: a spoke turned (index - 1) x 36 degrees the wheel's way, holding the icon
// and the amount along it; the wheel turned back by as much brings it under the pointer.
void BuildSegment(InterfacePieces& ui, GameObject& group, int index) {
  engine::Engine& engine = group.engine();
  GameObject& spoke = ui.Element("Segment" + std::to_string(index), group, {10, 10});
  // Segment 1 is not turned, segment 4 is turned by 3 x 36 = 108 degrees. Icon and amount are
  // children of the spoke, so turning it carries both round the hub and tilts them with it.
  spoke.transform().SetLocalRotation(LuckyWheelDialog::kSegmentDegrees *
                                     static_cast<float>(index - 1));
  auto& item = spoke.AddComponent<LuckyWheelItem>();
  engine::Image& icon =
      ui.Picture("Icon", spoke, "Art/Ui#ui/hud_icon_coin", {56, 56}, {0, kIconRadius});
  // Neither the icon nor the caption takes pointer hits; segments are for show.
  icon.raycastTarget = false;
  item.iconImage = &icon;
  engine::Text& amount = ui.Caption("Amount", spoke, "x1", 22, {72, 30}, {0, kAmountRadius});
  amount.raycastTarget = false;
  item.amonutText = &amount;
  // The segment keeps the sprites of all eight kinds, because its reward is only known when
  // UpdateItem reads the table, and a later call may change it.
  item.lifeIconSprie = Art(engine, "Art/Ui#ui/hud_icon_lives");
  item.coinIconSprite = Art(engine, "Art/Ui#ui/hud_icon_coin");
  item.goldIconSprite = Art(engine, "Art/Ui#ui/hud_icon_gold");
  item.magnetIconSprite = Art(engine, "Art/Ui#ui/booster_Magnetic");
  item.runShoesIconSprite = Art(engine, "Art/Ui#ui/booster_RunShoes");
  item.bulletPackSprite = Art(engine, "Art/Ui#ui/booster_BulletPack");
  item.healthPackSprite = Art(engine, "Art/Ui#ui/booster_HealthPack");
  item.shieldIconSprite = Art(engine, "Art/Ui#ui/booster_Shield");
}

}  // namespace

void LuckyWheelDialog::BuildTemplate(GameObject& root) {
  engine::Engine& engine = root.engine();
  InterfacePieces ui(engine, InterfacePieces::MissingArt::kGreyed);
  InterfacePieces::DialogRoot(root);
  auto& dialog = root.AddComponent<LuckyWheelDialog>();
  dialog.uiGrayMaterial = std::make_shared<engine::Material>("UiGray", true);
  dialog.spriteDefaultMaterial = std::make_shared<engine::Material>("SpriteDefault");

  engine::Image& ribbon =
      ui.Picture("TitleBg", root, "Art/UiMenu#ui_menu/panel_title", {480, 96}, {0, 300});
  ui.Caption("Title", ribbon.gameObject(), "Lucky Wheel", 36, {440, 80});

  // The wheel with its ten segments turns; the pointer and the hub stay.
  engine::Image& wheelImage =
      ui.Sized("Wheel", root, "Art/UiMenu#ui_menu/wheel", {kWheelSize, kWheelSize}, kWheelAt);
  wheelImage.raycastTarget = false;
  dialog.wheel = &wheelImage.gameObject();
  // Child of the wheel's own object, so turning dialog.wheel turns every segment with it. Hub and
  // pointer are children of the root instead, and are made after the wheel so that they lie over
  // it.
  GameObject& group = ui.Element("Items", wheelImage.gameObject(), {kWheelSize, kWheelSize});
  // Counts from 1, as the keys of the wheel's table do; segment 1 is the one without rotation.
  for (int index = 1; index <= kSegments; ++index) BuildSegment(ui, group, index);
  dialog.luckyWheelItemGroup = &group;
  ui.Picture("Hub", root, "Art/UiMenu#ui_menu/wheel_hub", {100, 100}, kWheelAt).raycastTarget =
      false;
  // Placed at y = -20 + 470 / 2 - 10 = 205, which is 10 units inside the wheel's top edge at 215.
  ui.Picture("Pointer", root, "Art/UiMenu#ui_menu/wheel_pointer", {72, 100},
             {kWheelAt.x, kWheelAt.y + kWheelSize / 2 - 10})
      .raycastTarget = false;

  // For an ad, or for coins.
  engine::Button& free =
      ui.LongButton("FreeSpinButton", root, "orange", "", {kButtonsX, 60},
                    InterfacePieces::Calling(dialog, &LuckyWheelDialog::OnFreeSpinButtonPressed));
  ui.Sized("Icon", free.gameObject(), "Art/Ui#ui/icon_video", {52, 52}, {-80, 0}).raycastTarget =
      false;
  // The button's own label is left empty above, since it shows an icon and two captions; the count
  // is a separate text so that it can change while "Free" stays.
  ui.Caption("Free", free.gameObject(), "Free", 30, {140, 40}, {25, 12});
  dialog.freeText = &ui.Caption("Count", free.gameObject(), "(0/3)", 22, {140, 30}, {25, -20});
  dialog.freeSpinBtn = &free.gameObject();
  // The button's own background picture, not the video icon on it.
  dialog.freeSpinImage = free.gameObject().GetComponent<engine::Image>();

  engine::Button& cost =
      ui.LongButton("CostSpinButton", root, "green", "", {kButtonsX, -60},
                    InterfacePieces::Calling(dialog, &LuckyWheelDialog::OnCostSpinButtonPressed));
  ui.Sized("Icon", cost.gameObject(), "Art/Ui#ui/hud_icon_coin", {52, 52}, {-60, 0}).raycastTarget =
      false;
  dialog.spinCostText = &ui.Caption("Price", cost.gameObject(), "x50", 34, {120, 70}, {25, 0});
  dialog.costSpinBtn = &cost.gameObject();
  dialog.costSpinImage = cost.gameObject().GetComponent<engine::Image>();
  dialog.mainButton = &cost.gameObject();

  dialog.closeButton =
      &ui.IconButton("CloseButton", root, "Art/Ui#ui/btn_close", {520, 185},
                     InterfacePieces::Calling(dialog, &LuckyWheelDialog::OnCloseButtonPressed))
           .gameObject();
  // The back action shares the close button's object, so closeButton must be set first.
  dialog.backButton = dialog.closeButton;
  dialog.buyCoinsWidget = &BuildCoinsCounter(ui, root);
}

}  // namespace game
