#include "game/rewards/sound_button.hpp"

#include "engine/core/type_registry.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/utils/sounds_manager.hpp"
#include "game/utils/sprite_swapper.hpp"

namespace game {

namespace {
constexpr const char* kPressSound = "Button";

bool SoundOn() {
  return GamePlayerPrefs::GetInt(GamePlayerPrefsKeys::SoundEnabled, 0) == 1;
}
}  // namespace

void SoundButton::Start() {
  UpdateButton();
}

void SoundButton::OnButtonPressed() {
  // The click plays before the switch: switching sound off still clicks, switching it on
  // does not.
  PlaySoundFx(engine(), kPressSound, 1);
  SoundsManager::UpdateSoundStatus(SoundOn() ? 0 : 1);
  UpdateButton();
}

void SoundButton::UpdateButton() {
  if (auto* swapper = GetComponent<SpriteSwapper>()) swapper->SetEnabled(SoundOn(), false);
}

void SoundButton::RegisterType(engine::TypeRegistry& types) {
  types.Register<SoundButton>("SoundButton")
      .Op("OnButtonPressed", &SoundButton::OnButtonPressed)
      .Op("UpdateButton", &SoundButton::UpdateButton);
}

}  // namespace game
