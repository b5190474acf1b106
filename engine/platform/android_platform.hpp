#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/screen.hpp"

namespace engine {

class Log;
class PluginHost;

// What the game needs from Android, through SDL's Java side (built for Android only):
// the app's files folder for the saves, the game's assets copied out of the APK into it (an
// APK's assets cannot be opened as files), the publisher's plug-in on the activity through
// the JNI plug-in host, and the display cut-out as the safe area.
class AndroidPlatform {
 public:
  explicit AndroidPlatform(Log& log);

  // The app's internal files folder ("…/files"); the saves go in it.
  std::filesystem::path FilesDir() const;
  // The resource root: "files/assets", copied from the APK on the first start and again
  // whenever the APK's list of assets (bramblix-assets.txt) changes. Nullopt (logged) when the
  // copy fails; the files already there are then kept.
  std::optional<std::filesystem::path> Assets() const;
  // The JNI host on the activity when the build has the publisher's plug-in
  // (BramblixActivity.hasPublisherPlugin()); null otherwise.
  std::unique_ptr<PluginHost> OpenPluginHost() const;
  // The part of a screen of `width` x `height` pixels that the display cut-out leaves free;
  // nullopt when the activity does not tell.
  std::optional<PixelRect> SafeArea(int width, int height) const;

 private:
  Log& log_;
};

}  // namespace engine
