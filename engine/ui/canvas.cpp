/*
 * Lays out, draws and hit-tests a tree of interface objects by recursive walks from the canvas's
 * transform. UpdateLayout sizes the root to the screen, fits content from the leaves up, then
 * arranges from the root down, so groups place children whose fitted sizes are already set. Draw
 * and Raycast visit parents before children in the same order, passing inherited group and mask
 * state as arguments, so the reversed hit list matches what is seen on top. The two layout walks
 * share the scratch list children_, refilled before each use.
 */
#include "engine/ui/canvas.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/draw_context.hpp"
#include "engine/render/render_module.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {

// Returns null for a disabled component as for a missing one, so callers need a single test.
template <class T>
T* Live(const GameObject& go) {
  T* c = go.GetComponent<T>();
  return c && c->enabled() ? c : nullptr;
}

}  // namespace

void Canvas::Awake() {
  RectTransform::Of(gameObject());
  engine().ModuleOrCreate<EventSystem>();  // an interface takes pointers from the start
}

void Canvas::OnEnable() {
  engine().ModuleOrCreate<RenderModule>().Add(*this);
}
void Canvas::OnDisable() {
  engine().ModuleOrCreate<RenderModule>().Remove(*this);
}

void Canvas::SetSortingOrder(int order) {
  sortingOrder = order;
  engine().ModuleOrCreate<RenderModule>().CanvasOrderChanged();
}

