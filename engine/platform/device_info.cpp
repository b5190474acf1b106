/*
 * Fills a DeviceInfo from SDL, uname and a few small Linux system files. Each source may be
 * missing: the readers then give an empty string or nullopt, and Detect keeps the field's default
 * or builds a substitute. Only the two memory fallbacks are logged.
 */
#include "engine/platform/device_info.hpp"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>
#include <optional>
#include <string_view>
#include <thread>

#include "engine/core/log.hpp"

namespace engine {

namespace {

// The first line of a small system file, trimmed; empty when it cannot be read.
std::string FirstLine(const char* path) {
  // A file that cannot be opened, an empty file and a line of nothing but blanks all end as an
  // empty string, so callers have one case to test.
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line)) return {};
  const auto last = line.find_last_not_of(" \t\r\n");
  return last == std::string::npos ? std::string{} : line.substr(0, last + 1);
}

// from_chars knows no "0x", so the prefix is cut first: "0x8086" in base 16 gives 32902. The whole
// text must be a number; empty text, trailing characters or overflow give nullopt.
std::optional<long long> ParseNumber(std::string_view text, int base) {
  if (base == 16 && (text.starts_with("0x") || text.starts_with("0X"))) text.remove_prefix(2);
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// PRETTY_NAME="Debian GNU/Linux 12 (bookworm)" in /etc/os-release.
std::string Distribution() {
  std::ifstream in("/etc/os-release");
  std::string line;
  while (std::getline(in, line)) {
    if (!line.starts_with("PRETTY_NAME=")) continue;
    std::string value = line.substr(12);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    return value;
  }
  return {};
}

// Clamps before narrowing, so a huge count cannot wrap to a negative int. 8589934592 bytes give
// 8192.
int ToMegabytes(long long bytes) {
  return static_cast<int>(
      std::min<long long>(bytes / (1024 * 1024), std::numeric_limits<int>::max()));
}

}  // namespace

DeviceInfo DeviceInfo::Detect(Log* log) {
  DeviceInfo info;
  auto note = [&](std::string_view what) {
    if (log) log->Print(LogLevel::Debug, "Device info: ", what);
  };

  const std::string platform = SDL_GetPlatform();
  utsname names{};
  const bool haveNames = uname(&names) == 0;

  info.model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
  // Some boards carry this filler text instead of a name; it counts as no name.
  if (info.model.empty() || info.model == "To Be Filled By O.E.M.") {
    info.model = platform + " device";
    if (haveNames) info.model += std::string(" (") + names.machine + ")";
  }

  info.operatingSystem = platform;
  if (haveNames) info.operatingSystem = std::string(names.sysname) + " " + names.release;
  if (const std::string distribution = Distribution(); !distribution.empty())
    info.operatingSystem += " (" + distribution + ")";

  if (const int ram = SDL_GetSystemRAM(); ram > 0) {
    info.systemMemoryMB = ram;
  } else {
    note("system memory unknown, assuming " + std::to_string(kFallbackSystemMemoryMB) + " MB");
  }

  const int sdlCpus = SDL_GetCPUCount();
  const unsigned threads = std::thread::hardware_concurrency();
  // hardware_concurrency() may answer 0 for unknown, so 1 is the floor. The cap of 1024 is applied
  // while the value is still unsigned, before the cast.
  info.processorCount = std::max({1, sdlCpus, static_cast<int>(std::min(threads, 1024u))});

  if (auto vendor = ParseNumber(FirstLine("/sys/class/drm/card0/device/vendor"), 16))
    info.graphicsVendorId = static_cast<int>(*vendor);
  // Only some drivers (amdgpu) tell their memory; the others get the fallback.
  if (auto vram = ParseNumber(FirstLine("/sys/class/drm/card0/device/mem_info_vram_total"), 10);
      vram && *vram > 0) {
    info.graphicsMemoryMB = ToMegabytes(*vram);
  } else {
    note("graphics memory unknown, assuming " + std::to_string(kFallbackGraphicsMemoryMB) + " MB");
  }
  return info;
}

}  // namespace engine
