/*
 * Starts SDL subsystems on construction and quits them on destruction only if the start succeeded,
 * which keeps SDL's count balanced.
 */
#include "engine/render/sdl_subsystem.hpp"

#include <SDL2/SDL.h>

namespace engine {

SdlSubsystem::SdlSubsystem(std::uint32_t flags) : flags_(flags) {
  ok_ = SDL_InitSubSystem(flags) == 0;
  if (!ok_) error_ = SDL_GetError();
}

SdlSubsystem::~SdlSubsystem() {
  if (ok_) SDL_QuitSubSystem(flags_);
}

}  // namespace engine
