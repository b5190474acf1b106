/*
 * Builds the challenge dialog in code: a frame with three stage columns, each holding two reward
 * rows and a play button, plus the coin and lives counters. Every piece that the dialog changes
 * later is stored in its handles here. The reward rows start empty and are filled from the
 * configuration when the dialog starts.
 */
#include <string>

#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/rewards/challenge_reward_item_template.hpp"
#include "game/rewards/daily_challenge_dialog.hpp"
#include "game/rewards/dialog_counters.hpp"
#include "game/utils/interface_pieces.hpp"
#include "game/utils/scene_transition.hpp"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

// Columns are 280 wide, which leaves a gap of 10. Their centres fall at -290, 0 and 290, so the
// outer edges at 430 stay inside the 900-wide frame.
constexpr float kColumnStep = 290;
constexpr Vec2 kRowSize{200, 76};
// The reward rows are drawn larger than their entries are made: the pictures keep their share
// of their native size and still read at a glance.
constexpr float kRowScale = 1.4f;

GameObject& RewardRow(InterfacePieces& ui, GameObject& column, const std::string& name,
                      const std::string& caption, float y) {
  // The caption is a child of the column and not of the row, so the row's scale and layout leave
  // it alone. With y = 75 it sits at 131.
  ui.Label(name + "Caption", column, caption, 22, {260, 28}, {0, y + 56});
  GameObject& row = ui.Element(name, column, kRowSize, {0, y});
  // Scaled by 1.4, the 200-wide row covers 280, the full width of its column.
  row.transform().SetLocalScale({kRowScale, kRowScale, 1});
  auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
  // Three entries of 62 with two gaps of 6 take 198 of the row's 200.
  layout.spacing = 6;
  layout.childAlignment = engine::TextAnchor::MiddleCenter;
  return row;
}

}  // namespace

void DailyChallengeDialog::BuildTemplate(GameObject& root) {
  engine::Engine& engine = root.engine();
  InterfacePieces ui(engine, InterfacePieces::MissingArt::kGreyed);
  InterfacePieces::DialogRoot(root);
  auto& dialog = root.AddComponent<DailyChallengeDialog>();
  // EnterChallengeLevel looks for this component on the dialog's own object, so it must be added
  // to the root.
  auto& transition = root.AddComponent<SceneTransition>();
  transition.scene = "Game";
  dialog.NormalItemTemplate = {kChallengeRewardItemPath};
  dialog.InfiniteLifeItemTemplate = {kChallengeInfiniteLifeItemPath};

  GameObject& frame =
      ui.Frame(root, "Art/UiMenu#ui_menu/panel_large", {900, 580}, "Daily Challenge", 265);
  dialog.backButton =
      &ui.IconButton("CloseButton", frame, "Art/Ui#ui/btn_close", {430, 262},
                     InterfacePieces::Calling(dialog, &DailyChallengeDialog::OnCloseButtonPressed))
           .gameObject();

  // Indexed by stage, then by result, so the loop can fill the six separately named handles.
  engine::Handle<GameObject>* rows[kStages][2] = {
      {&dialog.DailyChallengeRewardItems11, &dialog.DailyChallengeRewardItems12},
      {&dialog.DailyChallengeRewardItems21, &dialog.DailyChallengeRewardItems22},
      {&dialog.DailyChallengeRewardItems31, &dialog.DailyChallengeRewardItems32},
  };
  // The play buttons hold a handle and test it before calling, instead of keeping a bare pointer
  // to the dialog.
  const engine::Handle<DailyChallengeDialog> self(&dialog);
  for (int i = 0; i < kStages; ++i) {
    // A copy for the press handler, which runs long after the loop; stages count from 1 and the
    // arrays from 0.
    const int stage = i + 1;
    const std::string n = std::to_string(stage);
    GameObject& column =
        ui.Element("Stage" + n, frame, {280, 480}, {kColumnStep * static_cast<float>(i - 1), -10});
    ui.Caption("Title", column, "Stage " + n, 32, {260, 44}, {0, 185});
    *rows[i][0] = &RewardRow(ui, column, "Rewards" + n + "1", "Win", 75);
    *rows[i][1] = &RewardRow(ui, column, "Rewards" + n + "2", "Win with 3 stars", -55);

    engine::Button& play =
        ui.LongButton("PlayButton" + n, column, "green", "", {0, -175}, [self, stage] {
          if (self) self->OnPlayButtonPressed(stage);
        });
    engine::Image& coin =
        ui.Sized("Icon", play.gameObject(), "Art/Ui#ui/hud_icon_coin", {52, 52}, {-40, 0});
    // The coin lies over the button and must not catch the press meant for it.
    coin.raycastTarget = false;
    dialog.PlayButtonIcons[i] = &coin.gameObject();
    dialog.PlayButtonTexts[i] = &ui.Caption("Text", play.gameObject(), kFreeLabel, 32, {200, 60});
    // The text is a placeholder; UpdateItemInfo writes the real counter, or hides it when no free
    // play is left.
    dialog.FreeNumberText[i] = &ui.Label("FreeNumber", column, "(0/3)", 24, {160, 32}, {0, -235});
    // The first stage's button serves as the dialog's main button.
    if (i == 0) dialog.mainButton = &play.gameObject();
  }

  dialog.buyCoinsWidget = &BuildCoinsCounter(ui, root);
  dialog.buyLivesWidget = &BuildLivesCounter(ui, root);
}

}  // namespace game
