/*
 * Builds interface objects out of a few small steps that rest on each other. Element makes a sized
 * and placed child, Picture and Label put an image or a text on one, and PictureButton adds a
 * button to a Picture. Canvas makes the root with its backdrop and has to come first, since the
 * other pieces need a parent. Missing art never stops a build: pieces fall back to a colour or a
 * given size, or are left out.
 */
#include "game/content/menu_pieces.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/render_module.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace game {

namespace {
constexpr engine::Color kOutline{0.16f, 0.09f, 0.04f, 1};
}  // namespace

// sprites_ is declared before engine_ and so is initialised first; it has to read the parameter,
// not the member. The render module is created here if there is none yet.
MenuPieces::MenuPieces(engine::Engine& engine)
    : sprites_(engine.ModuleOrCreate<engine::RenderModule>().sprites()), engine_(engine) {}

engine::GameObject& MenuPieces::Canvas(const std::string& name) {
  engine::GameObject& canvas = engine_.CreateGameObject(name);
  engine::RectTransform::Of(canvas);
  canvas.AddComponent<engine::Canvas>();
  engine::GameObject& sky = Stretched("Sky", canvas);
  auto& skyImage = sky.AddComponent<engine::Image>();
  skyImage.sprite = sprites_.Find("Art/Backgrounds/World1Sky#World1Sky");
  // White leaves the sky art untinted; without art the image is a plain light blue panel.
  skyImage.color = skyImage.sprite ? engine::Color::White() : engine::Color{0.45f, 0.7f, 0.95f, 1};
  skyImage.raycastTarget = false;
  for (const char* layer : {"World1Far", "World1Mid"}) {
    auto art = sprites_.Find(std::string("Art/Backgrounds/") + layer + "#" + layer);
    if (!art) continue;
    // Fixed width of 1280 * 1.6 = 2048, with the height taken from the art. Unlike the sky, a
    // layer without art is skipped.
    engine::GameObject& o = Element(layer, canvas, {1280 * 1.6f, art->pixelSize().y});
    auto& rt = engine::RectTransform::Of(o);
    // Anchors and pivot at the bottom middle rest the strip on the canvas's lower edge, reaching
    // 1024 to either side.
    rt.anchorMin = rt.anchorMax = {0.5f, 0};
    rt.pivot = {0.5f, 0};
    // Set again because Element placed the object before its anchors and pivot were changed.
    rt.SetAnchoredPosition({0, 0});
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = art;
    image.raycastTarget = false;
  }
  return canvas;
}

engine::GameObject& MenuPieces::Element(const std::string& name, engine::GameObject& parent,
                                        engine::Vec2 size, engine::Vec2 at) {
  engine::GameObject& o = engine_.CreateGameObject(name, &parent.transform());
  engine::RectTransform& rt = engine::RectTransform::Of(o);
  rt.sizeDelta = size;
  rt.SetAnchoredPosition(at);
  return o;
}

engine::GameObject& MenuPieces::Stretched(const std::string& name, engine::GameObject& parent) {
  engine::GameObject& o = engine_.CreateGameObject(name, &parent.transform());
  engine::RectTransform::Of(o).Stretch();
  return o;
}

engine::Image& MenuPieces::Picture(const std::string& name, engine::GameObject& parent,
                                   const std::string& sprite, engine::Vec2 fallback,
                                   engine::Vec2 at) {
  auto art = sprites_.Find(sprite);
  engine::GameObject& o = Element(name, parent, art ? art->pixelSize() : fallback, at);
  auto& image = o.AddComponent<engine::Image>();
  // May be null; the object then still has the fallback size.
  image.sprite = art;
  return image;
}

engine::Text& MenuPieces::Label(const std::string& name, engine::GameObject& parent,
                                const std::string& text, int size, engine::Vec2 box,
                                engine::Vec2 at) {
  engine::GameObject& o = Element(name, parent, box, at);
  auto& label = o.AddComponent<engine::Text>();
  label.SetText(text);
  label.fontSize = size;
  label.color = engine::Color::White();
  label.alignment = engine::TextAnchor::MiddleCenter;
  label.fontStyle = engine::FontStyle::Bold;
  label.outlineWidth = 2;
  label.outlineColor = kOutline;
  // Keeps the text from taking pointer hits meant for a button it lies on.
  label.raycastTarget = false;
  return label;
}

engine::Button& MenuPieces::PictureButton(const std::string& name, engine::GameObject& parent,
                                          const std::string& sprite, engine::Vec2 fallback,
                                          engine::Vec2 at) {
  engine::Image& image = Picture(name, parent, sprite, fallback, at);
  return image.gameObject().AddComponent<engine::Button>();
}

}  // namespace game
