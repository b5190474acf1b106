#include "game/content/game_setup.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/animation_types.hpp"
#include "engine/audio/audio_types.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/render/render_types.hpp"
#include "engine/ui/ui_types.hpp"
#include "game/content/bridge_object.hpp"
#include "game/content/flow_types.hpp"
#include "game/content/game_manager_object.hpp"
#include "game/content/game_scene_builder.hpp"
#include "game/content/home_scene_builder.hpp"
#include "game/content/level_scene_builder.hpp"
#include "game/content/loading_scene_builder.hpp"
#include "game/content/player_templates.hpp"
#include "game/core/core_services_binding.hpp"
#include "game/core/core_types.hpp"
#include "game/enemies/enemy_kinds.hpp"
#include "game/flow/level_shortcut.hpp"
#include "game/hud/hud_types.hpp"
#include "game/level/level_object_types.hpp"
#include "game/player/player_motion_types.hpp"
#include "game/player/player_types.hpp"
#include "game/screens/lose_dialogs_setup.hpp"
#include "game/screens/screen_types.hpp"
#include "game/screens/win_dialog_setup.hpp"
#include "game/utils/interface_templates.hpp"
#include "game/utils/interface_types.hpp"

namespace game {

namespace {
void RegisterTypes(engine::Engine& engine) {
  engine::TypeRegistry& types = engine.types();
  engine::RegisterPhysicsTypes(types);
  engine::RegisterAnimationTypes(types);
  engine::RegisterAudioTypes(types);
  engine::RegisterRenderTypes(types);
  engine::RegisterUiTypes(types);
  RegisterCoreTypes(types);
  RegisterGameManagerTypes(types);
  RegisterBridgeTypes(types);
  // The dialog framework first: the scene controllers among the flow types derive from it.
  RegisterInterfaceTypes(types);
  RegisterFlowTypes(types);
  RegisterPlayerMotionTypes(types);
  RegisterPlayerTypes(types);
  engine::RegisterKindTypes(engine, EnemyKinds());
  RegisterHudTypes(types);
  RegisterScreenTypes(types);
  RegisterLevelObjectTypes(types);
}

// The level the command line asks to go straight into, if any.
std::optional<LevelShortcut::Target> ShortcutOf(engine::Engine& engine,
                                                const engine::LaunchOptions& options) {
  const bool challenge = options.challenge.has_value();
  const std::optional<std::string>& text = challenge ? options.challenge : options.level;
  if (!text) return std::nullopt;
  auto target = LevelShortcut::Parse(*text, challenge);
  if (!target)
    engine.log().Error(std::string(challenge ? "--challenge " : "--level ") + *text +
                       " is no level of the game; starting on the home screen");
  return target;
}

// The home scene; the first time it opens, it goes on into the level of the command line.
std::function<void(engine::Engine&)> HomeSceneBuilder(
    std::optional<LevelShortcut::Target> shortcut) {
  auto pending = std::make_shared<std::optional<LevelShortcut::Target>>(shortcut);
  return [pending](engine::Engine& engine) {
    BuildHomeScene(engine);
    if (!*pending) return;
    engine.CreateGameObject("LevelShortcut").AddComponent<LevelShortcut>().target = **pending;
    pending->reset();
  };
}
}  // namespace

void SetUpGame(engine::Engine& engine, const engine::LaunchOptions& options) {
  RegisterTypes(engine);
  RegisterFlowTemplates(engine);
  RegisterPlayerTemplates(engine);
  engine::RegisterKindTemplates(engine, EnemyKinds());
  RegisterInterfaceTemplates(engine);
  RegisterWinDialog(engine);
  RegisterHudTemplates(engine);
  RegisterLevelSceneTemplates(engine);
  RegisterLevelObjectTemplates(engine);
  RegisterLoseDialogs(engine);
  // The player-data rules answer the driver from the first request on.
  if (!engine.Module<CoreServicesBinding>())
    engine.AddModule(std::make_unique<CoreServicesBinding>(engine));

  // The four scenes, by name and build index. Each builder makes its scene's objects when the
  // scene opens.
  auto& scenes = engine.scenes();
  scenes.Register("Home", 0, HomeSceneBuilder(ShortcutOf(engine, options)));
  scenes.Register("Level", 1, BuildLevelScene);
  scenes.Register("Game", 2, BuildGameScene);
  scenes.Register("Loading", 3, BuildLoadingScene);
}

}  // namespace game
