/*
 * Runs a carousel of child cards whose positions are spread evenly from 0 to 1. Start measures the
 * children, sets locks and padding, and schedules the opening position. Each Update either copies
 * the scroll bar into scrollPosition while the button is held or eases the bar toward the card at
 * scrollPosition, then uses that same value to choose the card, publish the selected world and
 * ease sizes and alphas. TurnBy changes only scrollPosition; the next Update without a press
 * starts moving the bar there.
 */
#include "game/screens/select_world_scroll_view.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/render/render_module.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scrollbar.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/flow/game_manager.hpp"
#include "game/screens/select_world_controller.hpp"

namespace game {

namespace {

// Covers a tenth of the remaining gap on each call: from 0.7 toward 1 it gives 0.73, then 0.757.
float Toward(float from, float to) {
  return from + (to - from) * SelectWorldScrollView::kEase;
}

// Eases only the alpha; the colour is rewritten as white, so a tint set on this image does not
// last. A card without the child or without its Image is skipped.
void EaseAlpha(engine::GameObject& card, const char* child, float target) {
  engine::Transform* t = card.transform().Find(child);
  if (!t) return;
  if (auto* image = t->gameObject().GetComponent<engine::Image>()) {
    image->color = engine::Color{1, 1, 1, Toward(image->color.a, target)};
  }
}

}  // namespace

engine::GameObject* SelectWorldScrollView::Card(int index) const {
  engine::Transform* t = transform().GetChild(index);
  return t ? &t->gameObject() : nullptr;
}

// With three cards the distance is 0.5, so 0.3 falls to card 1, while exactly 0.25 lies on a
// border and gives -1. Callers must handle -1 before using the result as an index.
int SelectWorldScrollView::CardAt(float position) const {
  for (int i = 0; i < static_cast<int>(positions.size()); ++i) {
    if (position > positions[i] - distance / 2 && position < positions[i] + distance / 2) return i;
  }
  return -1;
}

void SelectWorldScrollView::Start() {
  const int n = transform().childCount();
  // The spacing divides by n - 1, so one card would divide by zero. Returning here leaves
  // positions empty, which makes Update and TurnBy do nothing.
  if (n < 2) {
    log().Error("SelectWorldScrollView " + gameObject().name() +
                ": needs at least two world cards");
    return;
  }
  distance = 1.0f / static_cast<float>(n - 1);
  positions.clear();
  for (int i = 0; i < n; ++i) positions.push_back(distance * static_cast<float>(i));

  // The last card never counts as reached: with 5 cards a saved 9 becomes 4. The check for two
  // cards above keeps the upper bound at 1 or more, as clamp needs.
  highest_ = std::clamp(GamePlayerPrefs::GetInt(GamePlayerPrefsKeys::WorldReached, 1), 1, n - 1);
  for (int i = 0; i < n; ++i) {
    engine::GameObject* card = Card(i);
    // highest_ counts from 1 and i from 0: a value of 2 unlocks cards 0 and 1 and shows the lock
    // from card 2 on.
    if (engine::Transform* lock = card->transform().Find("Lock"))
      lock->gameObject().SetActive(i >= highest_);
    if (i != highest_ - 1) card->transform().SetLocalScale({kSmallScale, kSmallScale, 1});
  }

  // Room on both sides so that the first and the last card can sit in the middle.
  if (auto* layout = GetComponent<engine::HorizontalLayoutGroup>()) {
    int width = 1280, height = 720;
    if (auto* render = engine().Module<engine::RenderModule>()) {
      width = render->screenWidth();
      height = render->screenHeight();
    }
    const float k = static_cast<float>(height) / 720;
    float w = 0;
    if (auto* first = Card(0)->GetComponent<engine::RectTransform>()) w = first->rect().width;
    // k is the screen height relative to 720, and dividing by it turns pixels back into layout
    // units. At 2560 x 1440 with a card 400 wide, (1280 - 400) / 2 gives 440, the same as at 1280
    // x 720.
    const int pad = static_cast<int>((static_cast<float>(width) / 2 - k * w * 0.5f) / k);
    layout->paddingLeft = pad;
    layout->paddingRight = pad;
  }

  // Until this runs, Update works from the scrollPosition the component already holds.
  Invoke(0.05, [this] {
    scrollPosition = positions[highest_ - 1];
    if (scrollbar) scrollbar->SetValue(scrollPosition);
  });
}

void SelectWorldScrollView::TurnBy(int cards) {
  if (positions.empty()) return;
  const int last = static_cast<int>(positions.size()) - 1;
  // On a border between two bands targetCard gives -1, which is taken as the first card here.
  const int now = std::max(targetCard(), 0);
  scrollPosition = positions[static_cast<std::size_t>(std::clamp(now + cards, 0, last))];
}

void SelectWorldScrollView::Update() {
  if (positions.empty()) return;
  auto* input = engine().Module<engine::Input>();
  if (input && input->GetMouseButton(0)) {
    if (scrollbar) scrollPosition = scrollbar->value();
  } else {
    // scrollPosition stays as the last press or TurnBy left it, so the target does not drift while
    // the bar eases toward it.
    const int i = CardAt(scrollPosition);
    if (i >= 0 && scrollbar) scrollbar->SetValue(Toward(scrollbar->value(), positions[i]));
  }

  // May be -1 on a border; then no card is chosen, all of them ease to the small, dim state and
  // selectedWorld keeps its value.
  const int current = CardAt(scrollPosition);
  for (int i = 0; i < static_cast<int>(positions.size()); ++i) {
    engine::GameObject* card = Card(i);
    if (!card) continue;
    const bool chosen = i == current;
    if (chosen) {
      // Must be set before the dots are refreshed, because UpdateIndicatorDots reads it back.
      if (GameManager* gm = GameManager::Instance) gm->selectedWorld = i + 1;
      if (selectWorldController) selectWorldController->UpdateIndicatorDots();
    }
    if (engine::Transform* image = card->transform().Find("Image")) {
      if (auto* button = image->gameObject().GetComponent<engine::Button>())
        button->interactable = chosen && i < highest_;  // a locked world cannot be entered
    }
    const float scale = chosen ? 1.0f : kSmallScale;
    const engine::Vec3 s = card->transform().localScale();
    card->transform().SetLocalScale({Toward(s.x, scale), Toward(s.y, scale), s.z});
    const float alpha = chosen ? 1.0f : kDimAlpha;
    EaseAlpha(*card, "Image", alpha);
    EaseAlpha(*card, "Lock", alpha);
  }
}

void SelectWorldScrollView::RegisterType(engine::TypeRegistry& types) {
  types.Register<SelectWorldScrollView>("SelectWorldScrollView")
      .Field("scrollPosition", &SelectWorldScrollView::scrollPosition)
      .Field("distance", &SelectWorldScrollView::distance);
}

}  // namespace game
