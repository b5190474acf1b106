#pragma once

#include <string>
#include <vector>

#include "engine/core/field_codec.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "game/core/game_config.hpp"
#include "game/flow/base_dialog.hpp"

namespace engine {
class GameObject;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

// Several rewards at once ("Prefabs/Dialogs/EarnItemsDialog", over a light backdrop): a row of
// entries, each with its icon and amount (unlimited lives, doubled coins and the doubled
// shield have entries of their own). It only shows them: crediting them is the caller's.
class EarnItemsDialog : public BaseDialog {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  static constexpr const char* kPath = "Prefabs/Dialogs/EarnItemsDialog";
  // The template of one entry of the row: children "Gift" (the icon) and "Amount".
  static constexpr const char* kEntryPath = "Prefabs/Dialogs/EarnItemsDialogEntry";
  static constexpr float kBackdrop = 100;

  // Seconds the rewards show before the dialog closes by itself (when asked to).
  float autoCloseDelay = 1.5f;
  // Seconds the entries' "close" animation is given before the dialog goes.
  float entriesCloseTime = 0.2f;
  // Below this screen ratio (width x 100 / height) the two top decorations do not fit.
  int minRatioForTopLines = 170;

  // Editor values.
  engine::Handle<engine::GameObject> DoubleCoinsItem;
  engine::Handle<engine::GameObject> DoubleShieldTimeItem;
  engine::Handle<engine::GameObject> InfiniteLifeItemItem;
  engine::TemplateRef NormalItemTemplate{kEntryPath};
  engine::Handle<engine::GameObject> ItemsTransform;
  engine::Handle<engine::GameObject> LeftTopLineBg;
  engine::Handle<engine::GameObject> RightTopLineBg;

  // Run time.
  bool isClosed = false;
  std::vector<engine::Handle<engine::GameObject>> createdItems;

  // Shows the entries in order; closes by itself 1.5 s later when `autoClose`.
  void LoadEarnItems(const BoosterAmounts& items, bool autoClose);
  // Closes at once.
  void OnCloseButtonPressed();

  // An entry's amount: "+10" for Bullet and Health, "x3" otherwise; Lives read in hours.
  static std::string AmountText(BoosterType boosterType, int amount);

  void Awake() override;

 private:
  engine::Routine CloseRoutine(float delay);
};

}  // namespace game
