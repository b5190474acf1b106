#pragma once

#include <functional>
#include <string>

#include "engine/core/handle.hpp"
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

// Interface pieces for the builders that lay out scenes, dialogs and panels in code: elements,
// pictures found by reference in the atlases ("Art/Ui#ui/btn_retry"), text and buttons, in the
// look of the game's panels (dark brown text on them, white outlined captions on buttons and
// ribbons).
class InterfacePieces {
 public:
  static constexpr engine::Color kInk{0.27f, 0.16f, 0.09f, 1};
  static constexpr engine::Color kOutline{0.16f, 0.09f, 0.04f, 1};

  // How a picture whose art is not there is drawn: as a blank white box, or greyed (the result
  // dialogs, so a missing button still reads as a button).
  enum class MissingArt { kBlank, kGreyed };

  explicit InterfacePieces(engine::Engine& engine, MissingArt missingArt = MissingArt::kBlank);

  // A dialog's root: stretched over the canvas, so its children sit around the centre.
  static void DialogRoot(engine::GameObject& root);

  // A click handler that calls `operation` on `target` while it lives (through a handle: the
  // target may be gone when a late click arrives).
  template <class T>
  static std::function<void()> Calling(T& target, void (T::*operation)()) {
    const engine::Handle<T> self(&target);
    return [self, operation] {
      if (T* t = self.Get()) (t->*operation)();
    };
  }

  // A canvas over the screen named `name`, with the menus' sky and hills behind everything.
  engine::GameObject& Canvas(const std::string& name);
  engine::GameObject& Element(const std::string& name, engine::GameObject& parent,
                              engine::Vec2 size, engine::Vec2 at = {});
  // A panel stretched over its parent.
  engine::GameObject& Stretched(const std::string& name, engine::GameObject& parent);
  // A picture at its art's size (`fallback` when the art is not there).
  engine::Image& Picture(const std::string& name, engine::GameObject& parent,
                         const std::string& sprite, engine::Vec2 fallback, engine::Vec2 at = {});
  // A picture drawn at `size` whatever its art's size.
  engine::Image& Sized(const std::string& name, engine::GameObject& parent,
                       const std::string& sprite, engine::Vec2 size, engine::Vec2 at = {});
  // Text on a panel, dark brown.
  engine::Text& Label(const std::string& name, engine::GameObject& parent, const std::string& text,
                      int size, engine::Vec2 box, engine::Vec2 at = {});
  // A white, bold, outlined caption (buttons, ribbons, the menus' titles).
  engine::Text& Caption(const std::string& name, engine::GameObject& parent,
                        const std::string& text, int size, engine::Vec2 box, engine::Vec2 at = {});
  // The panel of a dialog with its title ribbon; answers the panel (and the title's caption in
  // `titleText` when asked).
  engine::GameObject& Frame(engine::GameObject& root, const std::string& panelSprite,
                            engine::Vec2 fallback, const std::string& title, float titleY,
                            engine::Text** titleText = nullptr);
  // A picture that is a button.
  engine::Button& PictureButton(const std::string& name, engine::GameObject& parent,
                                const std::string& sprite, engine::Vec2 fallback,
                                engine::Vec2 at = {});
  // A long button ("Art/Ui#ui/btn_long_" + look) with a caption (none when empty); its click
  // runs `onClick` (when given).
  engine::Button& LongButton(const std::string& name, engine::GameObject& parent,
                             const std::string& look, const std::string& caption, engine::Vec2 at,
                             std::function<void()> onClick = {});
  // A round picture button ("Art/Ui#ui/btn_retry"); its click runs `onClick` (when given).
  engine::Button& IconButton(const std::string& name, engine::GameObject& parent,
                             const std::string& sprite, engine::Vec2 at,
                             std::function<void()> onClick = {});

 private:
  engine::SpriteLibrary& sprites_;
  engine::Engine& engine_;
  MissingArt missingArt_;
};

}  // namespace game
