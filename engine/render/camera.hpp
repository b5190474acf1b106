#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class Engine;

// An orthographic camera: it looks down the z axis at its object's position and shows
// `orthographicSize` world units above and below its centre (half the visible height); the
// width follows the screen's aspect. The main camera is the first enabled one tagged
// "MainCamera", else the first enabled one.
//
// Screen points here are pixels of the game screen with the origin at the bottom left and y up,
// the same space as interface positions; viewport points are fractions 0..1 of the screen.
class Camera : public Component {
 public:
  float orthographicSize = 5;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

  static Camera* main(Engine& engine);

  CameraView View() const;
  float aspect() const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
