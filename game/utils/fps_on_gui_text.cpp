/*
 * Measures the frame rate in real time and draws it as a rich-text label. Update adds the frame's
 * rate to a running sum, turns the sum into fps when the interval has run out, then draws the
 * label whether or not fps changed. Start has to set lastSample first, or the first difference
 * would cover all the time since startup.
 */
#include "game/utils/fps_on_gui_text.hpp"

#include <cstdio>

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/label_style.hpp"
#include "engine/render/render_module.hpp"

namespace game {

void FPSOnGUIText::Start() {
  engine().DontDestroyOnLoad(gameObject());
  timeRemaining = updateInterval;
  lastSample = engine::Component::time().realtimeSinceStartup;
}

std::string FPSOnGUIText::LabelText() const {
  char number[32];
  std::snprintf(number, sizeof number, "%.2f", static_cast<double>(fps));
  return std::string("<color=#00ff00><size=20>FPS:") + number + "</size></color>";
}

void FPSOnGUIText::Update() {
  const double now = engine::Component::time().realtimeSinceStartup;
  const double d = now - lastSample;
  lastSample = now;
  timeRemaining -= static_cast<float>(d);
  // A frame that took no time since the last sample (the one the display started in) has no
  // rate to count.
  if (d > 0) {
    ++frames;
    // Rates are averaged, not times: frames of 0.01 s and 0.03 s give (100 + 33.3) / 2 = 66.7,
    // where two frames in 0.04 s would give 50.
    accumulated += static_cast<float>(1.0 / d);
  }
  if (timeRemaining <= 0) {
    // An interval without a counted frame keeps the old value, which also avoids dividing by zero.
    fps = frames > 0 ? accumulated / static_cast<float>(frames) : fps;
    accumulated = 0;
    frames = 0;
    timeRemaining = updateInterval;
  }

  auto* render = engine().Module<engine::RenderModule>();
  // Without a render module the measuring above still goes on; just the drawing is skipped.
  if (!render) return;
  engine::LabelStyle style;
  style.fontSize = 15;
  style.fontStyle = engine::FontStyle::BoldAndItalic;
  style.richText = true;
  style.paddingLeft = style.paddingRight = style.paddingTop = style.paddingBottom = 10;
  const float height = static_cast<float>(render->screenHeight());
  render->DrawLabel({10, height - 30, 200, 200}, LabelText(), style);
}

void FPSOnGUIText::RegisterType(engine::TypeRegistry& types) {
  types.Register<FPSOnGUIText>("FPSOnGUIText")
      .Field("updateInterval", &FPSOnGUIText::updateInterval)
      .Field("fps", &FPSOnGUIText::fps);
}

}  // namespace game
