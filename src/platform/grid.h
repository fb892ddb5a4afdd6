// grid.h - the character grid in which screens, forms and button bars are placed.
//
// A field sits at a row and a column of a grid whose cell is one character of the screen font.
// Two geometry records exist: the default one and an override that forms switch on while their
// window is open. The conversions below use the active record and the current cell size. All pixel
// arithmetic is 16-bit; "rounded" values use the runtime's rounding division (halves away from zero).
#pragma once

#include <cstdint>

#include "kernel/text_ref.h"
#include "os/window_handle.h"

struct GridGeometry {
  int16_t columns = 0;
  int16_t rows = 0;
  int16_t extraColumns = 0;  // added at the left, also counted in the window width
  int16_t topRows = 0;       // added above row 1
  int16_t bottomRows = 0;    // added below the last row
  int16_t spacing = 0;       // extra line height in per cent of the cell height
  friend bool operator==(const GridGeometry&, const GridGeometry&) = default;
};

struct CellExtent {
  int16_t width = 0;
  int16_t height = 0;
  friend bool operator==(const CellExtent&, const CellExtent&) = default;
};

// A copy of the active record: the override while its columns are not 0, else the default.
GridGeometry GridGet();
// GridSetMargins: the value that leaves a margin as it is.
inline constexpr int kGridKeep = -1;
// Stores the values (each kGridKeep = keep) into the active record.
void GridSetMargins(int extraColumns, int topRows, int bottomRows, int spacing);
// With `toDefault`: the default record's columns and rows. Without: the override, first copied from
// the default when its extra columns, top rows and spacing are all 0; columns (unless -1) stored, 0
// also clearing the extra columns; rows (unless -1) stored, 0 also clearing spacing, top and bottom
// rows. (0, 0, false) therefore switches the override off. Answers GridGet.
GridGeometry GridSetSize(int columns, int rows, bool toDefault);
// Both records back to their start values (80 x 25 default, no override).
void GridReset();

// The cell: the selected font record's width and height when its height is not 0, else the system
// font's average character width + 1 and character height + 3.
CellExtent CellSize();

// (c + extraColumns - 1) x cell width + 1; c = -1: columns x cell width + 1.
int ColumnX(int column);
// (r + topRows - 1) x cell height x (100 + spacing) / 100 rounded, + 1; r = -1: all rows.
int RowY(int row);
// n x cell width; n = -1: columns + extraColumns.
int ColumnsWidth(int n);
// n x cell height x (100 + spacing) / 100 rounded; n = -1: rows + topRows + bottomRows.
int RowsHeight(int n);
// ColumnX of the column n places left of the right edge.
int RightColumnX(int n);
// RowY of the row n rows above the bottom (bottom rows included).
int BottomRowY(int n);
// The pixel size of c columns and r rows (-1: the record's) with the record's margins; 0 for 0.
PixelPoint GridPixelSize(int columns, int rows, const GridGeometry& grid, CellExtent cell);
// Sets the override so that the wanted columns and rows fit the current window's client height
// with cells `cellHeight` high (doubling the columns and halving the rows until they do).
GridGeometry GridFitRows(int columnsWanted, int rowsWanted, int cellHeight);

// The position moved so that a window of `size` lies inside `area`, never negative.
PixelPoint ClampPosition(PixelPoint position, PixelPoint size, PixelPoint area);
// Limits y to Y (then moving x by 24) and x to X (then moving y by 24), each at most once.
PixelPoint CascadePosition(PixelPoint position, PixelPoint limit);

// The screen runtime's window kinds 0-11: style class and name.
struct WindowKind {
  ResultCode code = 0;  // 163 for a kind of 12 or more, or when no name can be found
  uint16_t styleClass = 0;
  TextRef name;         // a view; the application name when the kind has none
};
// The kind's name, else the application name (slot (0,2) up to its first ":"), else with
// `useDefault` the default name.
WindowKind WindowKindInfo(uint16_t kind, TextRef defaultName, bool useDefault);
