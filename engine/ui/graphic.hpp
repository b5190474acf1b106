#pragma once

#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/material.hpp"
#include "engine/render/quad.hpp"

namespace engine {

class DrawContext;
class RectTransform;
class RenderModule;

// What a canvas hands each element it draws.
struct UiDrawState {
  RenderModule* render = nullptr;
  float alpha = 1;        // the canvas groups above, multiplied
  float canvasScale = 1;  // screen pixels per interface unit
  int screenHeight = 720;
};

// An interface element that draws in its rectangle (an image, a text) and can take pointers
// there (`raycastTarget`). Its colour is multiplied by the material's colour and by the tint a
// button gives it while pressed or disabled.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  std::shared_ptr<Material> material;  // null: plain

  RectTransform& rectTransform() const;
  // The tint of a button's state (pressed, disabled); white when none.
  void SetStateTint(Color tint) { stateTint_ = tint; }
  Color stateTint() const { return stateTint_; }

  virtual void DrawGraphic(DrawContext& dc, const UiDrawState& state) = 0;

  // The element's rectangle on the screen, corners in picture order, pixels from the top left.
  Quad ScreenQuad(int screenHeight) const;

  void Awake() override;

 protected:
  // color x material colour x state tint, with the groups' alpha.
  Color EffectiveColor(float groupAlpha) const;

 private:
  Color stateTint_ = Color::White();
};

}  // namespace engine
