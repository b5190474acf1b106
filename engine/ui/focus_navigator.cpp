#include "engine/ui/focus_navigator.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {

constexpr const char* kHighlightName = "FocusHighlight";
// A button off to the side counts this much more than one straight ahead: moving down from a
// tile picks the tile under it, not a nearer one a column over.
constexpr float kSideWeight = 5;
// A button further across than this many times its distance ahead is not "that way".
constexpr float kWidestTurn = 2;
// Buttons whose centres are this close on the other axis count as in the same row or column.
constexpr float kSameLine = 8;

struct ScreenRect {
  float left, bottom, right, top;
  Vec2 centre() const { return {(left + right) / 2, (bottom + top) / 2}; }
  bool Contains(Vec2 p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
};

ScreenRect RectOf(const RectTransform& rt) {
  Vec3 c[4];
  rt.GetWorldCorners(c);
  ScreenRect r{c[0].x, c[0].y, c[0].x, c[0].y};
  for (const Vec3& p : c) {
    r.left = std::min(r.left, p.x);
    r.right = std::max(r.right, p.x);
    r.bottom = std::min(r.bottom, p.y);
    r.top = std::max(r.top, p.y);
  }
  return r;
}

// Inside the viewports above it: a scroll view's other pages are not on show.
bool InsideViewports(const GameObject& o, Vec2 centre) {
  for (const Transform* t = o.transform().parent(); t; t = t->parent()) {
    const GameObject& up = t->gameObject();
    if (!up.GetComponent<RectMask2D>()) continue;
    if (const auto* view = up.GetComponent<RectTransform>();
        view && !RectOf(*view).Contains(centre))
      return false;
  }
  return true;
}

// Covers the whole screen (a clear catcher of taps anywhere).
bool CoversScreen(const Button& button, const RectTransform& screen) {
  const ScreenRect b = RectOf(RectTransform::Of(button.gameObject()));
  const ScreenRect s = RectOf(screen);
  return b.left <= s.left && b.bottom <= s.bottom && b.right >= s.right && b.top >= s.top;
}

Vec2 CentreOf(const Button& button) {
  return RectOf(RectTransform::Of(button.gameObject())).centre();
}

}  // namespace

void FocusNavigator::SetScope(GameObject* root, GameObject* preferred, GameObject* avoid) {
  preferred_ = preferred;
  avoid_ = avoid;
  if (scope_.Get() == root && root) return;
  scope_ = root;
  moved_ = false;
  focused_ = nullptr;
  if (shown_) ChooseFocus();  // the keys are in use: the frame moves to the new scope at once
}

void FocusNavigator::ChooseFocus() {
  const std::vector<Button*> candidates = Candidates();
  Button* first = nullptr;
  for (Button* b : candidates)
    if (&b->gameObject() != avoid_.Get()) {
      first = b;
      break;
    }
  if (!first && !candidates.empty()) first = candidates.front();
  if (GameObject* preferred = preferred_.Get())
    if (Button* b = preferred->GetComponent<Button>();
        b && std::find(candidates.begin(), candidates.end(), b) != candidates.end())
      first = b;
  Focus(first);
}

bool FocusNavigator::Visible(const Button& button) const {
  const GameObject& o = button.gameObject();
  if (!o.activeInHierarchy() || o.IsBeingDestroyed() || !button.enabled() ||
      !button.IsInteractable() || !button.navigable)
    return false;
  const auto* rt = o.GetComponent<RectTransform>();
  if (!rt) return false;
  const Vec2 c = RectOf(*rt).centre();
  if (!InsideViewports(o, c)) return false;
  if (const Canvas* canvas = rt->canvas())
    if (const auto* screen = canvas->gameObject().GetComponent<RectTransform>();
        screen && !RectOf(*screen).Contains(c))
      return false;
  return true;
}

std::vector<Button*> FocusNavigator::Candidates() const {
  std::vector<Button*> out;
  GameObject* root = scope_.Get();
  if (!root || !root->activeInHierarchy()) return out;
  // Where everything is now (headless runs lay the interface out only when they draw).
  if (const auto* rt = root->GetComponent<RectTransform>())
    if (Canvas* canvas = rt->canvas()) canvas->UpdateLayout();
  // A button on the scope's own object, or one over the whole screen, is a backdrop or a catcher
  // of taps anywhere (a tap outside closes), not a button to go to.
  const RectTransform* screen = nullptr;
  if (const auto* rt = root->GetComponent<RectTransform>())
    if (const Canvas* canvas = rt->canvas())
      screen = canvas->gameObject().GetComponent<RectTransform>();
  for (Button* b : root->GetComponentsInChildren<Button>())
    if (&b->gameObject() != root && Visible(*b) && !(screen && CoversScreen(*b, *screen)))
      out.push_back(b);
  std::stable_sort(out.begin(), out.end(), [](const Button* a, const Button* b) {
    const Vec2 pa = CentreOf(*a), pb = CentreOf(*b);
    if (std::fabs(pa.y - pb.y) > kSameLine) return pa.y > pb.y;
    return pa.x < pb.x;
  });
  return out;
}

Button* FocusNavigator::focused() const {
  Button* b = focused_.Get();
  return Shown(b) ? b : nullptr;
}

void FocusNavigator::Focus(Button* button) {
  focused_ = button;
  PlaceHighlight();
}

