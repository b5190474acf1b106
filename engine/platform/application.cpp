/*
 * Brings up one game process around an Engine and runs it to its end. Run opens the clock, the
 * saves, the plug-in host and the resources, reads a replay, lets the game set itself up, loads
 * the first scene and hands over to a driver, headless or window loop. The Application owns these
 * subsystems while the engine's services module points at them, so the engine must be destroyed
 * first. The two loops without a window advance through StepHeadless, which feeds replayed inputs
 * before each frame. The engine's frame count ties recordings and replays together.
 */
#include "engine/platform/application.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/input/input.hpp"
#include "engine/platform/automation_driver.hpp"
#include "engine/platform/fake_clock.hpp"
#include "engine/platform/local_time.hpp"
#include "engine/platform/none_plugin_host.hpp"
#include "engine/platform/real_clock.hpp"
#include "engine/platform/screen.hpp"
#include "engine/platform/simulated_plugin_host.hpp"
#include "engine/render/frame_pacer.hpp"
#include "engine/render/render_module.hpp"
#include "engine/render/window.hpp"
#include "engine/resources/resource_root.hpp"
#include "engine/storage/key_value_store.hpp"
#if defined(__ANDROID__)
#include "engine/platform/android_platform.hpp"
#endif
#if BRAMBLIX_HAVE_JVM
#include "engine/platform/jni_plugin_host.hpp"
#include "engine/platform/jni_thread_attachment.hpp"
#include "engine/platform/jvm_runtime.hpp"
#endif

