#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/input/screen_mapping.hpp"
#include "engine/render/offscreen_target.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/sdl_deleter.hpp"
#include "engine/render/sdl_subsystem.hpp"

namespace engine {

class Log;

struct WindowOptions {
  std::string title = "Bramblix";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
};

// The game's window and its SDL renderer. Resizable (1280x720 to start), high-DPI, with the
// game screen letterboxed inside it to keep the aspect between 16:9 and that of 21:9 displays
// (43:18); F11 and
// Alt+Enter switch fullscreen.
//
// Without a real GPU the window has no SDL renderer: the frame is composed by the game's own
// software drawing, through an OffscreenTarget laid over the window's surface (the X11 shared
// framebuffer; where the display has no such framebuffer, SDL gives one backed by a streaming
// texture), and shown once per frame. OpenGL on a software rasteriser costs an order of
// magnitude more CPU per frame. With a GPU the window draws through SDL's accelerated renderer.
// The check (see ChooseSoftwareRenderer) looks at the video driver, for GPU devices, and only
// then at the OpenGL renderer a probe context reports; SDL_RENDER_DRIVER, when set, decides.
class Window : public RenderTarget {
 public:
  Window(Log& log, WindowOptions options = {});
  ~Window() override;

  // False when the window could not open (error() says why).
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  // True on the software path; `renderPath()` says which renderer and why.
  bool softwareRendering() const { return software_; }
  const std::string& renderPath() const { return renderPath_; }
  // True when presenting waits for the display (the GPU path with vsync).
  bool hasVsync() const { return vsync_; }
  bool fullscreen() const { return fullscreen_; }
  SDL_Window* handle() const { return window_.get(); }
  void SetFullscreen(bool on);

  // Window events: a resize re-letterboxes, F11 or Alt+Enter switches fullscreen. True when
  // the event was the window's alone (the fullscreen keys), false when others want it too.
  bool HandleEvent(const SDL_Event& event);
  // Window points to game screen pixels, for input.
  ScreenMapping mapping() const;

  SDL_Renderer* renderer() const override;
  SDL_Rect viewport() const override { return viewport_; }
  SDL_Surface* surface() const override;
  void BeginFrame() override;
  RenderTarget& drawTarget() override;
  void Present() override;

  // Whether this machine should draw in software, with the reason (video driver, no GPU
  // device, OpenGL renderer name, or the user's SDL_RENDER_DRIVER). Needs the video subsystem.
  static bool ChooseSoftwareRenderer(std::string* reason);
  // True when a Linux desktop has a GPU device node (/dev/dri) for OpenGL to use. Without one
  // OpenGL can only be a software rasteriser, and no context is made to find that out.
  static bool HasGpuDevice();
  // The letterboxed game area for a drawable of w x h pixels.
  static SDL_Rect Letterbox(int w, int h);

 private:
  void UpdateViewport();
  // The software frame over the window's surface, made again when the surface changes.
  bool PrepareSoftwareFrame();

  Log& log_;
  SdlSubsystem video_;
  WindowPtr window_;
  RendererPtr renderer_;  // the GPU path's
  // The software path's frame: over the window surface, or (a surface of another layout) its
  // own pixels copied onto it when shown.
  std::unique_ptr<OffscreenTarget> frame_;
  SDL_Surface* host_ = nullptr;
  void* hostPixels_ = nullptr;
  SDL_Rect frameArea_{0, 0, 0, 0};
  bool frameCopied_ = false;
  SDL_Rect viewport_{0, 0, 0, 0};
  int drawableW_ = 0, drawableH_ = 0;
  bool ok_ = false;
  bool software_ = false;
  bool vsync_ = false;
  bool fullscreen_ = false;
  std::string renderPath_;
  std::string error_;
};

}  // namespace engine
