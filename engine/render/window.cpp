/*
 * Opens the game's window, settles once whether a GPU renderer or the program's own software frame
 * draws the picture, and fits the game area into the window's pixels. The constructor makes that
 * choice, creates what the chosen path needs, and sets ok_ last. A frame then runs BeginFrame,
 * drawing into drawTarget(), and Present. Both paths share the drawable size and the viewport
 * derived from it, which mapping() also hands to input. The software frame is tied to the window's
 * surface, which SDL replaces on a resize, so it is checked again at every BeginFrame.
 */
#include "engine/render/window.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/render/pixel_ops.hpp"

namespace engine {

namespace {

constexpr float kNarrowest = 16.0f / 9.0f;
// "21:9" as displays are sold: 2560x1080 (64:27) and 3440x1440 (43:18) fill the screen.
constexpr float kWidest = 43.0f / 18.0f;
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// Ignores case by lowering copies of both strings. The lambdas take unsigned char because
// std::tolower is undefined for negative values other than EOF.
bool Contains(const std::string& text, const char* part) {
  std::string a = text, b = part;
  std::transform(a.begin(), a.end(), a.begin(), [](unsigned char c) { return std::tolower(c); });
  std::transform(b.begin(), b.end(), b.begin(), [](unsigned char c) { return std::tolower(c); });
  return a.find(b) != std::string::npos;
}

// The renderer a probe OpenGL context reports; empty when none can be made.
std::string ProbeGlRenderer() {
  // A context needs a window, so a hidden one of 1x1 serves; WindowPtr disposes of it on each
  // return.
  WindowPtr probe(SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
  if (!probe) return {};
  SDL_GLContext context = SDL_GL_CreateContext(probe.get());
  if (!context) return {};
  std::string name;
  using GetString = const unsigned char* (*)(unsigned);
  if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
    if (const unsigned char* s = get(kGlRenderer)) name = reinterpret_cast<const char*>(s);
  // By now the driver's string has been copied into `name`, so it outlives the context. The
  // context goes before the window it was made for.
  SDL_GL_DeleteContext(context);
  return name;
}

}  // namespace

// The tests run from cheap to costly and the first that applies decides, so the probe window and
// context are made only when nothing earlier has settled it.
bool Window::ChooseSoftwareRenderer(std::string* reason) {
  auto say = [&](std::string why, bool soft) {
    if (reason) *reason = std::move(why);
    return soft;
  };
  // A non-empty hint ends the search either way: "software" gives true, any other name, such as
  // "opengl", gives false.
  if (const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER); hint && *hint)
    return say(std::string("SDL_RENDER_DRIVER=") + hint, std::strcmp(hint, "software") == 0);
  // Null when no video driver is initialised; that becomes an empty name and so the software path.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string video = driver ? driver : "";
  if (video.empty() || video == "dummy" || video == "offscreen")
    return say("video driver \"" + video + "\" has no GPU", true);
  if (video == "android" || video == "uikit") return say("video driver " + video, false);
  // A value starting with '0' counts as unset: "1" picks software, "0" goes on to the next test.
  if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && *soft != '0')
    return say("LIBGL_ALWAYS_SOFTWARE is set", true);
  if ((video == "x11" || video == "wayland" || video == "kmsdrm") && !HasGpuDevice())
    return say("no GPU device (/dev/dri) for video driver " + video, true);
  const std::string gl = ProbeGlRenderer();
  if (gl.empty()) return say("no OpenGL context on video driver " + video, true);
  for (const char* soft :
       {"llvmpipe", "softpipe", "software rasterizer", "swrast", "lavapipe", "swr", "gdi generic"})
    if (Contains(gl, soft))
      return say("OpenGL renderer \"" + gl + "\" is a software rasteriser", true);
  return say("OpenGL renderer \"" + gl + "\"", false);
}

bool Window::HasGpuDevice() {
  std::error_code ec;
  // With the error_code a missing or unreadable folder yields an empty range instead of an
  // exception, and the answer is false.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("renderD") || name.starts_with("card")) return true;
  }
  return false;
}

SDL_Rect Window::Letterbox(int w, int h) {
  if (w <= 0 || h <= 0) return SDL_Rect{0, 0, 0, 0};
  // Too narrow a drawable loses height, too wide a one loses width. 1280x1024 (1.25) becomes
  // 1280x720 at y = 152; 3840x1080 (3.56) becomes 2580x1080 at x = 630. An odd leftover pixel
  // falls to the right or the bottom.
  const float aspect = static_cast<float>(w) / static_cast<float>(h);
  int vw = w, vh = h;
  if (aspect < kNarrowest) vh = static_cast<int>(std::lround(static_cast<float>(w) / kNarrowest));
  if (aspect > kWidest) vw = static_cast<int>(std::lround(static_cast<float>(h) * kWidest));
  vw = std::clamp(vw, 1, w);
  vh = std::clamp(vh, 1, h);
  return SDL_Rect{(w - vw) / 2, (h - vh) / 2, vw, vh};
}

