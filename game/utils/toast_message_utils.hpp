#pragma once

#include <string>

namespace engine {
class Engine;
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

// Short messages over the screen ("Ad not ready yet!", "Daily limit reached!"). Each toast is a
// copy of the template "Utils/ToastMessage" that lives `duration` seconds on its own; several
// may show at once. The template's first child is the toast panel, and the panel's first
// child's first child carries the Text.
class ToastMessageUtils {
 public:
  enum Position { top = 0, bottom = 1 };

  static constexpr const char* kTemplatePath = "Utils/ToastMessage";
  // The toast: a panel over dialogs (under a scene change's fade) with white outlined text.
  static void BuildTemplate(engine::GameObject& root);
  // How far the panel sits from the screen's edge, in interface units.
  static constexpr float kEdgeDistance = 100;

  // Shows `msg` at the top or bottom of the screen for `duration` seconds. Answers the toast's
  // object (null, logged, when the template is missing).
  static engine::GameObject* ShowMessage(engine::Engine& engine, const std::string& msg,
                                         Position position, float duration);
  // The same, only in debug mode.
  static engine::GameObject* ShowMessageLog(engine::Engine& engine, const std::string& msg,
                                            Position position, float duration);
  // Anchors the panel at the middle of the lower (bottom) or upper (top) edge, 100 units in.
  static void SetPosition(engine::RectTransform& rectTransform, Position position);
  // Destroys the toast `duration` seconds from now.
  static void RemoveClone(engine::GameObject& clone, float duration);
};

}  // namespace game
