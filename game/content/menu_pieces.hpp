#pragma once

#include <string>

#include "engine/core/math.hpp"

namespace engine {
class Button;
class Engine;
class GameObject;
class Image;
class SpriteLibrary;
class Text;
}  // namespace engine

namespace game {

// Interface pieces for the menu scenes' builders (home screen, level map, relay): elements,
// pictures found by reference in the atlases, labels and buttons.
class MenuPieces {
 public:
  explicit MenuPieces(engine::Engine& engine);

  // A canvas over the screen named `name`, with the menus' sky and hills behind everything.
  engine::GameObject& Canvas(const std::string& name);
  engine::GameObject& Element(const std::string& name, engine::GameObject& parent,
                              engine::Vec2 size, engine::Vec2 at = {});
  // A panel stretched over its parent.
  engine::GameObject& Stretched(const std::string& name, engine::GameObject& parent);
  // A picture at its art's size (`fallback` when the art is not there).
  engine::Image& Picture(const std::string& name, engine::GameObject& parent,
                         const std::string& sprite, engine::Vec2 fallback, engine::Vec2 at = {});
  engine::Text& Label(const std::string& name, engine::GameObject& parent, const std::string& text,
                      int size, engine::Vec2 box, engine::Vec2 at = {});
  // A picture that is a button.
  engine::Button& PictureButton(const std::string& name, engine::GameObject& parent,
                                const std::string& sprite, engine::Vec2 fallback,
                                engine::Vec2 at = {});

 private:
  engine::SpriteLibrary& sprites_;
  engine::Engine& engine_;
};

}  // namespace game
