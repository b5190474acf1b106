#include "game/content/game_setup.hpp"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/anim/animation_types.hpp"
#include "engine/audio/audio_types.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/render/render_types.hpp"
#include "engine/resources/object_kind.hpp"
#include "engine/ui/ui_types.hpp"
#include "game/content/content_kinds.hpp"
#include "game/core/core_kinds.hpp"
#include "game/core/core_services_binding.hpp"
#include "game/enemies/enemy_kinds.hpp"
#include "game/flow/flow_kinds.hpp"
#include "game/flow/game_scene_template.hpp"
#include "game/flow/home_scene_template.hpp"
#include "game/flow/level_scene_template.hpp"
#include "game/flow/level_shortcut.hpp"
#include "game/flow/loading_scene_template.hpp"
#include "game/hud/hud_kinds.hpp"
#include "game/level/level_kinds.hpp"
#include "game/platform/platform_kinds.hpp"
#include "game/player/player_kinds.hpp"
#include "game/rewards/rewards_kinds.hpp"
#include "game/screens/screen_kinds.hpp"
#include "game/utils/utils_kinds.hpp"

namespace game {

namespace {

using Kinds = std::span<const engine::ObjectKind>;

// Every folder's kinds, the folders whose classes others derive from first (the dialog
// framework in flow before the screens' dialogs, the player's shots before the enemies').
std::array<Kinds, 11> FolderKinds() {
  return {CoreKinds(),  ContentKinds(), PlatformKinds(), FlowKinds(),  UtilsKinds(),  PlayerKinds(),
          EnemyKinds(), HudKinds(),     ScreenKinds(),   LevelKinds(), RewardsKinds()};
}

void RegisterTypes(engine::Engine& engine) {
  auto& types = engine.types();
  engine::RegisterPhysicsTypes(types);
  engine::RegisterAnimationTypes(types);
  engine::RegisterAudioTypes(types);
  engine::RegisterRenderTypes(types);
  engine::RegisterUiTypes(types);
  for (Kinds kinds : FolderKinds()) engine::RegisterKindTypes(engine, kinds);
}

void RegisterTemplates(engine::Engine& engine) {
  for (Kinds kinds : FolderKinds()) engine::RegisterKindTemplates(engine, kinds);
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
std::function<void(engine::Engine&)> HomeSceneWithShortcut(
    std::optional<LevelShortcut::Target> shortcut) {
  auto pending = std::make_shared<std::optional<LevelShortcut::Target>>(shortcut);
  return [pending](engine::Engine& engine) {
    BuildHomeSceneTemplate(engine);
    if (!*pending) return;
    engine.CreateGameObject("LevelShortcut").AddComponent<LevelShortcut>().target = **pending;
    pending->reset();
  };
}
}  // namespace

void SetUpGame(engine::Engine& engine, const engine::LaunchOptions& options) {
  RegisterTypes(engine);
  RegisterTemplates(engine);
  // The player-data rules answer the driver from the first request on.
  if (!engine.Module<CoreServicesBinding>())
    engine.AddModule(std::make_unique<CoreServicesBinding>(engine));

  // The four scenes, by name and build index. Each builder makes its scene's objects when the
  // scene opens.
  auto& scenes = engine.scenes();
  scenes.Register("Home", 0, HomeSceneWithShortcut(ShortcutOf(engine, options)));
  scenes.Register("Level", 1, BuildLevelSceneTemplate);
  scenes.Register("Game", 2, BuildGameSceneTemplate);
  scenes.Register("Loading", 3, BuildLoadingSceneTemplate);
}

}  // namespace game
