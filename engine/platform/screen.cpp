/*
 * Keeps the screen's values valid by refusing bad input before anything is stored, so the former
 * values stay. SetSize resets the safe area, so it must come before SetSafeArea, which clips
 * against the current size.
 */
#include "engine/platform/screen.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

bool Screen::SetSize(int width, int height) {
  if (width < 1 || height < 1) return false;
  width_ = width;
  height_ = height;
  safeArea_ = PixelRect{0, 0, width, height};
  return true;
}

bool Screen::SetDpi(float dpi) {
  if (!std::isfinite(dpi) || dpi <= 0) return false;
  dpi_ = dpi;
  return true;
}

bool Screen::SetSafeArea(PixelRect area) {
  if (area.w <= 0 || area.h <= 0) return false;
  // 64-bit, so that a rectangle near INT_MAX cannot wrap round onto the screen.
  const std::int64_t left = std::max<std::int64_t>(area.x, 0);
  const std::int64_t top = std::max<std::int64_t>(area.y, 0);
  const std::int64_t right = std::min<std::int64_t>(std::int64_t{area.x} + area.w, width_);
  const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{area.y} + area.h, height_);
  // On a 1280 by 720 screen, x 1200 with width 200 is cut to width 80; x 1280 leaves nothing and
  // is refused.
  if (right <= left || bottom <= top) return false;
  safeArea_ = PixelRect{static_cast<int>(left), static_cast<int>(top),
                        static_cast<int>(right - left), static_cast<int>(bottom - top)};
  return true;
}

}  // namespace engine
