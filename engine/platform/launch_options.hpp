#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace engine {

// What the game was started with. Parsed from the command line by Parse(); a wrong command
// line is an error with a message, never a half-started game.
struct LaunchOptions {
  bool headless = false;
  bool windowed = false;
  bool fullscreen = false;
  bool driver = false;
  bool debug = false;
  bool help = false;
  bool version = false;
  std::optional<long long> frames;       // --frames N: run N frames, then quit
  std::optional<std::string> level;      // --level W-L
  std::optional<std::string> challenge;  // --challenge D-S
  std::optional<std::string> dataDir;
  std::optional<std::string> assetsDir;
  std::vector<std::string> mods;
  std::optional<std::string> clock;  // fake local clock, "2026-12-22T22:00:00"
  std::uint32_t seed = 0;
  std::string sdk = "none";  // none | simulated | jvm
  LogLevel logLevel = LogLevel::Info;
  std::optional<std::string> recordFile;
  std::optional<std::string> replayFile;
  // --bench-log FILE: in a window, a line per frame shown (monotonic clock) and per scene change
  std::optional<std::string> benchLog;

  // Fills `out`, or answers an error message for the user.
  static std::optional<std::string> Parse(const std::vector<std::string>& args, LaunchOptions& out);
  static std::string Usage();
};

}  // namespace engine
