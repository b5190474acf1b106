/*
 * Registers a renderer with its engine's RenderModule when it is enabled and takes it out when it
 * is disabled.
 */
#include "engine/render/renderer.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/render_module.hpp"

namespace engine {

RenderModule& Renderer::render() const {
  return engine().ModuleOrCreate<RenderModule>();
}

void Renderer::OnEnable() {
  render().Add(*this);
}

void Renderer::OnDisable() {
  render().Remove(*this);
  // Cleared by hand, since the module no longer has this renderer to check.
  visible_ = false;
}

}  // namespace engine
