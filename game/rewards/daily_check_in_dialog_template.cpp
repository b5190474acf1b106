/*
 * Builds the check-in dialog's object tree in code: the frame, the scrolling day grid, the
 * progress bar with its three gift boxes, the two claim buttons and the coin counter.
 * BuildTemplate creates the parts and stores handles to them in the dialog's fields, which the
 * dialog's Awake, Start and UpdateInfo then work on. Day cells are not made here, only their
 * template path is set, and the boxes get their final places when the dialog fits the month.
 */
#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_module.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/text.hpp"
#include "game/rewards/daily_check_in_dialog.hpp"
#include "game/rewards/daily_item.hpp"
#include "game/rewards/daily_pack.hpp"
#include "game/rewards/dialog_counters.hpp"
#include "game/utils/interface_pieces.hpp"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

// Six days a row: a month of 31 days takes six rows, any shorter month five.
constexpr int kColumns = 6;
constexpr int kRows = 6;
// The height is the dialog's own row height, so the 150 that FitMonth takes off for a shorter
// month is exactly one row of this grid.
constexpr Vec2 kCell{124, DailyCheckInDialog::kRowHeight};
constexpr Vec2 kViewSize{kCell.x * kColumns + 6, 360};
constexpr Vec2 kViewAt{-60, 5};
constexpr float kBarHeight = 380;
constexpr Vec2 kBarAt{375, -5};
// The boxes are drawn large; beside the bar they stand at three quarters of their size.
constexpr float kPackScale = 0.75f;
constexpr float kButtonsY = -230;

// Finds a sprite without creating an image for it, for art that a gift box holds ready but does
// not draw at first.
std::shared_ptr<engine::Sprite> Art(engine::Engine& engine, const std::string& reference) {
  return engine.ModuleOrCreate<engine::RenderModule>().sprites().Find(reference);
}

// Builds one gift box under the parent and returns its component, which belongs to the new object.
// The two materials are shared with the dialog and the other boxes, not copied.
DailyPack& BuildPack(InterfacePieces& ui, GameObject& parent, int level,
                     const std::shared_ptr<engine::Material>& grey,
                     const std::shared_ptr<engine::Material>& plain) {
  engine::Engine& engine = parent.engine();
  GameObject& root = ui.Element("DailyPack" + std::to_string(level), parent, {128, 128});
  root.transform().SetLocalScale({kPackScale, kPackScale, 1});
  auto& pack = root.AddComponent<DailyPack>();
  pack.gifLevel = level;
  engine::Image& bg =
      ui.Picture("Background", root, "Art/UiMenu#ui_menu/gift_bg_locked", {128, 128});
  // The background takes the press for the whole box. The glow, icon and label drawn over it have
  // raycastTarget off so that they do not catch the click first.
  bg.gameObject().AddComponent<engine::Button>().onClick.AddListener(
      InterfacePieces::Calling(pack, &DailyPack::OnButtonPressed));
  pack.bgImage = &bg;
  engine::Image& glow =
      ui.Picture("LightBorder", root, "Art/UiMenu#ui_menu/light_border", {144, 144});
  glow.raycastTarget = false;
  // Starts hidden; the pack keeps the object's handle to switch it.
  glow.gameObject().SetActive(false);
  pack.lightBorder = &glow.gameObject();
  // The level picks the art, so level 2 starts with gift_box_2.
  const std::string box = "Art/UiMenu#ui_menu/gift_box_" + std::to_string(level);
  engine::Image& icon = ui.Picture("Icon", root, box, {120, 120});
  icon.raycastTarget = false;
  pack.iconImage = &icon;
  engine::Text& label = ui.Caption("Label", root, "7 Days", 24, {140, 32}, {0, -62});
  label.raycastTarget = false;
  pack.labelText = &label;
  // Each box receives the closed and open sprites of all three levels, whatever its own level is.
  pack.gifBox1Sprite = Art(engine, "Art/UiMenu#ui_menu/gift_box_1");
  pack.gifBox1OpenSprite = Art(engine, "Art/UiMenu#ui_menu/gift_box_1_open");
  pack.gifBox2Sprite = Art(engine, "Art/UiMenu#ui_menu/gift_box_2");
  pack.gifBox2OpenSprite = Art(engine, "Art/UiMenu#ui_menu/gift_box_2_open");
  pack.gifBox3Sprite = Art(engine, "Art/UiMenu#ui_menu/gift_box_3");
  pack.gifBox3OpenSprite = Art(engine, "Art/UiMenu#ui_menu/gift_box_3_open");
  pack.gifBoxBg1 = Art(engine, "Art/UiMenu#ui_menu/gift_bg_locked");
  pack.gifBoxBg2 = Art(engine, "Art/UiMenu#ui_menu/gift_bg_reached");
  pack.uiGrayMaterial = grey;
  pack.spriteDefaultMaterial = plain;
  return pack;
}

}  // namespace