namespace engine {

namespace {
// Keeps a backup of the saves whenever the game goes to the background.
struct StoreKeeper : EngineModule {
  // Holds the store by reference, so the store must outlive the engine that owns this module;
  // ~Application sees to that by resetting the engine first.
  explicit StoreKeeper(KeyValueStore& s) : store(s) {}
  void OnApplicationPause(Engine&, bool paused) override {
    if (paused) store.Backup();
  }
  KeyValueStore& store;
};

// Starts the simulated plug-in's frame with the game's, so that its answers count game frames.
struct PluginFrames : EngineModule {
  explicit PluginFrames(SimulatedPluginHost& h) : host(h) {}
  void OnFrameBegin(Engine&) override { host.AdvanceFrame(); }
  SimulatedPluginHost& host;
};

// Requests that change what the game sees go into a recording; questions do not.
bool IsInput(const std::string& op) {
  // "step" is left out because a replay makes its frames in its own loop and each recorded request
  // carries the frame it belongs to.
  return op == "key" || op == "tap" || op == "pointer" || op == "app" || op == "clock" ||
         op == "sdk_answer" || op == "set" || op == "call" || op == "prefs_set" ||
         op == "prefs_delete" || op == "load_scene";
}
}  // namespace

// Only the engine and its services module are made here; the rest waits for OpenPlatform, which
// can report failure. services_ points into the engine, so it is valid just as long as engine_ is.
Application::Application(LaunchOptions options, std::filesystem::path executable)
    : options_(std::move(options)), executable_(std::move(executable)) {
  EngineConfig config;
  config.seed = options_.seed;
  config.logLevel = options_.logLevel;
  engine_ = std::make_unique<Engine>(config);
  services_ = &engine_->AddModule(std::make_unique<PlatformServices>());
}

// engine_ is the first owned member, so plain member destruction would take it last, after the
// store and the clock; the explicit reset turns that order round.
Application::~Application() {
  Shutdown();
  // The engine's objects go first, while the store, the clock and the plug-in they use are
  // still there: an object that writes a last value as it goes finds the store open.
  engine_.reset();
  // Objects may have written values while the engine went down, after the save in Shutdown, so the
  // store is saved again. It is null when OpenPlatform stopped before opening it.
  if (store_) store_->Save();
}

std::filesystem::path Application::DefaultDataDir() {
  // An empty variable counts as unset. XDG_DATA_HOME=/data gives /data/bramblix; with neither
  // variable the saves go under the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "bramblix";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "bramblix";
  return std::filesystem::current_path() / "bramblix-data";
}

// The order matters: the store needs the data folder, and the simulated host needs the clock and
// that folder. On false, whatever was already opened stays in its member until the destructor
// closes it.
bool Application::OpenPlatform() {
  Log& log = engine_->log();
  services_->headless = options_.headless || options_.driver;
  services_->debug = options_.debug;

  // The clock: the real one, or a fake one the driver and tests can move.
  if (options_.clock || options_.driver) {
    std::optional<std::chrono::system_clock::time_point> start;
    if (options_.clock) {
      start = ParseLocalIso(*options_.clock);
      if (!start) {
        log.Print(LogLevel::Error, "--clock: not a local date and time: ", *options_.clock);
        return false;
      }
    }
    // A driver run without --clock still gets a fake clock, started at the present time, so that
    // the driver can move it. fakeClock_ keeps the concrete type, since clock_ holds it as a
    // DeviceClock; it stays null with the real clock.
    auto fake = std::make_unique<FakeClock>(start.value_or(std::chrono::system_clock::now()));
    fakeClock_ = fake.get();
    clock_ = std::move(fake);
  } else {
    clock_ = std::make_unique<RealClock>();
  }
  services_->clock = clock_.get();

#if defined(__ANDROID__)
  // On a phone the saves live in the app's files folder and the assets are copied beside them.
  android_ = std::make_unique<AndroidPlatform>(log);
  if (!options_.dataDir) options_.dataDir = android_->FilesDir().string();
  if (!options_.assetsDir)
    if (auto assets = android_->Assets()) options_.assetsDir = assets->string();
#endif
  services_->dataDir =
      options_.dataDir ? std::filesystem::path(*options_.dataDir) : DefaultDataDir();
  store_ = KeyValueStore::Open(services_->dataDir, log);
  services_->store = store_.get();
  engine_->AddModule(std::make_unique<StoreKeeper>(*store_));

  screen_ = std::make_unique<Screen>();
  services_->screen = screen_.get();

  if (options_.sdk == "simulated") {
    auto simulated = std::make_unique<SimulatedPluginHost>(log, *clock_, services_->dataDir);
    // Headless runs are scripted: their answers come in game frames, not after real time.
    if (services_->headless) {
      // 1 / (1/60) is 60 frames to the second, so a delay of half a second is about 30 frames
      // however fast the run goes.
      simulated->CountDelaysInFrames(1.0 / kHeadlessFrame);
      engine_->AddModule(std::make_unique<PluginFrames>(*simulated));
    }
    plugin_ = std::move(simulated);
  } else if (options_.sdk == "jvm") {
    plugin_ = OpenJvmPlugin();
  }
#if defined(__ANDROID__)
  // The publisher's plug-in on the activity, unless a test host was asked for.
  if (options_.sdk == "none") plugin_ = android_->OpenPluginHost();
#endif
  // A host that was not asked for or could not be opened ends up here, so services_->plugin is set
  // from this point on.
  if (!plugin_) plugin_ = std::make_unique<NonePluginHost>(log);
  services_->plugin = plugin_.get();

  std::string error;
  auto root = ResourceRoot::Open(options_.assetsDir, options_.mods, executable_, &error);
  if (!root) {
    log.Print(LogLevel::Error, "resources: ", error);
    return false;
  }
  resources_ = std::make_unique<ResourceRoot>(std::move(*root));
  resources_->SetTemplates(&engine_->templates());
  services_->resources = resources_.get();
  return true;
}

// A null result does not fail the run: OpenPlatform puts a NonePluginHost in its place.
std::unique_ptr<PluginHost> Application::OpenJvmPlugin() {
  Log& log = engine_->log();
#if BRAMBLIX_HAVE_JVM
  // The stand-in is built beside the game (java/bramblix-jvm.jar).
  std::error_code ec;
  // Links are resolved so that a linked executable finds the jar beside the real one; if that
  // fails, the path is used as given. For /opt/game/bramblix the jar is
  // /opt/game/java/bramblix-jvm.jar.
  const std::filesystem::path exe = std::filesystem::canonical(executable_, ec);
  const std::filesystem::path jar =
      (ec ? executable_ : exe).parent_path() / "java" / "bramblix-jvm.jar";
  if (!std::filesystem::is_regular_file(jar, ec)) {
    log.Print(LogLevel::Error, "--sdk jvm: the plug-in's stand-in ", jar.string(),
              " is not there; the game goes on without the plug-in");
    return nullptr;
  }
  std::string error;
  JvmRuntime::Options vmOptions;
  vmOptions.classPath = {jar};
  // Kept in a member because the host made below goes on using the VM after this method returns.
  jvm_ = JvmRuntime::Start(vmOptions, error);
  if (!jvm_) {
    log.Print(LogLevel::Error, "--sdk jvm: ", error, "; the game goes on without the plug-in");
    return nullptr;
  }
  // A JNI environment belongs to one thread, so this thread has to be attached before the calls
  // below.
  JniThreadAttachment attachment(jvm_->vm());
  if (!attachment) return nullptr;
  jobject activity =
      jvm_->NewObject(attachment.env(), "com.tallowfen.bramblix.standin.StandInActivity", error);
  if (!activity) {
    log.Print(LogLevel::Error, "--sdk jvm: ", error, "; the game goes on without the plug-in");
    return nullptr;
  }
  auto host = std::make_unique<JniPluginHost>(log, jvm_->vm(), activity);
  attachment.env()->DeleteGlobalRef(activity);  // the host holds its own
  if (!host->Present()) return nullptr;
  log.Info("--sdk jvm: the plug-in's stand-in runs in the Java VM");
  return host;
#else
  log.Print(LogLevel::Error,
            "--sdk jvm: this build has no Java VM support (it was built without a JDK); the game "
            "goes on without the plug-in");
  return nullptr;
#endif
}

// The game's set-up runs once the saves and resources are open and before the first scene loads. A
// failure before the loops returns 1 without Shutdown, which the destructor then runs.
int Application::Run(const GameSetUp& setUp, const std::string& firstScene) {
  if (!OpenPlatform()) return 1;
  std::string error;
  if (options_.replayFile && !LoadReplay(error)) {
    engine_->log().Error(error);
    return 1;
  }
  if (options_.recordFile) {
    recording_.emplace(*options_.recordFile, std::ios::trunc);
    if (!*recording_) {
      engine_->log().Print(LogLevel::Error, "--record: cannot write ", *options_.recordFile);
      return 1;
    }
  }
  setUp(*engine_, options_);

  AutomationDriver::Hooks hooks;
  // Going through StepHeadless lets a driven run feed a replay and use its frame times as well.
  hooks.step = [this](int frames) {
    for (int i = 0; i < frames; ++i) StepHeadless();
  };
  // Headless runs see and hear nothing, but they still have input and draw offscreen, so the
  // driver can press keys, tap buttons and take screenshots of what a player would see.
  auto& input = engine_->ModuleOrCreate<Input>();
  auto& render = engine_->ModuleOrCreate<RenderModule>();
  hooks.key = [&input](std::string_view key, bool down, std::string& error) {
    if (input.InjectKey(key, down)) return true;
    error = "no key named \"" + std::string(key) + "\"";
    return false;
  };
  hooks.pointer = [&input](int id, float x, float y, std::string_view phase, std::string&) {
    // The driver has already refused words other than down, move and up, so the last branch stands
    // for move.
    const auto p = phase == "down" ? InputEvent::Phase::Down
                   : phase == "up" ? InputEvent::Phase::Up
                                   : InputEvent::Phase::Move;
    input.InjectPointer(id, x, y, p);
    return true;
  };
  hooks.tap = [&input](GameObject& element, std::string& error) {
    if (input.Tap(element)) return true;
    error = element.name() + " is not on a canvas";
    return false;
  };
  hooks.screenshot = [&render](const std::string& file, int& width, int& height,
                               std::string& error) {
    const ScreenshotResult shot = render.SaveScreenshot(file);
    width = shot.width;
    height = shot.height;
    error = shot.error;
    return shot.ok;
  };
  // Made in every mode, because a replay without --driver also sends its recorded requests through
  // Handle.
  driver_ = std::make_unique<AutomationDriver>(*engine_, *services_, fakeClock_, std::move(hooks));

  if (!engine_->scenes().LoadSceneNow(firstScene)) return 1;
  const bool headless = options_.headless || options_.driver;
  const int code = options_.driver ? RunDriver() : headless ? RunHeadless() : RunWindowed();
  Shutdown();
  return code;
}

// Inputs go in before the frame so that this frame sees them. In a replay the keys of recorded
// presses are let go here, since steps are not recorded; when the driver's Step releases them too,
// it finds the list empty.
void Application::StepHeadless() {
  FeedReplay();
  engine_->Frame(ReplayFrameTime());
  if (!replay_.empty()) driver_->ReleasePressedKeys();
}

// Searches for the coming frame, which needs the list in frame order, as a recording writes it. At
// frameCount 41 the length stored for frame 42 is used; a frame with none lasts 1/60 s.
float Application::ReplayFrameTime() const {
  // A run recorded in a window replays with the frame times it had.
  const std::uint64_t next = engine_->time().frameCount + 1;
  auto it = std::lower_bound(replayFrameTimes_.begin(), replayFrameTimes_.end(),
                             std::make_pair(next, 0.0f),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
  return it != replayFrameTimes_.end() && it->first == next ? it->second : kHeadlessFrame;
}

int Application::RunHeadless() {
  long long frame = 0;
  long long lastRecorded = -1;
  for (const auto& e : replay_)
    lastRecorded = std::max(lastRecorded, static_cast<long long>(e.frame));
  // A request recorded after frame 120 is seen by frame 121, so that replay runs 121 frames. With
  // neither a replay nor --frames, last is -1 and the loop runs until the game asks to quit.
  const long long last = options_.frames.value_or(lastRecorded < 0 ? -1 : lastRecorded + 1);
  while (!engine_->quitRequested() && (last < 0 || frame < last)) {
    StepHeadless();
    ++frame;
  }
  return 0;
}

int Application::RunDriver() {
  std::string line;
  // Stops on the driver's quit, the game's quit or the end of the input. Each answer is flushed at
  // once, because the sender may wait for it before writing its next line.
  while (!driver_->quit() && !engine_->quitRequested() && std::getline(std::cin, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::cout << driver_->Handle(line) << '\n' << std::flush;
    Record(line);
  }
  return 0;
}

int Application::RunWindowed() {
  Window window(engine_->log(), WindowOptions{.fullscreen = options_.fullscreen});
  if (!window.ok()) {
    engine_->log().Error(window.error());
    return 1;
  }
  auto& render = engine_->ModuleOrCreate<RenderModule>();
  auto& input = engine_->ModuleOrCreate<Input>();
  render.SetTarget(&window);
  input.EnableGamepads();
  // The frame log of tools/bench-window: when each frame was shown and the scene changed, on
  // the monotonic clock, so that the tool can tell the start-up time and the frame pacing.
  std::ofstream benchLog;
  if (options_.benchLog) {
    benchLog.open(*options_.benchLog, std::ios::trunc);
    if (!benchLog)
      engine_->log().Print(LogLevel::Warn, "--bench-log: cannot write ", *options_.benchLog);
  }
  auto nowNs = [] {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  std::uint64_t framesShown = render.framesDrawn();
  std::string scene;
  FramePacer pacer;  // measured frame time, at most 1/15 s; at most the target rate
  for (long long frame = 0;
       !engine_->quitRequested() && (!options_.frames || frame < *options_.frames); ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) engine_->RequestQuit();
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        engine_->SendApplicationFocus(false);
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        engine_->SendApplicationFocus(true);
      if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERFOREGROUND)
        engine_->SendApplicationPause(e.type == SDL_APP_WILLENTERBACKGROUND);
      // The window sees each event first, and what it takes does not reach the game's input.
      if (!window.HandleEvent(e))
        input.HandleEvent(e, window.mapping());  // F11 / Alt+Enter: fullscreen
    }
    if (engine_->quitRequested()) break;
#if defined(__ANDROID__)
    UpdateSafeArea();
#endif
    const float dt = pacer.NextFrame(render.targetFrameRate());
    engine_->Frame(dt);
    // Must follow Frame: frameCount is then the number of the frame just run.
    RecordWindowFrame(input.frameEvents(), dt);
    if (benchLog.is_open()) {
      if (engine_->scenes().activeSceneName() != scene) {
        scene = engine_->scenes().activeSceneName();
        benchLog << "scene " << scene << ' ' << nowNs() << '\n';
      }
      // A pass that drew nothing leaves no line. The first two frames are flushed at once, later
      // ones when the count is a multiple of 30, so the log itself seldom holds up a frame.
      if (render.framesDrawn() != framesShown) {
        framesShown = render.framesDrawn();
        benchLog << "frame " << nowNs() << '\n';
        if (framesShown < 3 || framesShown % 30 == 0) benchLog.flush();
      }
    }
  }
  // The window is a local of this function, so the renderer must let go of it before the return
  // destroys it.
  render.SetTarget(nullptr);
  return 0;
}

#if defined(__ANDROID__)
void Application::UpdateSafeArea() {
  // The new size is noted before the activity is asked, so a failed query is not repeated each
  // frame but waits for the next change of size.
  if (screen_->Width() == safeAreaWidth_ && screen_->Height() == safeAreaHeight_) return;
  safeAreaWidth_ = screen_->Width();
  safeAreaHeight_ = screen_->Height();
  // The activity measures the cut-out in device pixels; the screen may be scaled from them.
  SDL_Rect display{};
  if (SDL_GetDisplayBounds(0, &display) != 0 || display.w <= 0 || display.h <= 0) return;
  const auto area = android_->SafeArea(display.w, display.h);
  if (!area) return;
  // On a 2400 x 1080 display with a 1200 x 540 screen both factors are 0.5, and a free area
  // starting at x = 80 starts at 40 on the screen.
  const double sx = static_cast<double>(screen_->Width()) / display.w;
  const double sy = static_cast<double>(screen_->Height()) / display.h;
  screen_->SetSafeArea(PixelRect{static_cast<int>(area->x * sx), static_cast<int>(area->y * sy),
                                 static_cast<int>(area->w * sx), static_cast<int>(area->h * sy)});
}
#endif

void Application::Record(const std::string& line) {
  if (!recording_) return;
  std::string why;  // a refused request is answered by the driver; nothing to record
  auto parsed = AutomationDriver::kRequestLimits.Parse(line, why);
  if (!parsed) return;
  const nlohmann::json& request = *parsed;
  if (!request.is_object() || !request.contains("op") || !request["op"].is_string()) return;
  if (!IsInput(request["op"].get<std::string>())) return;
  // The number is the count of frames already run: a key sent after 120 frames is stored with 120,
  // and FeedReplay returns it just before frame 121.
  nlohmann::json entry{{"frame", engine_->time().frameCount}, {"request", request}};
  *recording_ << entry.dump() << '\n' << std::flush;
}

void Application::RecordWindowFrame(const std::vector<InputEvent>& events, float deltaTime) {
  if (!recording_) return;
  // If frame 10 applied a key, the key is stored with 9, so that FeedReplay gives it out before
  // frame 10. The length is stored with 10, which is what ReplayFrameTime looks up.
  const std::uint64_t frame = engine_->time().frameCount;
  // The events this frame applied were seen by it: recorded against the frame before.
  for (const InputEvent& ev : events) {
    nlohmann::json input{{"kind", static_cast<int>(ev.kind)},
                         {"phase", static_cast<int>(ev.phase)},
                         {"code", ev.code},
                         {"pointer", ev.pointerId},
                         {"button", ev.button},
                         {"gamepad", ev.gamepad},
                         {"x", ev.x},
                         {"y", ev.y},
                         {"value", ev.value}};
    *recording_ << nlohmann::json{{"frame", frame - 1}, {"input", input}}.dump() << '\n';
  }
  *recording_ << nlohmann::json{{"frame", frame}, {"dt", deltaTime}}.dump() << '\n';
}

// Each line has to give a request, an input or a frame length; one bad line fails the whole load.
// Empty lines are skipped but counted, so the number in the message is the line's place in the
// file.
bool Application::LoadReplay(std::string& error) {
  std::ifstream in(*options_.replayFile);
  if (!in) {
    error = "--replay: cannot read " + *options_.replayFile;
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty()) continue;
    // Parsing without exceptions turns broken JSON into a discarded value; that is not an object,
    // so the line is refused below.
    auto entry = nlohmann::json::parse(line, nullptr, false);
    ReplayEntry e;
    const bool framed =
        entry.is_object() && entry.contains("frame") && entry["frame"].is_number_unsigned();
    if (framed) e.frame = entry["frame"].get<std::uint64_t>();
    if (framed && entry.contains("request") && entry["request"].is_object()) {
      e.request = entry["request"].dump();
    } else if (framed && entry.contains("input") && entry["input"].is_object()) {
      const auto& in = entry["input"];
      InputEvent ev;
      ev.kind = static_cast<InputEvent::Kind>(in.value("kind", 0));
      ev.phase = static_cast<InputEvent::Phase>(in.value("phase", 0));
      ev.code = in.value("code", 0);
      ev.pointerId = in.value("pointer", 0);
      ev.button = in.value("button", 0);
      ev.gamepad = in.value("gamepad", 0);
      ev.x = in.value("x", 0.0f);
      ev.y = in.value("y", 0.0f);
      ev.value = in.value("value", 0.0f);
      const bool known = static_cast<int>(ev.kind) <= 3 && static_cast<int>(ev.phase) <= 2;
      if (known) e.input = ev;
    } else if (framed && entry.contains("dt") && entry["dt"].is_number() &&
               entry["dt"].get<double>() > 0 && entry["dt"].get<double>() <= 1.0 / 15) {
      e.deltaTime = entry["dt"].get<float>();
      replayFrameTimes_.emplace_back(e.frame, *e.deltaTime);
    }
    if (!e.request && !e.input && !e.deltaTime) {
      error = "--replay: line " + std::to_string(number) + " is not a recorded input";
      return false;
    }
    replay_.push_back(std::move(e));
  }
  return true;
}

// replayNext_ stops at the first entry of a later frame, so entries must stand in frame order.
// Frame lengths are passed over here, as ReplayFrameTime has its own list.
void Application::FeedReplay() {
  // A request recorded after frame N was seen by frame N + 1.
  while (replayNext_ < replay_.size() && replay_[replayNext_].frame <= engine_->time().frameCount) {
    const ReplayEntry& e = replay_[replayNext_];
    if (e.request) {
      const std::string answer = driver_->Handle(*e.request);
      // Handle writes its answers without spaces, which this search relies on. A refused request
      // is logged and the replay goes on.
      if (answer.find("\"ok\":false") != std::string::npos)
        engine_->log().Print(LogLevel::Warn, "replay: ", answer);
    } else if (e.input) {
      engine_->ModuleOrCreate<Input>().Inject(*e.input);
    }
    ++replayNext_;
  }
}

// Works once, whether Run or the destructor comes first. The quit notice precedes the save so that
// values the game writes in answer to it are saved too.
void Application::Shutdown() {
  if (shutDown_ || !engine_) return;
  shutDown_ = true;
  if (services_->store) {
    engine_->SendApplicationQuit();
    store_->Save();
    store_->Backup();
  }
}

}  // namespace engine
