/*
 * Builds dialog parts as trees of game objects, each piece made from simpler ones. Element creates
 * and places an object, Picture adds an image to it, and the frame and buttons add labels or
 * clicks on top of a Picture. The references returned point to components on objects parented in
 * the scene, so a DialogPieces can be a short-lived helper.
 */
#include "game/screens/dialog_pieces.hpp"

#include <utility>

#include "engine/core/engine.hpp"
#include "engine/render/render_module.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace game {

using engine::GameObject;
using engine::Vec2;

// sprites_ is declared before engine_ and so is initialised first; it has to be taken from the
// parameter, not from the member.
DialogPieces::DialogPieces(engine::Engine& engine)
    : sprites_(engine.ModuleOrCreate<engine::RenderModule>().sprites()), engine_(engine) {}

void DialogPieces::DialogRoot(GameObject& root) {
  engine::RectTransform::Of(root).Stretch();
}

GameObject& DialogPieces::Element(const std::string& name, GameObject& parent, Vec2 size, Vec2 at) {
  GameObject& o = engine_.CreateGameObject(name, &parent.transform());
  engine::RectTransform& rt = engine::RectTransform::Of(o);
  rt.sizeDelta = size;
  rt.SetAnchoredPosition(at);
  return o;
}

engine::Image& DialogPieces::Picture(const std::string& name, GameObject& parent,
                                     const std::string& sprite, Vec2 fallback, Vec2 at) {
  auto art = sprites_.Find(sprite);
  // The art is looked up before the object is made because its pixel size decides the object's
  // size.
  GameObject& o = Element(name, parent, art ? art->pixelSize() : fallback, at);
  auto& image = o.AddComponent<engine::Image>();
  image.sprite = art;
  if (!art) image.color = {0.2f, 0.2f, 0.2f, 0.6f};
  return image;
}

engine::Image& DialogPieces::Sized(const std::string& name, GameObject& parent,
                                   const std::string& sprite, Vec2 size, Vec2 at) {
  // The size serves as the fallback for missing art and then replaces the art's own: a 200 by 50
  // picture asked for at 90 by 90 ends up 90 by 90.
  engine::Image& image = Picture(name, parent, sprite, size, at);
  engine::RectTransform::Of(image.gameObject()).sizeDelta = size;
  return image;
}

engine::Text& DialogPieces::Label(const std::string& name, GameObject& parent,
                                  const std::string& text, int size, Vec2 box, Vec2 at,
                                  bool caption) {
  GameObject& o = Element(name, parent, box, at);
  auto& label = o.AddComponent<engine::Text>();
  label.SetText(text);
  label.fontSize = size;
  label.alignment = engine::TextAnchor::MiddleCenter;
  // Keeps the text out of pointer hits, so a caption lying over a button does not take the press
  // meant for it.
  label.raycastTarget = false;
  if (caption) {
    label.color = engine::Color::White();
    label.fontStyle = engine::FontStyle::Bold;
    label.outlineWidth = 2;
    label.outlineColor = kOutline;
  } else {
    label.color = kInk;
  }
  return label;
}

GameObject& DialogPieces::Frame(GameObject& root, const std::string& panelSprite, Vec2 fallback,
                                const std::string& title, float titleY, engine::Text** titleText) {
  GameObject& panel = Picture("Frame", root, panelSprite, fallback).gameObject();
  // The ribbon hangs on the panel and the title on the ribbon, so titleY counts from the panel and
  // the title moves along with the ribbon.
  engine::Image& ribbon =
      Picture("TitleBg", panel, "Art/UiMenu#ui_menu/panel_title", {480, 96}, {0, titleY});
  engine::Text& label = Label("Title", ribbon.gameObject(), title, 36, {440, 80}, {}, true);
  if (titleText) *titleText = &label;
  return panel;
}

engine::Button& DialogPieces::LongButton(const std::string& name, GameObject& parent,
                                         const std::string& look, const std::string& caption,
                                         Vec2 at, std::function<void()> onClick) {
  // A look of "green" asks for "Art/Ui#ui/btn_long_green". If that is missing, the button is still
  // built on the grey 260 by 90 block.
  engine::Image& image = Picture(name, parent, "Art/Ui#ui/btn_long_" + look, {260, 90}, at);
  auto& button = image.gameObject().AddComponent<engine::Button>();
  if (!caption.empty()) Label("Label", image.gameObject(), caption, 30, {240, 80}, {}, true);
  // An empty function is not added, because calling an empty std::function throws.
  if (onClick) button.onClick.AddListener(std::move(onClick));
  return button;
}

engine::Button& DialogPieces::IconButton(const std::string& name, GameObject& parent,
                                         const std::string& sprite, Vec2 at,
                                         std::function<void()> onClick) {
  // The 100 by 100 applies only when the art is missing; otherwise the button takes the picture's
  // pixel size.
  engine::Image& image = Picture(name, parent, sprite, {100, 100}, at);
  auto& button = image.gameObject().AddComponent<engine::Button>();
  if (onClick) button.onClick.AddListener(std::move(onClick));
  return button;
}

}  // namespace game
