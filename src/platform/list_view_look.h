// list_view_look.h - colours and grid lines of report-style list views.
#pragma once

#include <cstdint>

#include "platform/window.h"

// A colour as 0xRRGGBB.
using RgbColour = uint32_t;

// Text colour, background of the rows and of the empty area, and whether cells are ruled.
void ListViewSetLook(WindowHandle view, RgbColour text, RgbColour background, bool gridLines);