Window::Window(Log& log, WindowOptions options)
    : log_(log), video_(SDL_INIT_VIDEO | SDL_INIT_EVENTS) {
  if (!video_.ok()) {
    error_ = "no video: " + video_.error();
    return;
  }
  // Android's back button comes as a key (SDL_SCANCODE_AC_BACK) instead of closing the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  std::string reason;
  // Needs the video subsystem started above, and must come before the window surface or any
  // texture exists, since the hints set below act when those are created.
  software_ = ChooseSoftwareRenderer(&reason);
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool x11 = driver && std::strcmp(driver, "x11") == 0;
  if (software_) {
    // X11 gives the window's own memory (shared with the server); elsewhere SDL backs the
    // window surface with one streaming texture of its own choosing.
    if (x11) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  } else {
    // Linear filtering for scaled textures; SDL reads the hint as each texture is created.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  }
  // With high DPI allowed, the drawable can hold more pixels than the window has points, hence the
  // separate drawableW_ and drawableH_.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                 SDL_WINDOWPOS_CENTERED, std::max(320, options.width),
                                 std::max(180, options.height), flags));
  if (!window_) {
    error_ = std::string("no window: ") + SDL_GetError();
    return;
  }
  SDL_SetWindowMinimumSize(window_.get(), 640, 360);
  fullscreen_ = options.fullscreen;
  if (!software_) {
    const Uint32 rflags =
        SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, rflags));
    if (!renderer_) {
      log_.Warn(std::string("no accelerated renderer (") + SDL_GetError() +
                "), drawing in software");
      // From here the fallback shares the software block below. The X11 hint was skipped earlier,
      // when the GPU path was still expected, so it is set now, before the surface is first asked
      // for.
      software_ = true;
      reason = "the accelerated renderer failed";
      if (x11) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
  }
  if (software_) {
    // The frame is composed in the window's own surface (see PrepareSoftwareFrame).
    SDL_Surface* host = SDL_GetWindowSurface(window_.get());
    if (!host) {
      error_ = std::string("no window surface: ") + SDL_GetError();
      return;
    }
    renderPath_ = std::string("software renderer (the game's own, in a ") +
                  SDL_GetPixelFormatName(host->format->format) + " window surface): " + reason;
  } else {
    if (!renderer_) {
      error_ = std::string("no renderer: ") + SDL_GetError();
      return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_.get(), &info);
    // Records what the renderer was granted, not what the options asked for; on the software path
    // it stays false.
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    renderPath_ = std::string(info.name ? info.name : "?") + " renderer: " + reason;
  }
  ok_ = true;
  log_.Info("window " + std::to_string(options.width) + "x" + std::to_string(options.height) +
            ", " + renderPath_ + (vsync_ ? ", vsync" : ""));
  UpdateViewport();
}

Window::~Window() {
  ReleaseLifeToken();
  frame_.reset();
  // The frame may lie over the window's own pixels and the renderer was created for the window, so
  // both go before it.
  renderer_.reset();
  window_.reset();
}

void Window::UpdateViewport() {
  if (!window_) return;
  // The software path has no renderer_, so it takes the window's size in pixels, as does a failed
  // renderer query.
  if (!renderer_ || SDL_GetRendererOutputSize(renderer_.get(), &drawableW_, &drawableH_) != 0)
    SDL_GetWindowSizeInPixels(window_.get(), &drawableW_, &drawableH_);
  viewport_ = Letterbox(drawableW_, drawableH_);
}

bool Window::PrepareSoftwareFrame() {
  // Asked for anew each frame: after a resize SDL hands out a new surface and the old pointer is
  // no longer valid.
  SDL_Surface* host = SDL_GetWindowSurface(window_.get());
  if (!host) return false;
  // The surface's own size wins over the stored one, because the viewport must lie inside the
  // memory drawn into.
  if (host->w != drawableW_ || host->h != drawableH_) {
    drawableW_ = host->w;
    drawableH_ = host->h;
    viewport_ = Letterbox(drawableW_, drawableH_);
  }
  // The pixel pointer is compared as well as the surface, since a new surface may reuse an old
  // address. A null frame_ never counts as the same, so a failed build is tried again at the next
  // frame.
  const bool same = frame_ && host == host_ && host->pixels == hostPixels_ &&
                    SDL_RectEquals(&frameArea_, &viewport_);
  if (same) return true;
  frame_.reset();
  host_ = host;
  hostPixels_ = host->pixels;
  frameArea_ = viewport_;
  if (viewport_.w <= 0 || viewport_.h <= 0) return false;
  // Straight into the window's pixels when they are laid out as the game draws (X11's are);
  // else into a frame of its own, converted onto the window when shown.
  frameCopied_ = !pixel_ops::IsArgbLayout(host->format);
  frame_ = frameCopied_ ? std::make_unique<OffscreenTarget>(viewport_.w, viewport_.h)
                        : std::make_unique<OffscreenTarget>(host, viewport_);
  if (!frame_->ok()) {
    log_.Warn("no software frame: " + frame_->error());
    frame_.reset();
    return false;
  }
  // The blit in Present then overwrites the window's pixels instead of blending by the frame's
  // alpha.
  if (frameCopied_) SDL_SetSurfaceBlendMode(frame_->surface(), SDL_BLENDMODE_NONE);
  return true;
}

