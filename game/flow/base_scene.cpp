/*
 * Keeps a scene's stack of open dialogs, each with a panel that darkens what lies behind it, and
 * passes key input to the dialog on top. Opening runs as a routine that adds a panel and a dialog
 * to two parallel lists; closing takes the matching entries off and fades the panel out before
 * destroying it. Dialogs destroy themselves in their own Close(), which calls back into
 * CloseDialog() here. Panels, images and dialogs are held by handles, since they can go while a
 * fade or a list still refers to them.
 */
#include "game/flow/base_scene.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/platform_services.hpp"
#include "engine/platform/screen.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/focus_navigator.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/flow/base_dialog.hpp"

namespace game {

void BaseScene::Awake() {
  if (!canvas) canvas = gameObject().GetComponentInChildren<engine::Canvas>(true);
}

engine::Transform* BaseScene::CanvasTransform() {
  // Looked up again while the handle is empty, so a canvas that was not there in Awake() is still
  // found.
  if (!canvas) canvas = gameObject().GetComponentInChildren<engine::Canvas>(true);
  return canvas ? &canvas->transform() : nullptr;
}

void BaseScene::ReportMissingComponent(const engine::GameObject& dialog, const std::string& name) {
  dialog.engine().log().Print(engine::LogLevel::Error, "dialog ", name,
                              " lacks the component it was opened as");
}

// Opening -------------------------------------------------------------------------------------

void BaseScene::OpenDialogObject(const std::string& dialogName,
                                 std::function<void(engine::GameObject&)> onCreated,
                                 bool darkenBackground, float maxAlaph) {
  // The routine takes the name and callback by value: it outlives this call, and references to the
  // caller's arguments would dangle after its first wait.
  StartCoroutine(OpenDialogRoutine(dialogName, std::move(onCreated), darkenBackground, maxAlaph));
}

engine::Routine BaseScene::OpenDialogRoutine(std::string dialogName,
                                             std::function<void(engine::GameObject&)> onCreated,
                                             bool darkenBackground, float maxAlaph) {
  // Templates are made in code and are ready at once; the dialog still shows a frame later, as
  // after a background load, so callers never see it within their own call.
  const engine::Template* dialogTemplate = engine().templates().Find(dialogName);
  co_await engine::WaitFrame();
  if (!dialogTemplate) {
    log().Print(engine::LogLevel::Error, "OpenDialog: no dialog template \"", dialogName, "\"");
    co_return;
  }
  engine::Transform* parent = CanvasTransform();
  if (!parent) {
    log().Print(engine::LogLevel::Error, "OpenDialog ", dialogName, ": the scene has no canvas");
    co_return;
  }

  engine::GameObject& panel = engine().CreateGameObject("Panel", parent);
  engine::RectTransform& rect = engine::RectTransform::Of(panel);
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.pivot = {0.5f, 0.5f};
  rect.sizeDelta = {0, 0};
  rect.SetAnchoredPosition({0, 0});
  auto& image = panel.AddComponent<engine::Image>();
  image.color = {0, 0, 0, 0};
  // Without darkening, the panel is inactive but still goes on the stack, because closing matches
  // dialogs to panels by their position.
  panel.SetActive(darkenBackground);
  currentPanels.emplace_back(&panel);
  const engine::RoutineId fade = StartCoroutine(FadeIn(&image, kPanelFadeTime, maxAlaph));
  // Remembered so that closing the dialog early can stop the darkening.
  if (fade) fadeIns_.push_back({&panel, fade});

  engine::GameObject& dialog = engine().Instantiate(*dialogTemplate, parent);
  if (auto* base = dialog.GetComponent<BaseDialog>()) base->parentScene = this;
  if (onCreated) onCreated(dialog);
  currentDialogs.emplace_back(&dialog);
}

// Fades ---------------------------------------------------------------------------------------

engine::Routine BaseScene::FadeIn(engine::Handle<engine::Image> image, float time, float maxAlaph) {
  if (!image) co_return;
  const float a0 = image->color.a;
  const float target = maxAlaph / kAlphaScale;
  float t = 0;
  while (t < 1) {
    // Checked after each wait, as the panel may have been destroyed in between.
    if (!image) co_return;
    image->color.a = a0 + std::clamp(t, 0.0f, 1.0f) * (target - a0);
    co_await engine::WaitFrame();
    // t is the share of the fade done. With time 0.25 and frames of 0.1 s it goes 0, 0.4, 0.8,
    // 1.2, and the loop ends. A time of 0 gives 1 after a single frame instead of dividing by
    // zero.
    t += time > 0 ? engine::Component::time().deltaTime / time : 1.0f;
  }
  // The last step lands on the target, so the darkness does not depend on the frame rate.
  if (image) image->color.a = target;
}

engine::Routine BaseScene::FadeOut(engine::Handle<engine::Image> image, float time,
                                   std::function<void()> onComplete) {
  if (image) {
    // Starts from the present alpha, so a panel closed while half dark fades from there without a
    // jump.
    const float a0 = image->color.a;
    float t = 0;
    while (t < 1) {
      // Leaves the loop rather than the routine, so onComplete still runs when the image has gone.
      if (!image) break;
      image->color.a = a0 + std::clamp(t, 0.0f, 1.0f) * (0 - a0);
      co_await engine::WaitFrame();
      t += time > 0 ? engine::Component::time().deltaTime / time : 1.0f;
    }
    if (image) image->color.a = 0;
  }
  if (onComplete) onComplete();
}

void BaseScene::StopFadeIn(const engine::GameObject& panel) {
  for (auto it = fadeIns_.begin(); it != fadeIns_.end();) {
    // Entries whose panel no longer exists are swept out in the same pass. Finished fades are not
    // removed by themselves; they stay listed until a pass like this one.
    if (!it->panel || it->panel.Get() == &panel) {
      if (it->panel) StopCoroutine(it->routine);
      it = fadeIns_.erase(it);
    } else {
      ++it;
    }
  }
}

void BaseScene::FadeOutPanel(const engine::Handle<engine::GameObject>& panel) {
  engine::GameObject* object = panel.Get();
  if (!object) return;
  // A panel still darkening stops darkening: the two fades would fight over its alpha.
  StopFadeIn(*object);
  // The callback runs after this call has returned, so it holds its own copy of the handle and not
  // the caller's reference.
  engine::Handle<engine::GameObject> keep = panel;
  StartCoroutine(FadeOut(object->GetComponent<engine::Image>(), kPanelFadeTime, [this, keep] {
    if (engine::GameObject* o = keep.Get()) engine().Destroy(*o);
  }));
}

// Closing -------------------------------------------------------------------------------------

void BaseScene::CloseDialog() {
  if (currentDialogs.empty()) return;
  const bool alive = static_cast<bool>(currentDialogs.back());
  currentDialogs.pop_back();
  if (!alive) return;
  if (currentPanels.empty()) return;
  engine::Handle<engine::GameObject> panel = currentPanels.back();
  currentPanels.pop_back();
  FadeOutPanel(panel);
}

void BaseScene::CloseDialog(const engine::GameObject& dialog) {
  // The entries pair up from the top: the n-th dialog from the top owns the n-th panel.
  for (std::size_t fromTop = 0; fromTop < currentDialogs.size(); ++fromTop) {
    // With dialogs A, B, C and as many panels, closing B gives fromTop 1, so i = 3 - 1 - 1 = 1,
    // and p below is 1 as well. An object that is not in the list changes nothing.
    const std::size_t i = currentDialogs.size() - 1 - fromTop;
    if (currentDialogs[i].Get() != &dialog) continue;
    if (fromTop == 0) return CloseDialog();
    currentDialogs.erase(currentDialogs.begin() + static_cast<std::ptrdiff_t>(i));
    if (fromTop < currentPanels.size()) {
      const std::size_t p = currentPanels.size() - 1 - fromTop;
      // Copied out before the erase, which would invalidate a reference to the entry.
      engine::Handle<engine::GameObject> panel = currentPanels[p];
      currentPanels.erase(currentPanels.begin() + static_cast<std::ptrdiff_t>(p));
      FadeOutPanel(panel);
    }
    return;
  }
}

engine::GameObject* BaseScene::CurrentDialog() const {
  return currentDialogs.empty() ? nullptr : currentDialogs.back().Get();
}

void BaseScene::CloseCurrentDialog() {
  if (currentDialogs.empty()) return;
  engine::GameObject* top = currentDialogs.back().Get();
  BaseDialog* dialog = top ? top->GetComponent<BaseDialog>() : nullptr;
  // Close() takes the entry off itself through parentScene, so popping it here too would remove
  // the dialog below.
  if (dialog) return dialog->Close();
  // Gone already, or not a dialog of ours: take its entry (and panel) off and remove it.
  CloseDialog();
  if (top) engine().Destroy(*top);
}

engine::FocusNavigator& BaseScene::focus() {
  // The navigator is found or added on first use and then kept in focus_; if it is destroyed, the
  // next call gets another.
  if (engine::FocusNavigator* f = focus_.Get()) return *f;
  engine::FocusNavigator* f = GetComponent<engine::FocusNavigator>();
  if (!f) f = &gameObject().AddComponent<engine::FocusNavigator>();
  focus_ = f;
  return *f;
}

// True means a dialog is on top and the keys belong to it, even if none was pressed or it is
// already closing; false means there is no dialog object on top.
bool BaseScene::ReadDialogKeys(bool withBackKey) {
  engine::GameObject* top = CurrentDialog();
  if (!top) return false;
  BaseDialog* dialog = top->GetComponent<BaseDialog>();
  const engine::Input* input = engine().Module<engine::Input>();
  if (!dialog || dialog->isClosing() || !input) return true;
  engine::FocusNavigator& nav = focus();
  // Set on each call, so the focus follows whichever dialog is on top now.
  nav.SetScope(top, dialog->mainButton.Get(), dialog->BackButton());
  // The navigator gets the keys first; the dialog sees only what it leaves.
  if (nav.HandleKeys(*input)) return true;
  using engine::InputAction;
  // One action at most per call, with Cancel ahead of Submit and Pause. When withBackKey is false,
  // Cancel is swallowed and does not fall through to the others.
  if (input->GetActionDown(InputAction::Cancel)) {
    if (withBackKey) dialog->OnBackKey();
  } else if (input->GetActionDown(InputAction::Submit))
    dialog->OnMainKey();
  else if (input->GetActionDown(InputAction::Pause))
    dialog->OnPauseKey();
  return true;
}

// Unlike ReadDialogKeys(), this returns what the navigator reports, so false leaves the keys to
// the caller.
bool BaseScene::ReadScreenKeys(engine::GameObject* root, engine::GameObject* preferred) {
  const engine::Input* input = engine().Module<engine::Input>();
  if (!input || !root) return false;
  engine::FocusNavigator& nav = focus();
  nav.SetScope(root, preferred);
  return nav.HandleKeys(*input, true);
}

// Cutouts -------------------------------------------------------------------------------------

void BaseScene::AdapterNotchScreen() {
  engine::GameObject* panel = contentPanel.Get();
  if (!panel) return;
  const auto* services = engine().Module<engine::PlatformServices>();
  const engine::Screen* screen = services ? services->screen : nullptr;
  if (!screen) return;
  const engine::PixelRect safe = screen->SafeArea();
  const int left = safe.x;
  const int right = screen->Width() - (safe.x + safe.w);
  const int cutout = left > 0 ? left : right;
  if (cutout <= 0) return;
  // Safe-area insets are screen pixels; the panel's offsets are interface units.
  const engine::Canvas* c = canvas.Get();
  // A cutout of 90 pixels at a scale factor of 1.5 is 60 interface units, from which kCutoutMargin
  // is then taken. With no canvas or no positive factor, pixels count as units, which avoids a
  // division by zero.
  const float scale = c && c->scaleFactor() > 0 ? c->scaleFactor() : 1.0f;
  engine::RectTransform::Of(*panel).SetOffsetMin(
      {static_cast<float>(cutout) / scale - kCutoutMargin, 0});
}

// CloseDialog is overloaded, so the cast is needed to pick the version without arguments. The two
// counts are computed from the lists when read and include entries whose object has gone.
void BaseScene::RegisterType(engine::TypeRegistry& types) {
  types.Register<BaseScene>("BaseScene")
      .Field("canvas", &BaseScene::canvas)
      .Field("contentPanel", &BaseScene::contentPanel)
      .Property<int>("dialogCount",
                     [](const BaseScene& s) { return static_cast<int>(s.currentDialogs.size()); })
      .Property<int>("panelCount",
                     [](const BaseScene& s) { return static_cast<int>(s.currentPanels.size()); })
      .Op("CloseDialog", static_cast<void (BaseScene::*)()>(&BaseScene::CloseDialog))
      .Op("CloseCurrentDialog", &BaseScene::CloseCurrentDialog)
      .Op("AdapterNotchScreen", &BaseScene::AdapterNotchScreen);
}

}  // namespace game
