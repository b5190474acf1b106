/*
 * Describes the interface components to the type registry, so that they can be reached by type
 * name and their members by string. Plain data is registered as a member pointer; a member whose
 * change needs extra work goes through a getter and setter pair, and state that is only reported
 * has a getter alone. Derived types name their base, which is registered earlier in the same
 * function, and add just their own members. The strings are the names callers look up, so renaming
 * a C++ member does not require changing its string, while changing a string breaks whoever uses
 * it.
 */
#include "engine/ui/ui_types.hpp"

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/render_module.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/focus_navigator.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"

namespace engine {

void RegisterUiTypes(TypeRegistry& registry) {
  // Written through SetSortingOrder, not straight into the member, so the canvas learns of the
  // change.
  registry.Register<Canvas>("Canvas").Property<int>(
      "sortingOrder", [](const Canvas& c) { return c.sortingOrder; },
      [](Canvas& c, int v) { c.SetSortingOrder(v); });

  // The anchors, pivot and sizeDelta are stored values. The position and the two offsets go
  // through accessors, and size has no setter here: it is changed through the other members.
  registry.Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Property<Vec2>(
          "anchoredPosition", [](const RectTransform& r) { return r.anchoredPosition(); },
          [](RectTransform& r, Vec2 v) { r.SetAnchoredPosition(v); })
      .Property<Vec2>(
          "offsetMin", [](const RectTransform& r) { return r.offsetMin(); },
          [](RectTransform& r, Vec2 v) { r.SetOffsetMin(v); })
      .Property<Vec2>(
          "offsetMax", [](const RectTransform& r) { return r.offsetMax(); },
          [](RectTransform& r, Vec2 v) { r.SetOffsetMax(v); })
      .Property<Vec2>("size", [](const RectTransform& r) { return r.size(); });

  // Image and Text take these members over through Base, so a change here shows up in both.
  registry.Register<Graphic>("Graphic")
      .Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget)
      .Property<std::string>(
          "material",
          [](const Graphic& g) { return g.material ? g.material->name() : std::string(); },
          [](Graphic& g, std::string v) {
            // The empty string is also what the getter returns for no material, so a value that
            // was read can be written back.
            if (v.empty()) {
              g.material = nullptr;
              return;
            }
            // The result is assigned before it is checked: an unknown name leaves the graphic with
            // no material, not with its previous one, and the error names the string that was
            // asked for.
            g.material = g.engine().ModuleOrCreate<RenderModule>().materials().Find(v);
            if (!g.material) g.log().Error("no material named \"" + v + "\"");
          });

  registry.Register<Image>("Image")
      .Base<Graphic>()
      .Property<std::string>(
          "sprite", [](const Image& i) { return i.sprite ? i.sprite->path : std::string(); },
          [](Image& i, std::string v) {
            // Sprites are named by their path, as the getter returns it. Empty clears the sprite;
            // unlike for a material, a name that is not found logs nothing here.
            i.sprite =
                v.empty() ? nullptr : i.engine().ModuleOrCreate<RenderModule>().sprites().Find(v);
          })
      .Field("type", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Property<float>(
          "fillAmount", [](const Image& i) { return i.fillAmount; },
          [](Image& i, float v) { i.SetFillAmount(v); })
      .Field("preserveAspect", &Image::preserveAspect)
      .Op("SetNativeSize", &Image::SetNativeSize);

  // Only the string needs a setter, being private. The other members can be plain fields because
  // Text::DrawGraphic compares the whole style with the last one made and rasterizes again when,
  // say, fontSize goes from 14 to 20.
  registry.Register<Text>("Text")
      .Base<Graphic>()
      .Property<std::string>(
          "text", [](const Text& t) { return t.text(); },
          [](Text& t, std::string v) { t.SetText(std::move(v)); })
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("fontStyle", &Text::fontStyle)
      .Field("alignment", &Text::alignment)
      .Field("horizontalOverflow", &Text::horizontalOverflow)
      .Field("supportRichText", &Text::supportRichText)
      .Field("outlineWidth", &Text::outlineWidth)
      .Field("outlineColor", &Text::outlineColor);

  // The colours and interactable are read again in each LateUpdate, so writing the fields is
  // enough to change the tint. isPressed follows the pointer and can only be read.
  registry.Register<Selectable>("Selectable")
      .Field("interactable", &Selectable::interactable)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("normalColor", &Selectable::normalColor)
      .Field("pressedColor", &Selectable::pressedColor)
      .Field("disabledColor", &Selectable::disabledColor)
      .Property<bool>("isPressed", [](const Selectable& s) { return s.isPressed(); });

  // Adds no members of its own; what Selectable registers is all that is offered by name.
  registry.Register<Button>("Button").Base<Selectable>();

  // Setting value acts like a user's move: it is clamped, snapped and told to the listeners if it
  // changed. Setting size moves the handle but tells nobody. Direction and numberOfSteps are plain
  // fields, so a new direction shows at the next UpdateVisuals, and a new step count applies from
  // the next value set.
  registry.Register<Scrollbar>("Scrollbar")
      .Base<Selectable>()
      .Field("handleRect", &Scrollbar::handleRect)
      .Field("direction", &Scrollbar::direction)
      .Field("numberOfSteps", &Scrollbar::numberOfSteps)
      .Property<float>(
          "value", [](const Scrollbar& s) { return s.value(); },
          [](Scrollbar& s, float v) { s.SetValue(v); })
      .Property<float>(
          "size", [](const Scrollbar& s) { return s.size(); },
          [](Scrollbar& s, float v) { s.SetSize(v); });

  // The three normalized positions are views of one scroll position: the single-axis setters pass
  // axis 0 or 1 and the value for that axis. dragging is only reported, since it belongs to the
  // drag handlers.
  registry.Register<ScrollRect>("ScrollRect")
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
      .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
      .Property<Vec2>(
          "normalizedPosition", [](const ScrollRect& s) { return s.normalizedPosition(); },
          [](ScrollRect& s, Vec2 v) { s.SetNormalizedPosition(v); })
      .Property<float>(
          "horizontalNormalizedPosition",
          [](const ScrollRect& s) { return s.horizontalNormalizedPosition(); },
          [](ScrollRect& s, float v) { s.SetHorizontalNormalizedPosition(v); })
      .Property<float>(
          "verticalNormalizedPosition",
          [](const ScrollRect& s) { return s.verticalNormalizedPosition(); },
          [](ScrollRect& s, float v) { s.SetVerticalNormalizedPosition(v); })
      .Property<bool>("dragging", [](const ScrollRect& s) { return s.dragging(); })
      .Op("StopMovement", &ScrollRect::StopMovement);

  registry.Register<LayoutGroup>("LayoutGroup")
      .Property<std::vector<int>>(
          "padding",
          [](const LayoutGroup& g) {
            // The order is left, right, top, bottom, and the setter below must keep to it: {4, 4,
            // 8, 0} means 4 at each side, 8 above and nothing below.
            return std::vector<int>{g.paddingLeft, g.paddingRight, g.paddingTop, g.paddingBottom};
          },
          [](LayoutGroup& g, std::vector<int> v) {
            // A list of another length is ignored and the old padding stays, which also keeps the
            // indexing within bounds.
            if (v.size() == 4) g.SetPadding(v[0], v[1], v[2], v[3]);
          })
      .Field("childAlignment", &LayoutGroup::childAlignment);

  // Padding and childAlignment come from LayoutGroup. Spacing is registered by each layout type
  // separately, as it is not a member of the base registration.
  registry.Register<GridLayoutGroup>("GridLayoutGroup")
      .Base<LayoutGroup>()
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("startCorner", &GridLayoutGroup::startCorner)
      .Field("startAxis", &GridLayoutGroup::startAxis)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);

  registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup")
      .Base<LayoutGroup>()
      .Field("spacing", &HorizontalLayoutGroup::spacing)
      .Field("childForceExpandWidth", &HorizontalLayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &HorizontalLayoutGroup::childForceExpandHeight)
      .Field("childControlWidth", &HorizontalLayoutGroup::childControlWidth)
      .Field("childControlHeight", &HorizontalLayoutGroup::childControlHeight)
      .Field("reverseArrangement", &HorizontalLayoutGroup::reverseArrangement);

  registry.Register<ContentSizeFitter>("ContentSizeFitter")
      .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
      .Field("verticalFit", &ContentSizeFitter::verticalFit);

  // Selectable::IsInteractable reads interactable and ignoreParentGroups from the groups above it
  // on each call, so writing these fields takes effect at the next call.
  registry.Register<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

  // Registered by name alone, with no members to set.
  registry.Register<RectMask2D>("RectMask2D");

  registry.Register<FocusNavigator>("FocusNavigator")
      .Property<std::string>("focusedPath",
                             [](const FocusNavigator& f) {
                               // From below the scope, "LevelButton3/Button"; "" for none.
                               const Button* b = f.focused();
                               std::string path;
                               // Climbs from the button and puts each name in front: "Button"
                               // first, then "LevelButton3/Button". The slash is added only once
                               // there is something behind it. The scope's own name is left out,
                               // so a focused button that sits on the scope object gives "" too;
                               // if the scope is not above the button, the path runs from the
                               // root.
                               for (const Transform* t = b ? &b->transform() : nullptr;
                                    t && &t->gameObject() != f.scope(); t = t->parent())
                                 path = t->gameObject().name() + (path.empty() ? "" : "/") + path;
                               return path;
                             })
      .Property<bool>("highlightShown", [](const FocusNavigator& f) { return f.highlightShown(); });

  // The first eight are settings and references held as fields. horizontal and vertical are the
  // stick's output, asked from the component at each read and not writable.
  registry.Register<Joystick>("Joystick")
      .Field("joystickType", &Joystick::joystickType)
      .Field("axisOptions", &Joystick::axisOptions)
      .Field("handleRange", &Joystick::handleRange)
      .Field("deadZone", &Joystick::deadZone)
      .Field("snapX", &Joystick::snapX)
      .Field("snapY", &Joystick::snapY)
      .Field("background", &Joystick::background)
      .Field("handle", &Joystick::handle)
      .Property<float>("horizontal", [](const Joystick& j) { return j.Horizontal(); })
      .Property<float>("vertical", [](const Joystick& j) { return j.Vertical(); });
}

}  // namespace engine
