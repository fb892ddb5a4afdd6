// button_bar.h - button bars: push buttons laid out as a grid inside a window from a caption list.
//
// A caption list is a comma list (quote-aware) of captions. A value marker "/#n", either as the
// whole first item ("/#2,Aceptar,Cancelar") or after the caption of a one-item list
// ("Aceptar/#1"), registers every button with the value n in the window's screen, which makes
// them owner-drawn buttons. Buttons take consecutive control identifiers.
#pragma once

#include <cstdint>

#include "kernel/text_ref.h"
#include "os/window_handle.h"
#include "platform/grid.h"

// Flags of ButtonGrid and ButtonBar.
namespace buttonflag {
inline constexpr uint16_t kSpreadRows = 1;     // the leftover height spread between the rows
inline constexpr uint16_t kSpreadColumns = 2;  // the leftover width spread between the columns
inline constexpr uint16_t kNoLeftMargin = 4;   // the grid's extra columns are not added at the left
inline constexpr uint16_t kOneRow = 8;         // ButtonBar: all buttons in one row
inline constexpr uint16_t kBarDefault = 0xFF;  // ButtonBar: stands for both spreads
}  // namespace buttonflag

struct ButtonLayout {
  int availWidth = 0;
  int availHeight = 0;
  int count = 0;
  int columns = 0;
  int rows = 0;
  int buttonWidth = 0;
  int buttonHeight = 0;
  int gapX = 0;
  int gapY = 0;
  int originX = 0;
  int originY = 0;
  uint16_t flags = 0;

  // The top-left corner of button k (0-based), row-major.
  PixelPoint position(int k) const;
};

// The layout of `count` buttons in `columns` columns of the given size (already resolved from -1)
// in a room of `room` pixels less the grid margins (taken as pixel counts).
ButtonLayout ButtonLayoutFor(PixelPoint room, const GridGeometry& grid, int count, int columns, int width, int height,
                             uint16_t flags);

// Creates the buttons of the caption list in `window` (kNoWindow: sized for the work area). Width
// and height -1 are chosen from the longest caption and two rows. 0, 163 for no captions or
// columns, or 138 when a button cannot be made.
[[nodiscard]] ResultCode ButtonGrid(WindowHandle window, int columns, int width, int height, TextRef captions,
                                    uint16_t firstId, uint16_t flags);
// One column of buttons, or one row with kOneRow; flags 0xFF stands for both spreads.
[[nodiscard]] ResultCode ButtonBar(WindowHandle window, TextRef captions, uint16_t firstId, uint16_t flags);
// The value marker of a caption list, removed from it (a view); -1 and the list unchanged when
// there is none.
int ButtonValueMarker(TextRef& list);
// The value registered for the control in the window's screen; `value` -1 only reads. -1 when the
// window has no screen, its screen no attribute pairs, or no pair is free.
int ButtonValue(WindowHandle window, uint16_t id, int value);
