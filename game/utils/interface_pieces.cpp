/*
 * Builds interface objects from small helpers stacked on one another. Element creates a sized
 * child, Picture puts an image on it, and the frame and buttons are made from Picture, while Label
 * and Caption supply the text. The class keeps no record of what it makes: the objects belong to
 * the engine, and callers get references to them. A sprite that is not found does not stop a
 * build, as a fallback size or colour stands in or the layer is left out.
 */
#include "game/utils/interface_pieces.hpp"

#include <utility>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/render_module.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace game {

using engine::GameObject;
using engine::Vec2;

// sprites_ is declared before engine_ and so is initialised first; it has to read the parameter,
// because engine_ is not bound yet. Both are references, so the engine must outlive this object.
InterfacePieces::InterfacePieces(engine::Engine& engine, MissingArt missingArt)
    : sprites_(engine.ModuleOrCreate<engine::RenderModule>().sprites()),
      engine_(engine),
      missingArt_(missingArt) {}

void InterfacePieces::DialogRoot(GameObject& root) {
  engine::RectTransform::Of(root).Stretch();
}

GameObject& InterfacePieces::Canvas(const std::string& name) {
  GameObject& canvas = engine_.CreateGameObject(name);
  engine::RectTransform::Of(canvas);
  canvas.AddComponent<engine::Canvas>();
  GameObject& sky = Stretched("Sky", canvas);
  auto& skyImage = sky.AddComponent<engine::Image>();
  skyImage.sprite = sprites_.Find("Art/Backgrounds/World1Sky#World1Sky");
  // Without its art the sky becomes a light blue fill instead of a blank white one.
  skyImage.color = skyImage.sprite ? engine::Color::White() : engine::Color{0.45f, 0.7f, 0.95f, 1};
  skyImage.raycastTarget = false;
  for (const char* layer : {"World1Far", "World1Mid"}) {
    auto art = sprites_.Find(std::string("Art/Backgrounds/") + layer + "#" + layer);
    // A hill layer without art is left out, unlike in Picture, since a fallback box would cover
    // part of the sky.
    if (!art) continue;
    // 1280 * 1.6 = 2048 wide, so on a 1280 wide canvas the hills reach 384 past both sides. The
    // height stays the art's own.
    GameObject& o = Element(layer, canvas, {1280 * 1.6f, art->pixelSize().y});
    auto& rt = engine::RectTransform::Of(o);
    // Anchors and pivot at the bottom middle make position (0, 0) rest the strip on the canvas's
    // lower edge. The position is set again below because Element placed the object before its
    // anchors changed.
    rt.anchorMin = rt.anchorMax = {0.5f, 0};
    rt.pivot = {0.5f, 0};
    rt.SetAnchoredPosition({0, 0});
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = art;
    image.raycastTarget = false;
  }
  return canvas;
}

// Sets size and position but leaves the anchors as they come, so a caller that needs others
// changes them afterwards, as Canvas does.
GameObject& InterfacePieces::Element(const std::string& name, GameObject& parent, Vec2 size,
                                     Vec2 at) {
  GameObject& o = engine_.CreateGameObject(name, &parent.transform());
  engine::RectTransform& rt = engine::RectTransform::Of(o);
  rt.sizeDelta = size;
  rt.SetAnchoredPosition(at);
  return o;
}

GameObject& InterfacePieces::Stretched(const std::string& name, GameObject& parent) {
  GameObject& o = engine_.CreateGameObject(name, &parent.transform());
  engine::RectTransform::Of(o).Stretch();
  return o;
}

engine::Image& InterfacePieces::Picture(const std::string& name, GameObject& parent,
                                        const std::string& sprite, Vec2 fallback, Vec2 at) {
  auto art = sprites_.Find(sprite);
  GameObject& o = Element(name, parent, art ? art->pixelSize() : fallback, at);
  auto& image = o.AddComponent<engine::Image>();
  image.sprite = art;
  // Greying needs both missing art and a builder made with kGreyed; otherwise the image keeps its
  // default colour.
  if (!art && missingArt_ == MissingArt::kGreyed) image.color = {0.2f, 0.2f, 0.2f, 0.6f};
  return image;
}

