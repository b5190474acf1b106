#pragma once

namespace engine {

// A rectangle in screen pixels, origin at the top left, y down (SDL's convention).
struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;

  bool operator==(const PixelRect&) const = default;
};

// The screen the game draws on: its size and density, and the safe area that notches and
// rounded corners leave free. The window (or the headless run, or a test) sets it; the
// interface reads it. Main thread only.
class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;
  static constexpr float kDefaultDpi = 96.0f;

  Screen() = default;

  int Width() const { return width_; }
  int Height() const { return height_; }
  float Dpi() const { return dpi_; }
  bool IsLandscape() const { return width_ >= height_; }
  // The full screen unless a safe area was set since the last size change.
  PixelRect SafeArea() const { return safeArea_; }

  // A new size (a resized window, a turned phone). The safe area becomes the whole screen
  // until the platform reports a new one. Sizes below one pixel are refused (false).
  bool SetSize(int width, int height);
  // Dots per inch; a value that is not a positive finite number is refused.
  bool SetDpi(float dpi);
  // The part of the screen free of notches, clipped to the screen. Refused when nothing of it
  // lies on the screen.
  bool SetSafeArea(PixelRect area);

 private:
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
  float dpi_ = kDefaultDpi;
  PixelRect safeArea_{0, 0, kDefaultWidth, kDefaultHeight};
};

}  // namespace engine
