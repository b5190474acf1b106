#pragma once

#include <memory>
#include <string>

#include "engine/core/math.hpp"

namespace engine {

// How a renderer's picture is coloured: a colour multiplied into it, a texture offset that
// makes a repeating picture scroll (parallax backgrounds), and a grey look (locked buttons).
// Renderers share a material: tinting the player's material tints every part that uses it.
class Material {
 public:
  explicit Material(std::string name, bool grey = false) : name_(std::move(name)), grey_(grey) {}

  const std::string& name() const { return name_; }
  bool grey() const { return grey_; }

  Color color = Color::White();
  // Fraction of the picture to shift by, wrapping round; only the fractional part counts.
  Vec2 mainTextureOffset{};

  // A copy of its own for one renderer (a background layer that scrolls alone).
  std::shared_ptr<Material> Clone(std::string name) const;

 private:
  std::string name_;
  bool grey_ = false;
};

}  // namespace engine
