#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// The debug frame-rate display: the average frame rate over each `updateInterval` seconds of
// real time, drawn every frame as a green label near the lower left corner. Its object stays
// across scene loads once it has started. Made by the game manager in debug mode ("ShowFps").
class FPSOnGUIText : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  float updateInterval = 1;  // seconds (editor)

  // Run time.
  float accumulated = 0;  // sum of the frames' rates since the last sample
  int frames = 0;
  float timeRemaining = 0;
  float fps = 15;
  double lastSample = 0;  // real time of the last frame

  // What the label shows: "<color=#00ff00><size=20>FPS:12.34</size></color>".
  std::string LabelText() const;

  void Start() override;
  void Update() override;
};

}  // namespace game
