/*
 * Gathers the interface utilities into one constant table, so that code setting up an engine can
 * go through them without naming them. An entry can hold a function that registers a component
 * type, a resource path with the function that builds the template stored there, or both. A new
 * utility becomes known through this table when it gets a row here.
 */
#include "game/utils/utils_kinds.hpp"

#include "game/utils/animated_button.hpp"
#include "game/utils/auto_kill_pooled.hpp"
#include "game/utils/confirm_dialog_template.hpp"
#include "game/utils/device_performance.hpp"
#include "game/utils/fps_on_gui_text.hpp"
#include "game/utils/loading_circle.hpp"
#include "game/utils/loading_dialog_template.hpp"
#include "game/utils/loading_sreen.hpp"
#include "game/utils/object_pool.hpp"
#include "game/utils/play_sound.hpp"
#include "game/utils/pooled_object.hpp"
#include "game/utils/rotate_around.hpp"
#include "game/utils/safe_area_fitter.hpp"
#include "game/utils/safe_area_positioner.hpp"
#include "game/utils/scene_transition.hpp"
#include "game/utils/screen_fade_in_effect.hpp"
#include "game/utils/set_fps.hpp"
#include "game/utils/sound_object.hpp"
#include "game/utils/sounds_manager.hpp"
#include "game/utils/sprite_swapper.hpp"
#include "game/utils/toast_message_utils.hpp"
#include "game/utils/transition.hpp"

namespace game {

std::span<const engine::ObjectKind> UtilsKinds() {
  // The array is static because the returned span merely points at it; a local array would be gone
  // once the function returned. Rows that start with nullptr bring a template but no component
  // type, so whoever walks the table must test that pointer before calling it. Rows with a single
  // member leave the path and builder at their defaults.
  static constexpr engine::ObjectKind kKinds[] = {
      {&SoundsManager::RegisterType},
      {&SoundObject::RegisterType, kSoundObjectPath, &SoundObject::BuildTemplate},
      {&ObjectPool::RegisterType},
      {&PooledObject::RegisterType},
      {&AutoKillPooled::RegisterType},
      {&PlaySound::RegisterType},
      {&Transition::RegisterType},
      {&SceneTransition::RegisterType},
      {&ScreenFadeInEffect::RegisterType, kScreenFadeInEffectPath,
       &ScreenFadeInEffect::BuildTemplate},
      {nullptr, kConfirmDialogPath, &BuildConfirmDialogTemplate},
      {nullptr, kQuitLevelDialogPath, &BuildQuitLevelDialogTemplate},
      {nullptr, kStartGameDialogPath, &BuildStartGameDialogTemplate},
      {nullptr, kRateDialogPath, &BuildRateDialogTemplate},
      {&LoadingCircle::RegisterType},
      {nullptr, kLoadingDialogPath, &BuildLoadingDialogTemplate},
      {nullptr, ToastMessageUtils::kTemplatePath, &ToastMessageUtils::BuildTemplate},
      {&SafeAreaPositioner::RegisterType},
      {&SafeAreaFitter::RegisterType},
      {&SetFPS::RegisterType},
      {&DevicePerformance::RegisterType},
      {&FPSOnGUIText::RegisterType},
      {&AnimatedButton::RegisterType},
      {&SpriteSwapper::RegisterType},
      {&RotateAround::RegisterType},
      {&LoadingSreen::RegisterType},
  };
  return kKinds;
}

}  // namespace game