float Canvas::scaleFactor() const {
  return engine().ModuleOrCreate<RenderModule>().canvasScale();
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::UpdateLayout() {
  // A nested canvas hands the request to its root; the root != this test keeps that from recursing
  // forever.
  if (!isRootCanvas()) {
    if (Canvas* root = RectTransform::Of(gameObject()).canvas(); root && root != this)
      root->UpdateLayout();
    return;
  }
  auto& render = engine().ModuleOrCreate<RenderModule>();
  const float w = static_cast<float>(render.screenWidth());
  const float h = static_cast<float>(render.screenHeight());
  const float s = render.canvasScale();
  RectTransform& rt = RectTransform::Of(gameObject());
  // With both anchors on one point, sizeDelta is the size itself: a 1920x1080 screen at scale 1.5
  // gives 1280x720 units.
  rt.anchorMin = rt.anchorMax = Vec2{0.5f, 0.5f};
  rt.sizeDelta = Vec2{w / s, h / s};
  Transform& t = transform();
  const Vec3 parentScale = t.parent() ? t.parent()->lossyScale() : Vec3{1, 1, 1};
  // Divides out the parent's world scale so the canvas ends up at s: with s 1.5 under a parent
  // scaled by 2, the local scale is 0.75. A zero parent scale cannot be divided out, so s is used
  // as it is.
  const Vec3 wantedScale{parentScale.x != 0 ? s / parentScale.x : s,
                         parentScale.y != 0 ? s / parentScale.y : s, 1};
  if (!(t.localScale() == wantedScale)) t.SetLocalScale(wantedScale);
  // Places the pivot at its own fraction of the screen, which puts the bottom-left corner at (0,
  // 0): a 0.5, 0.5 pivot on 1920x1080 goes to (960, 540).
  const Vec3 wantedPosition{w * rt.pivot.x, h * rt.pivot.y, 0};
  if (!(t.position() == wantedPosition)) t.SetPosition(wantedPosition);
  if (t.rotation() != 0) t.SetRotation(0);
  FitContent(t);
  LayoutChildren(t);
}

void Canvas::FitContent(Transform& t) {
  // Children go first, so an outer fitter measures inner elements that already have their fitted
  // size.
  for (Transform* child : t.children())
    if (child->gameObject().activeSelf()) FitContent(*child);
  GameObject& go = t.gameObject();
  ContentSizeFitter* fitter = Live<ContentSizeFitter>(go);
  RectTransform* rt = go.GetComponent<RectTransform>();
  if (!fitter || !rt) return;
  // Filled only after the recursion above, because deeper calls overwrite the same list.
  children_.clear();
  for (Transform* child : t.children())
    if (child->gameObject().activeSelf())
      if (auto* c = child->gameObject().GetComponent<RectTransform>()) children_.push_back(c);
  fitter->Fit(*rt, Live<LayoutGroup>(go), children_);
}

void Canvas::LayoutChildren(Transform& t) {
  GameObject& go = t.gameObject();
  RectTransform* rt = go.GetComponent<RectTransform>();
  const Rect own = rt ? rt->rect() : Rect{};
  if (LayoutGroup* group = Live<LayoutGroup>(go); group && rt) {
    children_.clear();
    for (Transform* child : t.children())
      if (child->gameObject().activeSelf())
        if (auto* c = child->gameObject().GetComponent<RectTransform>()) children_.push_back(c);
    // Must run before the loop below, whose recursion refills children_.
    group->Arrange(*rt, children_);
  }
  for (Transform* child : t.children()) {
    GameObject& cg = child->gameObject();
    if (!cg.activeSelf()) continue;
    // Syncs the child before descending, since the next level reads the child's rect() as its
    // parent rectangle.
    if (auto* c = cg.GetComponent<RectTransform>()) c->Sync(rt ? &own : nullptr);
    LayoutChildren(*child);
  }
}

void Canvas::Draw(DrawContext& dc) {
  if (!gameObject().activeInHierarchy()) return;
  auto& render = engine().ModuleOrCreate<RenderModule>();
  DrawNode(dc, transform(), 1, UiDrawState{&render, 1, render.canvasScale(), dc.height()});
}

void Canvas::DrawNode(DrawContext& dc, Transform& t, float alpha, const UiDrawState& base) {
  GameObject& go = t.gameObject();
  if (!go.activeInHierarchy()) return;
  // Nested groups multiply: 0.5 inside 0.5 draws at 0.25, or at 0.5 if the inner one ignores its
  // parents.
  if (CanvasGroup* group = Live<CanvasGroup>(go))
    alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
  if (alpha <= 0) return;
  UiDrawState state = base;
  state.alpha = alpha;
  for (const auto& c : go.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) g->DrawGraphic(dc, state);
  bool clipping = false;
  // The clip is pushed after this object's own graphics, so the mask cuts only its descendants.
  if (Live<RectMask2D>(go)) {
    if (auto* rt = go.GetComponent<RectTransform>()) {
      Vec3 corners[4];
      rt->GetWorldCorners(corners);
      float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
      for (const Vec3& p : corners) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
      }
      // World y grows upwards and clip rows grow downwards, hence the flip: at height 720, y from
      // 600 to 700 becomes top 20 and height 100. Sizes are differences of rounded edges, so both
      // edges land on the pixel nearest to them.
      const float h = static_cast<float>(dc.height());
      const int left = static_cast<int>(std::lround(minX));
      const int top = static_cast<int>(std::lround(h - maxY));
      dc.PushClip(SDL_Rect{left, top, static_cast<int>(std::lround(maxX)) - left,
                           static_cast<int>(std::lround(h - minY)) - top});
      clipping = true;
    }
  }
  for (Transform* child : t.children()) DrawNode(dc, *child, alpha, base);
  if (clipping) dc.PopClip();
}

void Canvas::Raycast(Vec2 screenPoint, std::vector<Graphic*>& hits) {
  hits.clear();
  if (!gameObject().activeInHierarchy()) return;
  RaycastNode(transform(), screenPoint, false, false, hits);
  std::reverse(hits.begin(), hits.end());  // drawn last is on top
}

void Canvas::RaycastNode(Transform& t, Vec2 point, bool blocked, bool clipped,
                         std::vector<Graphic*>& hits) {
  GameObject& go = t.gameObject();
  if (!go.activeInHierarchy()) return;
  if (CanvasGroup* group = Live<CanvasGroup>(go))
    blocked =
        group->ignoreParentGroups ? !group->blocksRaycasts : blocked || !group->blocksRaycasts;
  if (!blocked && !clipped) {
    for (const auto& c : go.components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (g && g->enabled() && g->raycastTarget && g->rectTransform().ContainsScreenPoint(point))
        hits.push_back(g);
    }
  }
  // Tested after the object's own graphics, as in DrawNode; once the point is outside a mask,
  // clipped stays true for everything below.
  if (Live<RectMask2D>(go))
    if (auto* rt = go.GetComponent<RectTransform>())
      clipped = clipped || !rt->ContainsScreenPoint(point);
  for (Transform* child : t.children()) RaycastNode(*child, point, blocked, clipped, hits);
}

}  // namespace engine
