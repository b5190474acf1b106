/*
 * Dresses the level page in the pictures and name of the selected world. OnEnable applies the look
 * at once, and Update compares the selection with shown_ each frame and applies it again only on a
 * change. If Apply is called directly with another world, the next Update returns to the selected
 * one.
 */
#include "game/screens/level_page_look.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/render_module.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/flow/game_manager.hpp"
#include "game/screens/world_looks.hpp"

namespace game {

int LevelPageLook::SelectedWorld() const {
  const GameManager* gm = GameManager::Instance;
  return gm ? gm->selectedWorld : 1;
}

void LevelPageLook::Apply(int world) {
  const WorldLooks::Look& look = WorldLooks::Of(world);
  auto& sprites = engine().ModuleOrCreate<engine::RenderModule>().sprites();
  const auto dress = [&](engine::Handle<engine::Image>& image, const char* layer) {
    if (!image) return;
    // A layer the art lacks keeps the picture it has rather than going blank.
    if (auto art = sprites.Find(WorldLooks::LayerSprite(look.background, layer)))
      image->sprite = art;
  };
  dress(sky, "Sky");
  dress(far, "Far");
  dress(mid, "Mid");
  if (worldName) worldName->SetText(std::string(look.name));
  // Recorded even when a layer's art was not found, so Update does not repeat the search every
  // frame.
  shown_ = world;
}

void LevelPageLook::OnEnable() {
  // Applied without comparing to shown_, so showing the page again always refreshes it.
  Apply(SelectedWorld());
}

void LevelPageLook::Update() {
  if (const int world = SelectedWorld(); world != shown_) Apply(world);
}

void LevelPageLook::RegisterType(engine::TypeRegistry& types) {
  types.Register<LevelPageLook>("LevelPageLook")
      .Field("sky", &LevelPageLook::sky)
      .Field("far", &LevelPageLook::far)
      .Field("mid", &LevelPageLook::mid)
      .Field("worldName", &LevelPageLook::worldName)
      .Property<int>("shownWorld", [](const LevelPageLook& l) { return l.shownWorld(); })
      .Op("Apply", &LevelPageLook::Apply);
}

}  // namespace game
