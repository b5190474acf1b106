#pragma once

#include <functional>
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

// Interface pieces for the result dialogs and panels, in the look of the other dialogs: the
// UiMenu panels with a title ribbon, dark brown text on the panels, white outlined captions on
// the buttons. Art is found by reference in the atlases ("Art/Ui#ui/btn_retry").
class DialogPieces {
 public:
  static constexpr engine::Color kInk{0.27f, 0.16f, 0.09f, 1};
  static constexpr engine::Color kOutline{0.16f, 0.09f, 0.04f, 1};

  explicit DialogPieces(engine::Engine& engine);

  // A dialog's root: stretched over the canvas, so its children sit around the centre.
  static void DialogRoot(engine::GameObject& root);

  engine::GameObject& Element(const std::string& name, engine::GameObject& parent,
                              engine::Vec2 size, engine::Vec2 at = {});
  // A picture at its art's size (`fallback`, greyed, when the art is not there).
  engine::Image& Picture(const std::string& name, engine::GameObject& parent,
                         const std::string& sprite, engine::Vec2 fallback, engine::Vec2 at = {});
  // A picture drawn at `size` whatever its art's size.
  engine::Image& Sized(const std::string& name, engine::GameObject& parent,
                       const std::string& sprite, engine::Vec2 size, engine::Vec2 at = {});
  // Text on a panel (dark brown) or, with `caption`, a white outlined caption.
  engine::Text& Label(const std::string& name, engine::GameObject& parent, const std::string& text,
                      int size, engine::Vec2 box, engine::Vec2 at = {}, bool caption = false);
  // The panel of a dialog with its title ribbon; answers the panel (and the title's label in
  // `titleText` when asked).
  engine::GameObject& Frame(engine::GameObject& root, const std::string& panelSprite,
                            engine::Vec2 fallback, const std::string& title, float titleY,
                            engine::Text** titleText = nullptr);
  // A long button ("Art/Ui#ui/btn_long_" + look) with a caption (none when empty); its click
  // runs `onClick`.
  engine::Button& LongButton(const std::string& name, engine::GameObject& parent,
                             const std::string& look, const std::string& caption, engine::Vec2 at,
                             std::function<void()> onClick);
  // A round picture button ("Art/Ui#ui/btn_retry"); its click runs `onClick`.
  engine::Button& IconButton(const std::string& name, engine::GameObject& parent,
                             const std::string& sprite, engine::Vec2 at,
                             std::function<void()> onClick);

 private:
  engine::SpriteLibrary& sprites_;
  engine::Engine& engine_;
};

}  // namespace game
