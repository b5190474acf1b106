/*
 * Shows several rewards in one row, then closes; nothing here credits them. BuildTemplate lays out
 * the dialog and fills the handles that the other methods read. Once it is open, Awake plays the
 * sound and fits the decorations to the screen, and LoadEarnItems switches on fixed entries or
 * instantiates template ones. The timer and the close button both end in CloseRoutine, which plays
 * the closing animation of the entries recorded in createdItems, and isClosed lets one of them
 * through to Close.
 */
#include "game/rewards/earn_items_dialog.hpp"

#include <sstream>

#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/render_module.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/rewards/shared_image_library.hpp"
#include "game/utils/interface_pieces.hpp"

namespace game {

namespace {

constexpr const char* kGetItemSound = "GetItem";
constexpr const char* kCloseTrigger = "close";
constexpr double kSecondsPerHour = 3600;
constexpr int kDefaultScreenWidth = 1280;
constexpr int kDefaultScreenHeight = 720;
// The row of entries.
constexpr float kEntrySize = 150;
constexpr float kEntrySpacing = 30;

// Null when the entry has no "Amount" child or that child has no Text, so callers test the result.
// The lookup is by name: the name must match the one given in FixedEntry and in the entry
// template.
engine::Text* AmountOf(engine::GameObject& entry) {
  engine::Transform* amount = entry.transform().Find("Amount");
  return amount ? amount->gameObject().GetComponent<engine::Text>() : nullptr;
}

}  // namespace

std::string EarnItemsDialog::AmountText(BoosterType boosterType, int amount) {
  if (boosterType == BoosterType::Lives) {
    // A stream rather than std::to_string, which would write six decimals: 1800 s gives "x0.5h",
    // not "x0.500000h", and 7200 s gives "x2h".
    std::ostringstream hours;
    hours << static_cast<double>(amount) / kSecondsPerHour;
    return "x" + hours.str() + "h";
  }
  const bool adds = boosterType == BoosterType::Bullet || boosterType == BoosterType::Health;
  return (adds ? "+" : "x") + std::to_string(amount);
}

void EarnItemsDialog::Awake() {
  BaseDialog::Awake();
  PlaySoundFx(engine(), kGetItemSound, 1);
  int width = kDefaultScreenWidth, height = kDefaultScreenHeight;
  if (auto* render = engine().Module<engine::RenderModule>()) {
    width = render->screenWidth();
    height = render->screenHeight();
  }
  // Integer division drops the fraction: 1280x720 gives 177 and keeps the lines, 1024x768 gives
  // 133 and hides them. The height test comes first because it guards the division.
  if (height > 0 && width * 100 / height < minRatioForTopLines) {
    if (engine::GameObject* left = LeftTopLineBg.Get()) left->SetActive(false);
    if (engine::GameObject* right = RightTopLineBg.Get()) right->SetActive(false);
  }
}

// Meant for one call per dialog: createdItems is not emptied here, so a second call would add its
// template entries to those of the first.
void EarnItemsDialog::LoadEarnItems(const BoosterAmounts& items, bool autoClose) {
  const GameManager* gm = GameManager::Instance;
  const SharedImageLibrary* library = gm ? gm->sharedImageLibrary.Get() : nullptr;
  for (const auto& [kind, amount] : items) {
    engine::GameObject* fixed = kind == BoosterType::Lives          ? InfiniteLifeItemItem.Get()
                                : kind == BoosterType::DoubleShield ? DoubleShieldTimeItem.Get()
                                : kind == BoosterType::DoubleCoins  ? DoubleCoinsItem.Get()
                                                                    : nullptr;
    if (fixed) {
      fixed->SetActive(true);
      // Lives is the one fixed kind with an amount to fill in; BuildTemplate makes the other two
      // without an "Amount" child.
      if (kind == BoosterType::Lives)
        if (engine::Text* t = AmountOf(*fixed)) t->SetText(AmountText(kind, amount));
      continue;
    }
    // Reached by these kinds when their handle is empty. Without this test they would fall through
    // and get an ordinary template entry.
    if (kind == BoosterType::Lives || kind == BoosterType::DoubleShield ||
        kind == BoosterType::DoubleCoins)
      continue;  // the dialog has no entry for it
    engine::GameObject* entry = engine().Instantiate(
        NormalItemTemplate.path, ItemsTransform ? &ItemsTransform->transform() : nullptr);
    // A failed entry is logged and skipped, so the rewards after it still show.
    if (!entry) {
      log().Error("reward dialog: no entry template \"" + NormalItemTemplate.path + "\"");
      continue;
    }
    entry->transform().SetLocalScale({1, 1, 1});
    entry->SetActive(true);
    createdItems.emplace_back(entry);
    if (engine::Text* t = AmountOf(*entry)) t->SetText(AmountText(kind, amount));
    engine::Transform* gift = entry->transform().Find("Gift");
    engine::Image* image = gift ? gift->gameObject().GetComponent<engine::Image>() : nullptr;
    if (image && library) {
      // With no icon for this kind, the picture that came with the template stays.
      if (auto sprite = library->GetBoosterIcon(kind)) {
        image->sprite = std::move(sprite);
        // Has to follow the sprite assignment, as the native size is that of the sprite. The
        // per-kind scale then adjusts the result.
        image->SetNativeSize();
        const float scale = SharedImageLibrary::GetBoosterIconScale(kind);
        gift->SetLocalScale({scale, scale, 1});
      }
    }
  }
  // Started after the loop, so the entries exist before the wait begins. An empty list still
  // starts it.
  if (autoClose) StartCoroutine(CloseRoutine(autoCloseDelay));
}

// Skips the delay but not the closing animation, so the dialog stays for entriesCloseTime. An
// automatic close already waiting is not stopped; it ends at its own isClosed test.
void EarnItemsDialog::OnCloseButtonPressed() {
  StartCoroutine(CloseRoutine(0));
}

// With the default times an automatic close takes 1.5 + 0.2 = 1.7 s, a pressed button 0.2 s. Fixed
// entries are not in createdItems and get no trigger.
engine::Routine EarnItemsDialog::CloseRoutine(float delay) {
  if (delay > 0) co_await engine::WaitForSeconds(delay);
  for (const auto& item : createdItems)
    if (engine::GameObject* entry = item.Get())
      if (auto* animator = entry->GetComponent<engine::Animator>())
        animator->SetTrigger(kCloseTrigger);
  co_await engine::WaitForSeconds(entriesCloseTime);
  // Tested after the last wait, with no co_await between the test and the assignment, so two
  // overlapping routines cannot both reach Close.
  if (isClosed) co_return;
  isClosed = true;
  Close();
}

void EarnItemsDialog::RegisterType(engine::TypeRegistry& types) {
  types.Register<EarnItemsDialog>("EarnItemsDialog")
      .Base<BaseDialog>()
      .Field("isClosed", &EarnItemsDialog::isClosed)
      .Field("autoCloseDelay", &EarnItemsDialog::autoCloseDelay)
      .Field("DoubleCoinsItem", &EarnItemsDialog::DoubleCoinsItem)
      .Field("DoubleShieldTimeItem", &EarnItemsDialog::DoubleShieldTimeItem)
      .Field("InfiniteLifeItemItem", &EarnItemsDialog::InfiniteLifeItemItem)
      .Field("NormalItemTemplate", &EarnItemsDialog::NormalItemTemplate)
      .Field("ItemsTransform", &EarnItemsDialog::ItemsTransform)
      .Field("LeftTopLineBg", &EarnItemsDialog::LeftTopLineBg)
      .Field("RightTopLineBg", &EarnItemsDialog::RightTopLineBg)
      .Op("LoadEarnItems", &EarnItemsDialog::LoadEarnItems)
      .Op("OnCloseButtonPressed", &EarnItemsDialog::OnCloseButtonPressed);
}

namespace {

// A fixed entry of the row: its picture, a badge, and (for unlimited lives) its amount.
engine::GameObject& FixedEntry(InterfacePieces& ui, engine::GameObject& row, const char* name,
                               const char* sprite, const char* badge, bool withAmount) {
  // Built inactive; LoadEarnItems switches on the entries whose kind is among the rewards. A null
  // `badge` leaves the badge out.
  engine::GameObject& entry = ui.Element(name, row, {kEntrySize, kEntrySize});
  ui.Picture("Slot", entry, "Art/Ui#ui/booster_slot", {104, 104}).raycastTarget = false;
  ui.Picture("Gift", entry, sprite, {112, 112}).raycastTarget = false;
  if (badge) ui.Picture("Badge", entry, badge, {60, 40}, {40, 45}).raycastTarget = false;
  if (withAmount) ui.Caption("Amount", entry, "", 34, {150, 44}, {0, -70}).raycastTarget = false;
  entry.SetActive(false);
  return entry;
}

}  // namespace

void EarnItemsDialog::BuildTemplate(engine::GameObject& root) {
  InterfacePieces ui(root.engine());
  InterfacePieces::DialogRoot(root);
  auto& dialog = root.AddComponent<EarnItemsDialog>();

  // A full-size transparent image that makes the whole dialog a close button. The pictures and
  // captions laid over it turn raycastTarget off so that presses reach it.
  engine::GameObject& catcher = ui.Stretched("CloseButton", root);
  catcher.AddComponent<engine::Image>().color = {0, 0, 0, 0};
  catcher.AddComponent<engine::Button>().onClick.AddListener(
      InterfacePieces::Calling(dialog, &EarnItemsDialog::OnCloseButtonPressed));
  dialog.backButton = &catcher;

  engine::Image& shine = ui.Picture("Shine", root, "Art/UiMenu#ui_menu/shine", {300, 300}, {0, 10});
  shine.raycastTarget = false;
  dialog.LeftTopLineBg =
      &ui.Picture("LeftTopLineBg", root, "Art/UiMenu#ui_menu/line_left", {320, 60}, {-330, 190})
           .gameObject();
  dialog.RightTopLineBg =
      &ui.Picture("RightTopLineBg", root, "Art/UiMenu#ui_menu/line_right", {320, 60}, {330, 190})
           .gameObject();
  ui.Caption("Title", root, "Rewards", 52, {400, 70}, {0, 190}).raycastTarget = false;

  // At 150 units an entry and 30 between them, six entries take 1050 of the 1100 units; a seventh
  // would need 1230.
  engine::GameObject& row = ui.Element("Items", root, {1100, kEntrySize + 60}, {0, 0});
  auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
  layout.spacing = kEntrySpacing;
  layout.childAlignment = engine::TextAnchor::MiddleCenter;
  dialog.ItemsTransform = &row;
  dialog.InfiniteLifeItemItem = &FixedEntry(ui, row, "InfiniteLifeItem", "Art/Ui#ui/booster_Lives",
                                            "Art/Ui#ui/icon_infinite_life", true);
  dialog.DoubleCoinsItem = &FixedEntry(ui, row, "DoubleCoinsItem", "Art/Ui#ui/booster_DoubleCoins",
                                       "Art/Ui#ui/badge_doubletime", false);
  dialog.DoubleShieldTimeItem =
      &FixedEntry(ui, row, "DoubleShieldTimeItem", "Art/Ui#ui/booster_DoubleShield",
                  "Art/Ui#ui/badge_doubletime", false);
}

}  // namespace game
