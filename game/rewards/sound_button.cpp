/*
 * Runs a sound switch whose state lives in the stored preferences, not in the component. A press
 * plays the click, hands the opposite state to SoundsManager and redraws from what is stored. A
 * change made elsewhere therefore shows here only once UpdateButton runs again. Build assembles
 * the whole switch in code and connects its click to OnButtonPressed.
 */
#include "game/rewards/sound_button.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/render_module.hpp"
#include "engine/ui/button.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/utils/interface_pieces.hpp"
#include "game/utils/sounds_manager.hpp"
#include "game/utils/sprite_swapper.hpp"

namespace game {

namespace {
constexpr const char* kPressSound = "Button";
constexpr engine::Vec2 kSwitchSize{90, 90};

// With nothing stored this reads 0, so sound counts as off until a 1 is stored.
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
  // SoundOn still reads the old value here: a stored 1 passes 0, anything else passes 1.
  // UpdateButton must follow, since it reads the preference again.
  SoundsManager::UpdateSoundStatus(SoundOn() ? 0 : 1);
  UpdateButton();
}

void SoundButton::UpdateButton() {
  if (auto* swapper = GetComponent<SpriteSwapper>()) swapper->SetEnabled(SoundOn(), false);
}

SoundButton& SoundButton::Build(engine::GameObject& parent, engine::Vec2 at) {
  InterfacePieces ui(parent.engine());
  engine::Button& button =
      ui.PictureButton("SoundButton", parent, "Art/Ui#ui/btn_sound_on", kSwitchSize, at);
  // The swapper sits on the same object as the SoundButton because UpdateButton looks for it
  // there.
  auto& swapper = button.gameObject().AddComponent<SpriteSwapper>();
  auto& sprites = parent.engine().ModuleOrCreate<engine::RenderModule>().sprites();
  swapper.enabledSprite = sprites.Find("Art/Ui#ui/btn_sound_on");
  swapper.disabledSprite = sprites.Find("Art/Ui#ui/btn_sound_off");
  auto& toggle = button.gameObject().AddComponent<SoundButton>();
  button.onClick.AddListener(InterfacePieces::Calling(toggle, &SoundButton::OnButtonPressed));
  return toggle;
}

void SoundButton::RegisterType(engine::TypeRegistry& types) {
  types.Register<SoundButton>("SoundButton")
      .Op("OnButtonPressed", &SoundButton::OnButtonPressed)
      .Op("UpdateButton", &SoundButton::UpdateButton);
}

}  // namespace game
