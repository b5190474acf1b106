#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/input/input_event.hpp"
#include "engine/platform/launch_options.hpp"
#include "engine/platform/platform_services.hpp"

namespace engine {

class AutomationDriver;
class DeviceClock;
class FakeClock;
class JvmRuntime;
class AndroidPlatform;
class KeyValueStore;
class PluginHost;
class ResourceRoot;
class Screen;

// The game process: reads the launch options, opens the saves, the clock, the plug-in and the
// resources, lets the game set itself up, then runs the loop — headless (fixed 1/60 s frames,
// optionally driven by the automation driver or replaying recorded inputs) or in a window.
class Application {
 public:
  using GameSetUp = std::function<void(Engine&, const LaunchOptions&)>;

  Application(LaunchOptions options, std::filesystem::path executable);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Answers the process exit code.
  int Run(const GameSetUp& setUp, const std::string& firstScene);

  Engine& engine() { return *engine_; }
  PlatformServices& services() { return *services_; }

  // Where saves live unless --data-dir says otherwise: $XDG_DATA_HOME/bramblix, else
  // ~/.local/share/bramblix.
  static std::filesystem::path DefaultDataDir();

  static constexpr float kHeadlessFrame = 1.0f / 60.0f;

 private:
  bool OpenPlatform();
  // The --sdk jvm host: the plug-in's Java stand-in in a Java VM; null (logged) when there is
  // no VM or no stand-in.
  std::unique_ptr<PluginHost> OpenJvmPlugin();
  void StepHeadless();
  int RunHeadless();
  int RunDriver();
  int RunWindowed();
  void Shutdown();
  // Recorded inputs: driver requests that change what the game sees, and in a window the
  // input events and frame times, each with its frame.
  void Record(const std::string& line);
  void RecordWindowFrame(const std::vector<InputEvent>& events, float deltaTime);
  bool LoadReplay(std::string& error);
  void FeedReplay();
  float ReplayFrameTime() const;

  LaunchOptions options_;
  std::filesystem::path executable_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<DeviceClock> clock_;
  FakeClock* fakeClock_ = nullptr;
  std::unique_ptr<Screen> screen_;
#if BRAMBLIX_HAVE_JVM
  std::unique_ptr<JvmRuntime> jvm_;  // before plugin_: the host goes first
#endif
#if defined(__ANDROID__)
  std::unique_ptr<AndroidPlatform> android_;
  // Applies the display cut-out to the screen when its size has changed.
  void UpdateSafeArea();
  int safeAreaWidth_ = 0;
  int safeAreaHeight_ = 0;
#endif
  std::unique_ptr<PluginHost> plugin_;
  std::unique_ptr<ResourceRoot> resources_;
  PlatformServices* services_ = nullptr;
  std::unique_ptr<AutomationDriver> driver_;
  std::optional<std::ofstream> recording_;
  struct ReplayEntry {
    std::uint64_t frame = 0;
    std::optional<std::string> request;  // a driver request
    std::optional<InputEvent> input;     // an input event from a window
    std::optional<float> deltaTime;      // the length of frame `frame` in a window
  };
  std::vector<ReplayEntry> replay_;
  std::vector<std::pair<std::uint64_t, float>> replayFrameTimes_;
  std::size_t replayNext_ = 0;
  bool shutDown_ = false;
};

}  // namespace engine
