#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Holds SDL subsystems (video, game controllers) open for its lifetime. SDL counts the
// initialisations, so several holders may overlap. Headless runs make none: the offscreen
// renderer, image loading and fonts need no subsystem.
class SdlSubsystem {
 public:
  explicit SdlSubsystem(std::uint32_t flags);
  ~SdlSubsystem();
  SdlSubsystem(const SdlSubsystem&) = delete;
  SdlSubsystem& operator=(const SdlSubsystem&) = delete;

  bool ok() const { return ok_; }
  // SDL's reason when it failed to start.
  const std::string& error() const { return error_; }

 private:
  std::uint32_t flags_;
  bool ok_ = false;
  std::string error_;
};

}  // namespace engine
