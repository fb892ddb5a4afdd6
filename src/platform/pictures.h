// pictures.h - the program's own icon and pictures, drawn in code, by resource number.
#pragma once

#include <cstdint>

#include "platform/window.h"

namespace picture {
inline constexpr uint16_t kAppIcon = 128;       // the main window's icon (large and small)
inline constexpr uint16_t kDesignerScene = 102;  // the picture behind the designers' empty client area
}  // namespace picture

// Gives a top-level window icon resource n. False for no window or an unknown resource.
bool WinSetIcon(WindowHandle window, uint16_t resource);
// Shows picture resource n in a "STATIC" control, scaled to the control; the picture is drawn when
// the control is first shown. False for no such control or an unknown resource.
bool StaticSetPicture(WindowHandle control, uint16_t resource);