void DailyCheckInDialog::BuildTemplate(GameObject& root) {
  engine::Engine& engine = root.engine();
  InterfacePieces ui(engine, InterfacePieces::MissingArt::kGreyed);
  InterfacePieces::DialogRoot(root);
  auto& dialog = root.AddComponent<DailyCheckInDialog>();
  // One pair of materials is made for the template, and the dialog and its three boxes point to
  // the same two.
  dialog.uiGrayMaterial = std::make_shared<engine::Material>("UiGray", true);
  dialog.spriteDefaultMaterial = std::make_shared<engine::Material>("SpriteDefault");

  GameObject& frame =
      ui.Frame(root, "Art/UiMenu#ui_menu/panel_large", {900, 580}, "Daily Check-in", 265);
  dialog.backButton =
      &ui.IconButton("CloseButton", frame, "Art/Ui#ui/btn_close", {430, 262},
                     InterfacePieces::Calling(dialog, &DailyCheckInDialog::OnCloseButtonPressed))
           .gameObject();

  // The calendar: a grid of day cells scrolled up and down inside its view.
  GameObject& view = ui.Element("ItemView", frame, kViewSize, kViewAt);
  view.SetActive(false);  // the scroll view wakes once its parts are in place
  view.AddComponent<engine::Image>().color = {1, 1, 1, 0};  // takes the drags
  view.AddComponent<engine::RectMask2D>();
  // Built at the full six rows, 900 high. Awake reads this height as the one for a month of 31
  // days.
  GameObject& grid = ui.Element("DailyItemPanel", view, {kCell.x * kColumns, kCell.y * kRows});
  engine::RectTransform& gridRect = engine::RectTransform::Of(grid);
  // Anchors and pivot sit at the top centre, so when FitMonth shortens the panel it loses its
  // bottom row while the first row stays in place.
  gridRect.anchorMin = gridRect.anchorMax = {0.5f, 1};
  gridRect.pivot = {0.5f, 1};
  gridRect.SetAnchoredPosition({0, 0});
  auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
  layout.cellSize = kCell;
  // A fixed column count keeps six days in a row, which the five or six row heights in FitMonth
  // rely on.
  layout.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  layout.constraintCount = kColumns;
  layout.childAlignment = engine::TextAnchor::UpperCenter;
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  scroll.content = &gridRect;
  scroll.horizontal = false;
  scroll.movementType = engine::ScrollRect::MovementType::Clamped;
  // As tall as the view and just right of it: -60 + 375 + 14 puts its middle at x 329.
  GameObject& bar = ui.Element("Scrollbar", frame, {12, kViewSize.y},
                               {kViewAt.x + kViewSize.x / 2 + 14, kViewAt.y});
  bar.AddComponent<engine::Image>().color = {0.17f, 0.11f, 0.18f, 0.35f};
  GameObject& handle = ui.Element("Handle", bar, {12, 60});
  handle.AddComponent<engine::Image>().color = {0.6f, 0.38f, 0.18f, 1};
  auto& scrollbar = bar.AddComponent<engine::Scrollbar>();
  scrollbar.handleRect = &engine::RectTransform::Of(handle);
  // Makes 0 the bottom and 1 the top, the direction that the scroll values in ScrollToToday
  // assume.
  scrollbar.direction = engine::Scrollbar::Direction::BottomToTop;
  scroll.verticalScrollbar = &scrollbar;
  view.SetActive(true);
  dialog.dialyItemPanel = &grid;
  dialog.scrollbar = &scrollbar;
  dialog.dailyItemTemplate = {DailyItem::kPath};

  // The month's check-ins and the gift boxes along them.
  dialog.checkInDays = &ui.Label("CheckInDays", frame, "0/30 Days", 26, {170, 36}, {345, 207});
  engine::Image& track =
      ui.Sized("ProgressBar", frame, "Art/UiMenu#ui_menu/checkin_bar_bg", {34, kBarHeight}, kBarAt);
  track.raycastTarget = false;
  // Shares the track's centre but is 14 shorter, 366 against 380. PlaceGiftBoxes measures this
  // fill and not the track, so the boxes line up with the coloured part.
  engine::Image& fill = ui.Sized("ProgressFill", frame, "Art/UiMenu#ui_menu/checkin_bar_fill",
                                 {20, kBarHeight - 14}, kBarAt);
  // The Filled type is what lets SetFillAmount show part of the picture; with the vertical method
  // it is cut by height.
  fill.type = engine::Image::Type::Filled;
  fill.fillMethod = engine::Image::FillMethod::Vertical;
  fill.raycastTarget = false;
  dialog.progressBarImage = &fill;
  // No position is given here, because PlaceGiftBoxes sets one from the bar once the month is
  // known.
  dialog.dailyPack1 = &BuildPack(ui, frame, 1, dialog.uiGrayMaterial, dialog.spriteDefaultMaterial);
  dialog.dailyPack2 = &BuildPack(ui, frame, 2, dialog.uiGrayMaterial, dialog.spriteDefaultMaterial);
  dialog.dailyPack3 = &BuildPack(ui, frame, 3, dialog.uiGrayMaterial, dialog.spriteDefaultMaterial);

  // Today's claim, plain or doubled for an ad.
  const engine::Handle<DailyCheckInDialog> self(&dialog);
  engine::Button& plain =
      ui.LongButton("CheckInButton", frame, "green", "Claim", {-200, kButtonsY}, [self] {
        if (self) self->OnCheckInButtonPressed(0);
      });
  dialog.CheckInButton = &plain.gameObject();
  // The same button is kept twice: the object for centring, and its image for swapping between the
  // grey and the normal material.
  dialog.checkInButton = plain.gameObject().GetComponent<engine::Image>();
  dialog.mainButton = &plain.gameObject();
  engine::Button& doubled =
      ui.LongButton("AdsCheckInButton", frame, "orange", "", {100, kButtonsY}, [self] {
        if (self) self->OnAdsCheckInButtonPressed(0);
      });
  ui.Sized("Icon", doubled.gameObject(), "Art/Ui#ui/icon_video", {52, 52}, {-70, 0}).raycastTarget =
      false;
  ui.Caption("Label", doubled.gameObject(), "Claim x2", 30, {160, 70}, {25, 0});
  dialog.AdsCheckInButton = &doubled.gameObject();

  // Hung on the root and not on the frame. Awake hides it and Start shows it after a short delay.
  dialog.buyCoinsWidget = &BuildCoinsCounter(ui, root);
}

}  // namespace game
