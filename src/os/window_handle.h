// window_handle.h - how code outside the window layer names a window.
//
// A window is a number handed out by the window layer when it creates the window; numbers are never
// reused, so a handle kept after its window is gone names nothing rather than another window.
#pragma once

#include <cstdint>

using WindowHandle = uint32_t;
inline constexpr WindowHandle kNoWindow = 0;

// A point or a size in pixels.
struct PixelPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};
