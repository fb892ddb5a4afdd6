// list_views.h - the designers' report-style list views: up to four at a time, by index 0-3.
//
// List view i is the control 3200 + i of the designer window. Rows are chosen whole, cells ruled,
// headers draggable; black text on light blue in the fixed-pitch control font.
#pragma once

#include "kernel/text_ref.h"
#include "platform/window.h"

inline constexpr uint16_t kListViewCount = 4;
inline constexpr uint16_t kListViewFirstId = 3200;
// Row selection answered when no row is selected.
inline constexpr uint16_t kListViewNoRow = 0xFFFF;
// The keys a list view hands to the window it sits in (which the list would otherwise keep): Enter,
// Esc and Delete arrive there as wm::kCommand with this notification and the virtual key as lParam.
inline constexpr uint16_t kListKeyNotification = 0x0400;

// Makes list view `index` in the window at `rect` (replacing an earlier one of that index), with
// one column per item of the comma list of captions. Each column is as wide as its caption's length
// times the usable width (the list's width less 22) over the total length of the captions; a
// caption that reads as a number makes its column right-aligned. kNoWindow for a bad index.
WindowHandle ListViewMake(WindowHandle window, uint16_t index, PixelRect rect, TextRef captions);
// The list view of that index, kNoWindow when there is none.
WindowHandle ListViewOf(uint16_t index);
// Destroys list view `index` when it exists.
void ListViewDrop(uint16_t index);
// Sets a cell; a row beyond the last adds empty rows up to it. 163 when the list does not exist.
[[nodiscard]] ResultCode ListViewSetCell(uint16_t index, uint16_t row, uint16_t column, TextRef text);
// The selected row (0-based), or kListViewNoRow.
uint16_t ListViewSelection(uint16_t index);
