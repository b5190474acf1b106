/*
 * A music switch that keeps no state of its own: the stored MusicEnabled value is the only truth.
 * A press changes that value through SoundsManager, then UpdateButton reads it back and sets the
 * SpriteSwapper on the same object. Build makes the button with both components.
 */
#include "game/rewards/music_button.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/render_module.hpp"
#include "engine/ui/button.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/flow/level_manager.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/utils/interface_pieces.hpp"
#include "game/utils/sounds_manager.hpp"
#include "game/utils/sprite_swapper.hpp"

namespace game {

namespace {
constexpr const char* kMenuMusic = "MainMenu";
constexpr const char* kPressSound = "Button";
constexpr engine::Vec2 kSwitchSize{90, 90};

// A value not stored yet counts as off.
bool MusicOn() {
  return GamePlayerPrefs::GetInt(GamePlayerPrefsKeys::MusicEnabled, 0) == 1;
}
}  // namespace

void MusicButton::Start() {
  UpdateButton();
}

void MusicButton::OnButtonPressed() {
  PlaySoundFx(engine(), kPressSound, 1);
  // Switched on again, the level's own track comes back, else the menus'.
  const std::string track =
      LevelManager::Instance ? LevelManager::Instance->levelBgSoundName : kMenuMusic;
  // MusicOn() is read before the change, so 1 becomes 0 and 0 becomes 1. The picture is updated
  // afterwards, because UpdateButton reads the value this call stores.
  SoundsManager::UpdateMusicStatus(MusicOn() ? 0 : 1, track);
  UpdateButton();
}

void MusicButton::UpdateButton() {
  // Looks on its own object, so the swapper must sit beside this component; without one nothing is
  // shown and the press still works.
  if (auto* swapper = GetComponent<SpriteSwapper>()) swapper->SetEnabled(MusicOn(), false);
}

MusicButton& MusicButton::Build(engine::GameObject& parent, engine::Vec2 at) {
  InterfacePieces ui(parent.engine());
  engine::Button& button =
      ui.PictureButton("MusicButton", parent, "Art/Ui#ui/btn_music_on", kSwitchSize, at);
  // Both sprites are set here; which one shows is decided in Start, from the stored value.
  auto& swapper = button.gameObject().AddComponent<SpriteSwapper>();
  auto& sprites = parent.engine().ModuleOrCreate<engine::RenderModule>().sprites();
  swapper.enabledSprite = sprites.Find("Art/Ui#ui/btn_music_on");
  swapper.disabledSprite = sprites.Find("Art/Ui#ui/btn_music_off");
  auto& toggle = button.gameObject().AddComponent<MusicButton>();
  button.onClick.AddListener(InterfacePieces::Calling(toggle, &MusicButton::OnButtonPressed));
  return toggle;
}

void MusicButton::RegisterType(engine::TypeRegistry& types) {
  types.Register<MusicButton>("MusicButton")
      .Op("OnButtonPressed", &MusicButton::OnButtonPressed)
      .Op("UpdateButton", &MusicButton::UpdateButton);
}

}  // namespace game
