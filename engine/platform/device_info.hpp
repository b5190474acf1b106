#pragma once

#include <string>

namespace engine {

class Log;

// What the game knows of the machine it runs on; the device class that picks the frame rate is
// computed from it. Detect() reads the real machine; tests fill the fields themselves.
struct DeviceInfo {
  // Used when the machine does not tell (no GPU driver that reports memory, as on CI).
  static constexpr int kFallbackSystemMemoryMB = 4096;
  static constexpr int kFallbackGraphicsMemoryMB = 1024;

  std::string model;            // e.g. the board's product name, else "<platform> device"
  std::string operatingSystem;  // e.g. "Linux 6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm))"
  int systemMemoryMB = kFallbackSystemMemoryMB;
  int processorCount = 1;
  int graphicsMemoryMB = kFallbackGraphicsMemoryMB;
  int graphicsVendorId = 0;  // PCI vendor of the first graphics card (0x8086 Intel), 0 unknown

  // Reads what is cheap to read; logs (at debug level) what fell back.
  static DeviceInfo Detect(Log* log = nullptr);
};

}  // namespace engine
