#include "game/flow/base_dialog.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "game/flow/base_scene.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/utils/sound_keys.hpp"

namespace game {

void BaseDialog::Awake() {
  if (!animator) animator = GetComponent<engine::Animator>();
}

void BaseDialog::Start() {
  onOpen.Invoke();
  if (hasOpenAndCloseSound) PlaySoundFx(engine(), SoundKeys::DialogOpen, 1);
}

void BaseDialog::Close() {
  if (isClosing_) return;
  isClosing_ = true;
  if (hasOpenAndCloseSound) PlaySoundFx(engine(), SoundKeys::DialogClose, 1);
  onClose.Invoke();
  if (BaseScene* scene = parentScene.Get()) scene->CloseDialog(gameObject());
  if (engine::Animator* a = animator.Get()) {
    a->Play("Close");
    DestroyDialog(kCloseAnimationTime);
  } else {
    engine().Destroy(gameObject());
  }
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
      .Property<bool>("isClosing", [](const BaseDialog& d) { return d.isClosing(); })
      .Op("Close", &BaseDialog::Close)
      .Op("DestroyDialog", &BaseDialog::DestroyDialog);
}

}  // namespace game
