#include "game/rewards/music_button.hpp"

#include <string>

#include "engine/core/type_registry.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/flow/level_manager.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/utils/sounds_manager.hpp"
#include "game/utils/sprite_swapper.hpp"

namespace game {

namespace {
constexpr const char* kMenuMusic = "MainMenu";
constexpr const char* kPressSound = "Button";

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
  SoundsManager::UpdateMusicStatus(MusicOn() ? 0 : 1, track);
  UpdateButton();
}

void MusicButton::UpdateButton() {
  if (auto* swapper = GetComponent<SpriteSwapper>()) swapper->SetEnabled(MusicOn(), false);
}

void MusicButton::RegisterType(engine::TypeRegistry& types) {
  types.Register<MusicButton>("MusicButton")
      .Op("OnButtonPressed", &MusicButton::OnButtonPressed)
      .Op("UpdateButton", &MusicButton::UpdateButton);
}

}  // namespace game