bool FocusNavigator::Move(Vec2 direction) {
  const std::vector<Button*> candidates = Candidates();
  if (candidates.empty()) return false;
  Button* from = focused();
  if (!from) {
    Focus(candidates.front());
    return true;
  }
  const Vec2 origin = CentreOf(*from);
  const Vec2 dir = direction.Normalized();
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Button* b : candidates) {
    if (b == from) continue;
    const Vec2 d = CentreOf(*b) - origin;
    const float ahead = d.x * dir.x + d.y * dir.y;
    if (ahead <= kSameLine) continue;  // not that way
    const float side = std::fabs(d.x * dir.y - d.y * dir.x);
    if (side > kWidestTurn * ahead) continue;  // more across than that way
    const float score = ahead + kSideWeight * side;
    if (score < bestScore) bestScore = score, best = b;
  }
  if (!best) return false;
  Focus(best);
  return true;
}

bool FocusNavigator::PressFocused() {
  if (!focused()) ChooseFocus();
  Button* b = focused();
  if (!b || !b->IsInteractable()) return false;
  b->onClick.Invoke();
  return true;
}

bool FocusNavigator::HandleKeys(const Input& input, bool enterPressesFocus) {
  if (input.lastDevice() == InputDevice::Pointer) {
    ShowHighlight(false);
    return false;
  }
  Vec2 dir{};
  if (input.GetActionDown(InputAction::Left)) dir = {-1, 0};
  if (input.GetActionDown(InputAction::Right)) dir = {1, 0};
  if (input.GetActionDown(InputAction::Up)) dir = {0, 1};
  if (input.GetActionDown(InputAction::Down)) dir = {0, -1};
  if (dir.x != 0 || dir.y != 0) {
    if (!focused()) {
      ChooseFocus();
    } else if (shown_) {
      Move(dir);  // the first press only shows where the focus is
    }
    moved_ = true;
    ShowHighlight(focused() != nullptr);
    return true;
  }
  if ((moved_ || enterPressesFocus) && input.GetActionDown(InputAction::Submit))
    return PressFocused();
  return false;
}

void FocusNavigator::ShowHighlight(bool show) {
  shown_ = show;
  PlaceHighlight();
}

GameObject& FocusNavigator::Highlight() {
  if (GameObject* h = highlight_.Get(); h && !h->IsBeingDestroyed()) return *h;
  edges_.clear();
  GameObject& h = engine().CreateGameObject(kHighlightName);
  RectTransform::Of(h);
  // A dark edge outside a bright one, four bars each, so the frame reads on any colour.
  const float t = highlightThickness;
  struct Bar {
    Vec2 anchorMin, anchorMax, offsetMin, offsetMax;
  };
  const Bar bars[] = {
      {{0, 1}, {1, 1}, {0, -t}, {0, 0}},  // top
      {{0, 0}, {1, 0}, {0, 0}, {0, t}},   // bottom
      {{0, 0}, {0, 1}, {0, 0}, {t, 0}},   // left
      {{1, 0}, {1, 1}, {-t, 0}, {0, 0}},  // right
  };
  for (int layer = 0; layer < 2; ++layer) {
    const float grow = layer == 0 ? 2.0f : 0.0f;
    for (const Bar& bar : bars) {
      GameObject& o = engine().CreateGameObject(layer == 0 ? "Shadow" : "Edge", &h.transform());
      RectTransform& rt = RectTransform::Of(o);
      rt.SetAnchors(bar.anchorMin, bar.anchorMax);
      rt.SetOffsetMin({bar.offsetMin.x - grow, bar.offsetMin.y - grow});
      rt.SetOffsetMax({bar.offsetMax.x + grow, bar.offsetMax.y + grow});
      Image& image = o.AddComponent<Image>();
      image.raycastTarget = false;
      image.color = layer == 0 ? highlightShadow : highlightColor;
      if (layer == 1) edges_.emplace_back(&image);
    }
  }
  highlight_ = &h;
  return h;
}

bool FocusNavigator::Shown(const Button* button) const {
  if (!button) return false;
  const GameObject& o = button->gameObject();
  if (!o.activeInHierarchy() || o.IsBeingDestroyed()) return false;
  if (button->IsInteractable()) return Visible(*button);
  // Not interactable: only whether it is on show inside its viewports counts here.
  const auto* rt = o.GetComponent<RectTransform>();
  if (!rt) return false;
  return InsideViewports(o, RectOf(*rt).centre());
}

void FocusNavigator::PlaceHighlight() {
  Button* b = focused_.Get();
  if (!Shown(b)) b = nullptr;
  GameObject* existing = highlight_.Get();
  if (!shown_ || !b) {
    if (existing && !existing->IsBeingDestroyed()) existing->SetActive(false);
    return;
  }
  GameObject& h = Highlight();
  if (h.transform().parent() != &b->transform()) h.transform().SetParent(&b->transform(), false);
  h.transform().SetAsLastSibling();  // over the button's own pictures and labels
  RectTransform& rt = RectTransform::Of(h);
  rt.Stretch();
  rt.SetOffsetMin({-highlightMargin, -highlightMargin});
  rt.SetOffsetMax({highlightMargin, highlightMargin});
  h.SetActive(true);
}

void FocusNavigator::LateUpdate() {
  GameObject* h = highlight_.Get();
  if (!shown_) return;
  // The focused button went away (a page turned, a dialog closed): the first one left takes it.
  // A button that only cannot be pressed for now keeps it (a world card coming into the middle).
  if (!Shown(focused_.Get())) {
    ChooseFocus();
    h = highlight_.Get();
  }
  if (!h || !h->activeSelf()) return;
  pulseTime_ += time().deltaTime;
  const float breath =
      0.5f + 0.5f * std::sin(pulseTime_ * 2 * std::numbers::pi_v<float> / pulsePeriod);
  for (const Handle<Image>& edge : edges_)
    if (Image* image = edge.Get()) image->color.a = 0.65f + 0.35f * breath;
}

void FocusNavigator::OnDestroy() {
  if (GameObject* h = highlight_.Get(); h && !h->IsBeingDestroyed()) engine().Destroy(*h);
}

}  // namespace engine
