/*
 * Gives every dialog its opening, its closing and its answers to keys. Close() first takes the
 * dialog off its scene's stacks and then destroys the object, at once or after the closing
 * animation. The keys work by finding a button and running its click, so a key and a press on the
 * button lead to the same handlers, and isClosing_ shuts both keys off once closing has begun.
 */
#include "game/flow/base_dialog.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/focus_navigator.hpp"
#include "game/flow/base_scene.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/utils/sound_keys.hpp"

namespace game {

namespace {
// The names a dialog's close button goes by when none is wired as its back button.
constexpr const char* kCloseButtonNames[] = {"CloseButton", "CloseBtn", "BackButton"};

// The first object under `root` (depth first) called `name`.
engine::GameObject* FindBelow(const engine::Transform& root, std::string_view name) {
  // A child's whole subtree is searched before its next sibling, so a deep match under the first
  // child wins over a direct second child.
  for (engine::Transform* child : root.children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
    if (engine::GameObject* found = FindBelow(*child, name)) return found;
  }
  return nullptr;
}
}  // namespace

void BaseDialog::Awake() {
  if (!animator) animator = GetComponent<engine::Animator>();
}

void BaseDialog::Start() {
  onOpen.Invoke();
  if (hasOpenAndCloseSound) PlaySoundFx(engine(), SoundKeys::DialogOpen, 1);
}

void BaseDialog::Close() {
  if (isClosing_) return;
  // Set before the sound and onClose, so a listener that calls Close() again returns at once.
  isClosing_ = true;
  if (hasOpenAndCloseSound) PlaySoundFx(engine(), SoundKeys::DialogClose, 1);
  onClose.Invoke();
  // This only removes the stack entries and fades the panel; destroying the object stays with this
  // method. The dialog below is on top again while the closing animation still plays.
  if (BaseScene* scene = parentScene.Get()) scene->CloseDialog(gameObject());
  if (engine::Animator* a = animator.Get()) {
    a->Play("Close");
    DestroyDialog(kCloseAnimationTime);
  } else {
    engine().Destroy(gameObject());
  }
}

bool BaseDialog::Press(engine::GameObject* button) {
  if (!button || !button->activeInHierarchy()) return false;
  engine::Button* b = button->GetComponent<engine::Button>();
  if (!b || !b->enabled() || !b->IsInteractable()) return false;
  b->onClick.Invoke();
  return true;
}

engine::GameObject* BaseDialog::BackButton() const {
  // A wired button is returned even when hidden; Press() then refuses it and no named button is
  // tried.
  if (backButton) return backButton.Get();
  for (const char* name : kCloseButtonNames) {
    engine::GameObject* found = FindBelow(transform(), name);
    if (found && found->activeInHierarchy()) return found;
  }
  return nullptr;
}

void BaseDialog::OnBackKey() {
  if (!isClosing_) Press(BackButton());
}

void BaseDialog::OnMainKey() {
  if (isClosing_) return;
  // A main button that is unset, hidden or not interactable makes Press() return false, and the
  // key falls through to the focused button.
  if (Press(mainButton.Get())) return;
  // Without a main button on show, the button the focus rests on (the main one, else the first
  // one that is not the way back).
  if (BaseScene* scene = parentScene.Get()) scene->focus().PressFocused();
}

void BaseDialog::DestroyDialog(float delay) {
  StartCoroutine(DestroyAfter(delay));
}

engine::Routine BaseDialog::DestroyAfter(float delay) {
  co_await engine::WaitForSeconds(delay);
  engine().Destroy(gameObject());
}

void BaseDialog::RegisterType(engine::TypeRegistry& types) {
  types.Register<BaseDialog>("BaseDialog")
      .Field("parentScene", &BaseDialog::parentScene)
      .Field("animator", &BaseDialog::animator)
      .Field("hasOpenAndCloseSound", &BaseDialog::hasOpenAndCloseSound)
      .Field("backButton", &BaseDialog::backButton)
      .Field("mainButton", &BaseDialog::mainButton)
      .Property<bool>("isClosing", [](const BaseDialog& d) { return d.isClosing(); })
      .Op("Close", &BaseDialog::Close)
      .Op("OnBackKey", &BaseDialog::OnBackKey)
      .Op("OnMainKey", &BaseDialog::OnMainKey)
      .Op("DestroyDialog", &BaseDialog::DestroyDialog);
}

}  // namespace game
