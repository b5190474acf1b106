/*
 * Provides Android services through SDL and JNI: an assets folder on disk, the plug-in host and
 * the screen area inside the insets. Assets copies the files named in the APK's list to the app's
 * storage and writes the list there last, as the mark of a finished copy that later starts compare
 * with. The JNI methods look up the activity's methods by name and signature, and take a missing
 * method or a Java exception as no answer.
 */
#include "engine/platform/android_platform.hpp"

#include <SDL.h>
#include <SDL_system.h>
#include <jni.h>

#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/platform/jni_plugin_host.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Serves both as the asset that lists one name per line and as the stamp file in the copied
// folder.
constexpr const char* kAssetsList = "bramblix-assets.txt";

// The whole of an APK asset, through SDL (which reads the APK's assets by name).
std::optional<std::string> ReadAsset(const std::string& name) {
  SDL_RWops* rw = SDL_RWFromFile(name.c_str(), "rb");
  if (!rw) return std::nullopt;
  std::string data;
  char buffer[64 * 1024];
  // The size need not be known beforehand: pieces of up to 64 KiB are appended until a read gives
  // 0.
  for (size_t n; (n = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0;) data.append(buffer, n);
  SDL_RWclose(rw);
  return data;
}

// Writes under a temporary name and then renames, so an interrupted write leaves its remains in
// the .part file and not under the final name. A folder that could not be created shows up as a
// failed open, which the test of the stream catches.
bool WriteFile(const fs::path& path, const std::string& data) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  const fs::path part = path.string() + ".part";
  {
    // The inner block closes the stream, writing out what it still buffers, before the file is
    // renamed.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!out) return false;
  }
  fs::rename(part, path, ec);
  return !ec;
}

// A listed asset name that stays inside the assets folder.
bool SafeName(const std::string& name) {
  if (name.empty() || name.front() == '/') return false;
  // Whole path components are compared, so "a/../b" is refused while "a..b" passes.
  for (const auto& part : fs::path(name))
    if (part == "..") return false;
  return true;
}

}  // namespace

AndroidPlatform::AndroidPlatform(Log& log) : log_(log) {}

fs::path AndroidPlatform::FilesDir() const {
  const char* dir = SDL_AndroidGetInternalStoragePath();
  return dir ? fs::path(dir) : fs::path("/data/local/tmp/bramblix");
}

std::optional<fs::path> AndroidPlatform::Assets() const {
  const fs::path root = FilesDir() / "assets";
  const auto list = ReadAsset(kAssetsList);
  if (!list) {
    log_.Print(LogLevel::Error, "Android: the APK has no ", kAssetsList);
    return std::nullopt;
  }
  // The copy is up to date when it was made from the same list (the list changes with every
  // build that changes the assets, since it is written with them).
  std::ifstream stamp(root / kAssetsList, std::ios::binary);
  std::stringstream had;
  had << stamp.rdbuf();
  // A stamp that could not be opened tests false, so a first start goes on to copy.
  if (stamp && had.str() == *list) return root;

  std::istringstream names(*list);
  int copied = 0;
  for (std::string name; std::getline(names, name);) {
    if (name.empty()) continue;
    if (!SafeName(name)) {
      log_.Print(LogLevel::Warn, "Android: asset name ", name, " skipped (leaves the folder)");
      continue;
    }
    const auto data = ReadAsset(name);
    if (!data || !WriteFile(root / name, *data)) {
      log_.Print(LogLevel::Error, "Android: could not copy the asset ", name, " to ",
                 root.string());
      // Stopping here leaves the new list unwritten, so the next start finds no matching stamp and
      // copies everything again.
      return std::nullopt;
    }
    ++copied;
  }
  if (!WriteFile(root / kAssetsList, *list)) return std::nullopt;  // last: the copy is whole
  log_.Print(LogLevel::Info, "Android: ", copied, " assets copied to ", root.string());
  return root;
}

std::unique_ptr<PluginHost> AndroidPlatform::OpenPluginHost() const {
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  auto activity = static_cast<jobject>(SDL_AndroidGetActivity());  // a local reference
  if (!env || !activity) return nullptr;
  JavaVM* vm = nullptr;
  // A JNIEnv belongs to one thread, whereas the JavaVM can be used from any; the host is given the
  // latter.
  env->GetJavaVM(&vm);
  jclass cls = env->GetObjectClass(activity);
  jmethodID has = env->GetMethodID(cls, "hasPublisherPlugin", "()Z");
  bool present = false;
  // When the activity lacks the method, GetMethodID returns null and leaves an exception pending.
  // Calling a Java method in that state is not allowed, so both are checked first, and the
  // exception is cleared before other JNI work.
  if (!env->ExceptionCheck() && has) present = env->CallBooleanMethod(activity, has) == JNI_TRUE;
  if (env->ExceptionCheck()) env->ExceptionClear();
  env->DeleteLocalRef(cls);
  std::unique_ptr<PluginHost> host;
  if (present) {
    host = std::make_unique<JniPluginHost>(log_, vm, activity);
    // A host that reports itself absent is dropped, so the caller gets null just as when the
    // activity answers no.
    if (!host->Present()) host.reset();
  } else {
    log_.Info("Android: this build has no publisher plug-in; the game runs without it");
  }
  // The reference is good only up to here, so a host that keeps the activity for longer needs a
  // global reference of its own.
  env->DeleteLocalRef(activity);
  return host;
}

std::optional<PixelRect> AndroidPlatform::SafeArea(int width, int height) const {
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
  if (!env || !activity) return std::nullopt;
  std::optional<PixelRect> area;
  jclass cls = env->GetObjectClass(activity);
  jmethodID get = env->GetMethodID(cls, "getSafeInsets", "()[I");
  if (!env->ExceptionCheck() && get) {
    auto insets = static_cast<jintArray>(env->CallObjectMethod(activity, get));
    // The length is checked because reading four values from a shorter array would raise a Java
    // exception and leave v unfilled.
    if (!env->ExceptionCheck() && insets && env->GetArrayLength(insets) == 4) {
      jint v[4];
      env->GetIntArrayRegion(insets, 0, 4, v);
      // The insets come as left, top, right, bottom. For 2400 by 1080 with insets 100, 0, 60, 0
      // the area starts at (100, 0) and measures 2240 by 1080. Insets that leave no width or
      // height give no area.
      const int w = width - v[0] - v[2];
      const int h = height - v[1] - v[3];
      if (w > 0 && h > 0) area = PixelRect{v[0], v[1], w, h};
    }
    // DeleteLocalRef is one of the JNI calls allowed while an exception is pending, so it may come
    // before the clearing.
    if (insets) env->DeleteLocalRef(insets);
  }
  if (env->ExceptionCheck()) env->ExceptionClear();
  env->DeleteLocalRef(cls);
  env->DeleteLocalRef(activity);
  return area;
}

}  // namespace engine