engine::Image& InterfacePieces::Sized(const std::string& name, GameObject& parent,
                                      const std::string& sprite, Vec2 size, Vec2 at) {
  engine::Image& image = Picture(name, parent, sprite, size, at);
  // Picture prefers the art's size to the fallback, so the size is forced here: art of 100x50
  // asked for at 200x200 would otherwise stay 100x50.
  engine::RectTransform::Of(image.gameObject()).sizeDelta = size;
  return image;
}

engine::Text& InterfacePieces::Label(const std::string& name, GameObject& parent,
                                     const std::string& text, int size, Vec2 box, Vec2 at) {
  GameObject& o = Element(name, parent, box, at);
  auto& label = o.AddComponent<engine::Text>();
  label.SetText(text);
  label.fontSize = size;
  label.color = kInk;
  label.fontStyle = engine::FontStyle::Bold;  // the house letters, as on the buttons and titles
  label.alignment = engine::TextAnchor::MiddleCenter;
  // Text takes no pointer hits, so a caption lying on a button does not catch the click meant for
  // it.
  label.raycastTarget = false;
  return label;
}

// Restyles a finished Label, so centring and the ignored pointer hits come from there, and a
// change to Label reaches captions too.
engine::Text& InterfacePieces::Caption(const std::string& name, GameObject& parent,
                                       const std::string& text, int size, Vec2 box, Vec2 at) {
  engine::Text& label = Label(name, parent, text, size, box, at);
  label.color = engine::Color::White();
  label.fontStyle = engine::FontStyle::Bold;
  label.outlineWidth = 2;
  label.outlineColor = kOutline;
  return label;
}

// The ribbon is a child of the panel and the caption a child of the ribbon, so moving the panel
// carries both. They are created even for an empty title, which lets a dialog fill it in later
// through `titleText`.
GameObject& InterfacePieces::Frame(GameObject& root, const std::string& panelSprite, Vec2 fallback,
                                   const std::string& title, float titleY,
                                   engine::Text** titleText) {
  GameObject& panel = Picture("Frame", root, panelSprite, fallback).gameObject();
  engine::Image& ribbon =
      Picture("TitleBg", panel, "Art/UiMenu#ui_menu/panel_title", {480, 96}, {0, titleY});
  engine::Text& label = Caption("Title", ribbon.gameObject(), title, 36, {440, 80});
  if (titleText) *titleText = &label;
  return panel;
}

engine::Button& InterfacePieces::PictureButton(const std::string& name, GameObject& parent,
                                               const std::string& sprite, Vec2 fallback, Vec2 at) {
  engine::Image& image = Picture(name, parent, sprite, fallback, at);
  // The Button shares its object with the Image, which gives it a graphic to take pointers. No
  // listener is attached yet.
  return image.gameObject().AddComponent<engine::Button>();
}

engine::Button& InterfacePieces::LongButton(const std::string& name, GameObject& parent,
                                            const std::string& look, const std::string& caption,
                                            Vec2 at, std::function<void()> onClick) {
  engine::Button& button = PictureButton(name, parent, "Art/Ui#ui/btn_long_" + look, {260, 90}, at);
  if (!caption.empty()) Caption("Label", button.gameObject(), caption, 30, {240, 80});
  // Calling an empty std::function throws std::bad_function_call, so an empty one is not added.
  // The handler is this method's own copy and can be moved.
  if (onClick) button.onClick.AddListener(std::move(onClick));
  return button;
}

// Unlike LongButton, this takes the whole sprite reference and adds no caption; 100x100 applies
// when the art is not found.
engine::Button& InterfacePieces::IconButton(const std::string& name, GameObject& parent,
                                            const std::string& sprite, Vec2 at,
                                            std::function<void()> onClick) {
  engine::Button& button = PictureButton(name, parent, sprite, {100, 100}, at);
  if (onClick) button.onClick.AddListener(std::move(onClick));
  return button;
}

}  // namespace game
