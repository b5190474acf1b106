#pragma once

#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/render/render_module.hpp"
#include "engine/ui/ui_types.hpp"
#include "game/hud/hud_kinds.hpp"
#include "tests/game/flow/flow_fixture.hpp"
#include "tests/game/register_kinds.hpp"

namespace game::testing {

// A game screen of 1280x720 that can build the heads-up display and the in-game menu: the
// interface and HUD types and templates registered, the renderer and input at hand.
class HudScreenTest : public FlowTest {
 protected:
  HudScreenTest()
      : render(engine().ModuleOrCreate<engine::RenderModule>()),
        input(engine().ModuleOrCreate<engine::Input>()) {
    render.SetScreenSize(1280, 720);
    engine::RegisterUiTypes(engine().types());
    RegisterKinds(engine(), {HudKinds()});
  }

  engine::RenderModule& render;
  engine::Input& input;
};

}  // namespace game::testing
