/*
 * Builds the object tree of the win dialog under a given root and connects it to a WinDialog
 * component. The pieces the dialog later changes or hides are stored in its fields as they are
 * made, and the buttons are bound to its handlers. Most buttons hang under one panel, so the
 * dialog can hide them together until the stars have appeared, while the remove-ads offer hangs on
 * the frame and is switched separately. Texts get sample values here that the dialog replaces when
 * a result is recorded.
 */
#include "game/screens/win_dialog.hpp"

#include <array>
#include <string>

#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/content/art_skeletons.hpp"
#include "game/content/skeleton_art_image.hpp"
#include "game/utils/interface_pieces.hpp"
#include "game/utils/scene_transition.hpp"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

// The three star places along an arc, the middle one higher and larger.
struct StarPlace {
  // Names the star object itself; the empty place behind it gets the same name with "Slot" added,
  // as in "Star1Slot".
  const char* name;
  // Centre within the frame, with y growing upward: the title sits at 285 and the button row at
  // -180.
  Vec2 at;
  // Applied to slot and star alike, so the two stay matched when one place is enlarged.
  float scale;
};
constexpr std::array<StarPlace, 3> kStarPlaces{{
    {"Star1", {-170, 95}, 1.0f},
    {"Star2", {0, 125}, 1.25f},
    {"Star3", {170, 95}, 1.0f},
}};

// The row of buttons along the frame's bottom.
constexpr float kButtonsY = -180;

// Makes two siblings at the same spot, the slot first and then the animated star, and returns the
// star's animation for the dialog to play. At scale 1.25 the 128-wide slot covers 160 units.
engine::SkeletonAnimation& MakeStar(InterfacePieces& ui, GameObject& frame,
                                    const StarPlace& place) {
  engine::Image& slot = ui.Picture(std::string(place.name) + "Slot", frame, "Art/Ui#ui/star_slot",
                                   {128, 128}, place.at);
  // Decoration only, so it must not take clicks meant for the controls.
  slot.raycastTarget = false;
  slot.transform().SetLocalScale({place.scale, place.scale, 1});
  GameObject& star = ui.Element(place.name, frame, {114, 108}, place.at);
  star.transform().SetLocalScale({place.scale, place.scale, 1});
  star.AddComponent<engine::Image>().raycastTarget = false;
  auto& skeleton = star.AddComponent<engine::SkeletonAnimation>();
  // If no skeleton is available the component is still added and returned, so the dialog's star
  // field is set either way.
  if (auto data = star.engine().ModuleOrCreate<ArtSkeletons>().Skeleton("star", "show"))
    skeleton.SetSkeleton(std::move(data));
  star.AddComponent<SkeletonArtImage>();
  return skeleton;
}

// A button whose click calls `press` on the dialog while it lives.
engine::Button& Bind(engine::Button& button, WinDialog& dialog, void (WinDialog::*press)()) {
  button.onClick.AddListener(InterfacePieces::Calling(dialog, press));
  return button;
}

}  // namespace

void WinDialog::BuildTemplate(GameObject& root) {
  InterfacePieces ui(root.engine());
  engine::RectTransform::Of(root).Stretch();
  auto& dialog = root.AddComponent<WinDialog>();
  // Placed on the root beside WinDialog because OnCloseButtonPressed looks for it on its own
  // object; elsewhere the home button would only log an error.
  auto& transition = root.AddComponent<SceneTransition>();
  transition.scene = "Level";

  engine::Image& frameImage =
      ui.Picture("Frame", root, "Art/UiMenu#ui_menu/panel_large", {900, 580}, {0, -10});
  GameObject& frame = frameImage.gameObject();

  // Takes its position from the middle star's entry, so moving that star moves the glow with it.
  engine::Image& shine =
      ui.Picture("Shine", frame, "Art/UiMenu#ui_menu/shine", {300, 300}, kStarPlaces[1].at);
  shine.raycastTarget = false;
  shine.color = {1, 1, 1, 0.6f};

  engine::Image& ribbon =
      ui.Picture("TitleBg", frame, "Art/UiMenu#ui_menu/panel_title", {480, 96}, {0, 285});
  ribbon.raycastTarget = false;
  // The sample text stands until SetLevel writes the real name.
  dialog.levelText = &ui.Caption("LevelText", ribbon.gameObject(), "World 01 - 01", 36, {440, 80});

  dialog.star1 = &MakeStar(ui, frame, kStarPlaces[0]);
  dialog.star2 = &MakeStar(ui, frame, kStarPlaces[1]);
  dialog.star3 = &MakeStar(ui, frame, kStarPlaces[2]);

  engine::Text& score = ui.Caption("ScoreText", frame, "Score: 0", 40, {600, 64}, {0, -40});
  score.color = InterfacePieces::kInk;
  score.outlineWidth = 0;
  dialog.scoreText = &score;

  // Stretched over the whole frame, so positions inside it can be read as frame positions: the
  // shop button at 390 mirrors the offer at -390, though their parents differ.
  GameObject& buttons = ui.Stretched("ButtonsPanel", frame);
  dialog.buttonsPanel = &buttons;
  engine::Button& home =
      ui.PictureButton("HomeBtn", buttons, "Art/Ui#ui/btn_home", {100, 100}, {-200, kButtonsY});
  Bind(home, dialog, &WinDialog::OnCloseButtonPressed);
  dialog.backButton = &home.gameObject();
  engine::Button& retry =
      ui.PictureButton("RetryBtn", buttons, "Art/Ui#ui/btn_retry", {100, 100}, {0, kButtonsY});
  Bind(retry, dialog, &WinDialog::OnReplayButtonPressed);
  dialog.RetryBtn = &retry.gameObject();
  engine::Button& next =
      ui.PictureButton("NextBtn", buttons, "Art/Ui#ui/btn_next", {100, 100}, {200, kButtonsY});
  Bind(next, dialog, &WinDialog::OnNextButtonPressed);
  dialog.NextBtn = &next.gameObject();
  dialog.mainButton = &next.gameObject();  // after a challenge, Continue (the focus rests there)
  // After a daily challenge the way on is back to the level map, which the next level's rule
  // takes when a challenge was played.
  engine::Button& continueButton = ui.PictureButton(
      "ContinueBtn", buttons, "Art/Ui#ui/btn_long_green", {260, 90}, {100, kButtonsY});
  ui.Caption("Label", continueButton.gameObject(), "Continue", 30, {240, 80});
  Bind(continueButton, dialog, &WinDialog::OnNextButtonPressed);
  dialog.ContinueBtn = &continueButton.gameObject();
  // No dialog field keeps this button, since it is only shown and hidden along with the panel.
  Bind(ui.PictureButton("CoinsBtn", buttons, "Art/Ui#ui/btn_shop", {100, 100}, {390, 235}), dialog,
       &WinDialog::OpenCoinsDialog);

  // Any purchase in the coin shop removes the ads, so the offer leads there.
  engine::Button& noAds =
      ui.PictureButton("NoAds", frame, "Art/UiMenu#ui_menu/noads", {100, 100}, {-390, 235});
  Bind(noAds, dialog, &WinDialog::OpenCoinsDialog);
  dialog.NoAds = &noAds.gameObject();
}

}  // namespace game