void Window::SetFullscreen(bool on) {
  if (!window_ || on == fullscreen_) return;
  // fullscreen_ changes only after SDL agrees, so a failed switch leaves the flag matching the
  // window and the next key press tries the same switch again.
  if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log_.Warn(std::string("fullscreen switch failed: ") + SDL_GetError());
    return;
  }
  fullscreen_ = on;
  UpdateViewport();
}

bool Window::HandleEvent(const SDL_Event& event) {
  // Key repeats are ignored, or holding F11 would flip the mode back and forth.
  if (event.type == SDL_KEYDOWN && !event.key.repeat) {
    const SDL_Keycode key = event.key.keysym.sym;
    const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
      SetFullscreen(!fullscreen_);
      return true;
    }
  }
  if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                        event.window.event == SDL_WINDOWEVENT_RESIZED ||
                                        event.window.event == SDL_WINDOWEVENT_SHOWN))
    UpdateViewport();
  return false;
}

ScreenMapping Window::mapping() const {
  ScreenMapping m;
  int ww = 0, wh = 0;
  if (window_) SDL_GetWindowSize(window_.get(), &ww, &wh);
  // The scale is drawable pixels per window point: a window 1280 points wide with 2560 pixels
  // gives 2. Without a window size the scales keep their defaults, which also avoids a division by
  // zero.
  if (ww > 0 && wh > 0) {
    m.scaleX = static_cast<float>(drawableW_) / static_cast<float>(ww);
    m.scaleY = static_cast<float>(drawableH_) / static_cast<float>(wh);
    m.windowWidth = static_cast<float>(ww);
    m.windowHeight = static_cast<float>(wh);
  }
  m.offsetX = static_cast<float>(viewport_.x);
  m.offsetY = static_cast<float>(viewport_.y);
  return m;
}

// Null on the software path until BeginFrame has built a frame, and after a failed build, so
// callers must check.
SDL_Renderer* Window::renderer() const {
  if (!software_) return renderer_.get();
  return frame_ ? frame_->renderer() : nullptr;
}

SDL_Surface* Window::surface() const {
  return software_ && frame_ ? frame_->surface() : nullptr;
}

RenderTarget& Window::drawTarget() {
  if (software_ && frame_) return *frame_;
  return *this;
}

void Window::BeginFrame() {
  if (software_) {
    // A failure leaves frame_ null, and Present then shows nothing for this frame.
    if (!PrepareSoftwareFrame()) return;
    const bool letterboxed = viewport_.w != drawableW_ || viewport_.h != drawableH_;
    // Black bars round a letterboxed screen.
    if (letterboxed) SDL_FillRect(host_, nullptr, SDL_MapRGB(host_->format, 0, 0, 0));
    return;
  }
  // The size is polled every frame, so a change is picked up even if no window event has reported
  // it.
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) == 0 &&
      (w != drawableW_ || h != drawableH_))
    UpdateViewport();
  if (viewport_.x == 0 && viewport_.y == 0 && viewport_.w == drawableW_ &&
      viewport_.h == drawableH_)
    return;
  // Leaves the viewport on the whole output and blackens all of it, so the bars keep nothing from
  // earlier frames. Without bars this function clears nothing.
  SDL_RenderSetViewport(renderer_.get(), nullptr);
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer_.get());
}

void Window::Present() {
  if (!software_) {
    if (renderer_) SDL_RenderPresent(renderer_.get());
    return;
  }
  // Skips showing when the surface is no longer the one drawn on; the next BeginFrame builds a
  // frame for the new one.
  if (!frame_ || SDL_GetWindowSurface(window_.get()) != host_) return;  // resized meanwhile
  if (frameCopied_) {
    // SDL_BlitSurface writes the clipped rectangle back into its argument. A copy keeps frameArea_
    // intact for the comparison in PrepareSoftwareFrame.
    SDL_Rect at = frameArea_;
    SDL_BlitSurface(frame_->surface(), nullptr, host_, &at);
  }
  SDL_UpdateWindowSurface(window_.get());
}

}  // namespace engine
