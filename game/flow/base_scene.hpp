#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/routine_scheduler.hpp"

namespace engine {
class Canvas;
class FocusNavigator;
class Image;
class TypeRegistry;
}  // namespace engine

namespace game {

class BaseDialog;

// The controller of one screen (home, level map, game): a component on the scene's controller
// object, derived by each scene. It opens pop-up dialogs on its interface canvas, each over a
// darkened full-screen panel of its own, and keeps both on two stacks so that they close from
// the top.
//
//   scene.OpenDialog<ConfirmDialog>("Prefabs/Dialogs/QuitLevelDialog",
//                                   [](ConfirmDialog& d) { d.SetInfo(...); }, true,
//                                   BaseScene::kDialogBackdrop);
class BaseScene : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  // Seconds a dialog's panel takes to darken and to clear.
  static constexpr float kPanelFadeTime = 0.2f;
  // Darkness is given on a 0 to 256 scale: 220 is alpha 0.859375.
  static constexpr float kAlphaScale = 256;
  // The darkness behind every dialog of the game.
  static constexpr float kDialogBackdrop = 220;
  // Kept clear of a screen cutout besides its width, in interface units.
  static constexpr float kCutoutMargin = 20;

  // Editor values.
  engine::Handle<engine::Canvas> canvas;  // the interface canvas (else the first under this object)
  engine::Handle<engine::GameObject> contentPanel;  // moved aside on screens with a cutout

  // Open dialogs and their panels, in opening order (the top is the last).
  std::vector<engine::Handle<engine::GameObject>> currentDialogs;
  std::vector<engine::Handle<engine::GameObject>> currentPanels;

  // Opens the dialog made from the template at `dialogName` ("Prefabs/Dialogs/WinDialog"). It
  // returns at once; the dialog shows the next frame: first a black panel named "Panel" over
  // the whole canvas, active only when `darkenBackground`, darkening over 0.2 s to
  // `maxAlaph` / 256; then the dialog above it, its parentScene set to this scene, handed to
  // `onOpened` (when given) as its T component. A missing template is logged and nothing
  // opens; a dialog without a T component opens without the call.
  template <class T>
  void OpenDialog(const std::string& dialogName, std::function<void(T&)> onOpened = {},
                  bool darkenBackground = true, float maxAlaph = kDialogBackdrop);

  // Removes the top dialog's entry and fades its panel out (then destroys it). BaseDialog's
  // Close() calls it; the dialog destroys itself. An empty stack changes nothing; a top entry
  // whose dialog is already gone is dropped, leaving the panels as they are.
  void CloseDialog();
  // Removes `dialog`'s own entry and its own panel, wherever it is in the stack: a dialog
  // under another one closes without touching the one above. The top dialog's close is
  // CloseDialog().
  void CloseDialog(const engine::GameObject& dialog);
  // Closes the top dialog through its Close() (the back key, the "not enough coins" detours).
  void CloseCurrentDialog();
  // The keys on the dialog on top: the arrows (or the d-pad) move the focus between its
  // buttons, Enter or A presses the focused one (the main one until the focus was moved),
  // Escape or B its back button, P or Start its pause key. True when a dialog is on top (the
  // keys are its alone this frame).
  bool ReadDialogKeys(bool withBackKey = true);
  // The keys on the screen itself, when no dialog is open: the arrows move the focus between
  // the buttons under `root`, starting at `preferred`, and Enter presses the focused one.
  // True when the keys were used.
  bool ReadScreenKeys(engine::GameObject* root, engine::GameObject* preferred = nullptr);
  // The focus between buttons on this screen and its dialogs (made with the scene).
  engine::FocusNavigator& focus();
  // The top open dialog's object, or null.
  engine::GameObject* CurrentDialog() const;

  // On screens with a cutout, moves `contentPanel`'s left edge clear of the first cutout: its
  // lower-left offset becomes (cutout width - 20, 0). The cutouts are the strips the screen's
  // safe area leaves free at the left or right.
  void AdapterNotchScreen();

  // Routines of one step per frame: the image's alpha goes from what it is to `maxAlaph` / 256
  // (FadeIn) or to 0 (FadeOut, then `onComplete`) over `time` seconds.
  engine::Routine FadeIn(engine::Handle<engine::Image> image, float time, float maxAlaph);
  engine::Routine FadeOut(engine::Handle<engine::Image> image, float time,
                          std::function<void()> onComplete);

  void Awake() override;

 protected:
  static void ReportMissingComponent(const engine::GameObject& dialog, const std::string& name);
  // The untyped OpenDialog: `onCreated` gets the dialog's object.
  void OpenDialogObject(const std::string& dialogName,
                        std::function<void(engine::GameObject&)> onCreated, bool darkenBackground,
                        float maxAlaph);

 private:
  engine::Routine OpenDialogRoutine(std::string dialogName,
                                    std::function<void(engine::GameObject&)> onCreated,
                                    bool darkenBackground, float maxAlaph);
  engine::Transform* CanvasTransform();
  void FadeOutPanel(const engine::Handle<engine::GameObject>& panel);
  void StopFadeIn(const engine::GameObject& panel);

  struct PanelFade {
    engine::Handle<engine::GameObject> panel;
    engine::RoutineId routine = 0;
  };
  std::vector<PanelFade> fadeIns_;  // panels still darkening
  engine::Handle<engine::FocusNavigator> focus_;
};

template <class T>
void BaseScene::OpenDialog(const std::string& dialogName, std::function<void(T&)> onOpened,
                           bool darkenBackground, float maxAlaph) {
  std::function<void(engine::GameObject&)> onCreated;
  if (onOpened) {
    onCreated = [onOpened = std::move(onOpened), dialogName](engine::GameObject& dialog) {
      if (T* component = dialog.GetComponent<T>())
        onOpened(*component);
      else
        ReportMissingComponent(dialog, dialogName);
    };
  }
  OpenDialogObject(dialogName, std::move(onCreated), darkenBackground, maxAlaph);
}

}  // namespace game
