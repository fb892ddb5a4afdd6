// grid.cpp - the two grid records, the cell size and the conversions between cells and pixels.
#include "platform/grid.h"

#include <algorithm>

#include "kernel/env_table.h"
#include "kernel/result_codes.h"
#include "kernel/scaled.h"
#include "kernel/text.h"
#include "platform/fonts.h"
#include "platform/runtime_windows.h"
#include "platform/window.h"

namespace {

// Start values for the default record: 80 columns, 25 rows and no margins or spacing. GridReset
// restores them.
constexpr GridGeometry kDefaultStart{80, 25, 0, 0, 0, 0};
GridGeometry gDefault = kDefaultStart;
GridGeometry gOverride;

// Columns alone decide which record is active. Callers get a reference, so GridSetMargins changes
// the override while it is on and the default otherwise.
GridGeometry& Active() { return gOverride.columns != 0 ? gOverride : gDefault; }

// Keeps the low 16 bits, so large values wrap: 40000 becomes -25536.
int16_t Pixels(int64_t value) { return static_cast<int16_t>(value); }

// n cell heights with the record's line spacing.
int16_t SpacedRows(int n, const GridGeometry& grid, int cellHeight) {
  // The total is rounded once, not each row. 25 rows of 19 pixels with spacing 10 give 522.5, so
  // 523; rounding each row to 21 first would give 525.
  return Pixels(DivRound(int64_t{n} * cellHeight * (100 + grid.spacing), 100));
}

void Keep(int16_t& field, int value) {
  if (value != -1) field = static_cast<int16_t>(value);
}

}  // namespace

GridGeometry GridGet() { return Active(); }

void GridSetMargins(int extraColumns, int topRows, int bottomRows, int spacing) {
  GridGeometry& grid = Active();
  Keep(grid.extraColumns, extraColumns);
  Keep(grid.topRows, topRows);
  Keep(grid.bottomRows, bottomRows);
  Keep(grid.spacing, spacing);
}

GridGeometry GridSetSize(int columns, int rows, bool toDefault) {
  if (toDefault) {
    gDefault.columns = static_cast<int16_t>(columns);
    gDefault.rows = static_cast<int16_t>(rows);
    // The answer is still the override if one is on, not the default values just stored.
    return GridGet();
  }
  // The copy must come before the stores below, so that a -1 for columns or rows leaves the
  // default's value in place.
  if (gOverride.extraColumns == 0 && gOverride.topRows == 0 && gOverride.spacing == 0) gOverride = gDefault;
  if (columns != -1) {
    gOverride.columns = static_cast<int16_t>(columns);
    if (columns == 0) gOverride.extraColumns = 0;
  }
  if (rows != -1) {
    gOverride.rows = static_cast<int16_t>(rows);
    if (rows == 0) gOverride.spacing = gOverride.topRows = gOverride.bottomRows = 0;
  }
  return GridGet();
}

void GridReset() {
  gDefault = kDefaultStart;
  gOverride = GridGeometry{};
}

CellExtent CellSize() {
  // A record of height 0 counts as no font, so its width is ignored too.
  if (const FontRecord* font = FontRecordSelected(); font && font->height != 0) return {font->width, font->height};
  const PixelPoint metrics = SystemFontMetrics();
  // A system font averaging 7 by 16 pixels gives cells of 8 by 19. The 3 extra pixels match
  // FontCreate, which makes its font 3 lower than the record's height.
  return {Pixels(metrics.x + 1), Pixels(metrics.y + 3)};
}

int ColumnX(int column) {
  const GridGeometry grid = GridGet();
  // Columns count from 1. With 2 extra columns and cells 8 wide, column 3 has 4 cells before it
  // and starts at 33. The -1 case leaves the extra columns out.
  const int cells = column == -1 ? grid.columns : column + grid.extraColumns - 1;
  return Pixels(cells * CellSize().width + 1);
}

int RowY(int row) {
  const GridGeometry grid = GridGet();
  // With one top row and cells 19 high, row 2 has 2 rows above it and starts at 39 without
  // spacing.
  const int cells = row == -1 ? grid.rows : row + grid.topRows - 1;
  return Pixels(SpacedRows(cells, grid, CellSize().height) + 1);
}

int ColumnsWidth(int n) {
  const GridGeometry grid = GridGet();
  return Pixels((n == -1 ? grid.columns + grid.extraColumns : n) * CellSize().width);
}

int RowsHeight(int n) {
  const GridGeometry grid = GridGet();
  return SpacedRows(n == -1 ? grid.rows + grid.topRows + grid.bottomRows : n, grid, CellSize().height);
}

int RightColumnX(int n) {
  const GridGeometry grid = GridGet();
  // The cap keeps the column at 0 or above, so a large n cannot produce -1, which ColumnX would
  // take as its special value.
  return ColumnX(grid.columns - std::min<int>(n, grid.columns));
}

int BottomRowY(int n) {
  const GridGeometry grid = GridGet();
  // n = 0 names the last row itself: with 25 rows and no margins this is RowY(25).
  return RowY(grid.rows + grid.bottomRows - n);
}

PixelPoint GridPixelSize(int columns, int rows, const GridGeometry& grid, CellExtent cell) {
  if (columns == -1) columns = grid.columns;
  if (rows == -1) rows = grid.rows;
  // Zero columns give width 0 without adding the margin. The record and cell are the caller's, so
  // sizes can be worked out for a geometry that is not active.
  const int width = columns == 0 ? 0 : Pixels((columns + grid.extraColumns) * cell.width);
  const int height = rows == 0 ? 0 : SpacedRows(rows + grid.topRows + grid.bottomRows, grid, cell.height);
  return {width, height};
}

GridGeometry GridFitRows(int columnsWanted, int rowsWanted, int cellHeight) {
  const int clientHeight = WinWorkArea(WinTop()).y;
  // The margins are cleared before the record is copied, so the height test below runs without
  // spacing.
  GridSetMargins(0, 0, 0, 0);
  const GridGeometry grid = GridGet();
  // At least 12 columns plus a quarter: 20 wanted gives 25, and 5 wanted gives 15.
  int columns = std::max(columnsWanted, 12) + std::max(columnsWanted, 12) / 4;
  int rows = 3 * rowsWanted;
  // For 20 rows wanted, cells 20 high and a client height of 700, 60 rows need 1181 and are
  // halved; 30 rows need 581 and fit. The 25 columns have then become 50.
  while (SpacedRows(rows - 1, grid, cellHeight) + 1 > clientHeight) {
    columns *= 2;
    rows /= 2;
  }
  return GridSetSize(columns, rows, false);
}

PixelPoint ClampPosition(PixelPoint position, PixelPoint size, PixelPoint area) {
  // At x 500 a window 300 wide in an area of 640 moves to 340. If it is larger than the area, the
  // limit is 0 and not a negative number.
  return {std::min(position.x, std::max(0, area.x - size.x)), std::min(position.y, std::max(0, area.y - size.y))};
}

PixelPoint CascadePosition(PixelPoint position, PixelPoint limit) {
  // Moving one axis can push the other past its limit, hence the loop; the flags make it end. With
  // limit (100, 100), (90, 120) becomes (114, 100), then (100, 124), and stays there although y is
  // over again.
  bool xLimited = false, yLimited = false;
  for (;;) {
    if (position.y > limit.y && !yLimited) {
      position.y = limit.y;
      position.x += 24;
      yLimited = true;
    } else if (position.x > limit.x && !xLimited) {
      position.x = limit.x;
      position.y += 24;
      xLimited = true;
    } else {
      return position;
    }
  }
}

WindowKind WindowKindInfo(uint16_t kind, TextRef defaultName, bool useDefault) {
  static constexpr uint16_t kStyleClasses[12] = {0, 0, 0, 1, 2, 2, 2, 2, 0, 1, 2, 3};
  if (kind >= 12) return {rc::kDataError, 0, {}};
  // Items count from 1 and the list opens with a comma, so kind 0 has an empty name and kind 1 is
  // LnMant. The names end at kind 7; later kinds rely on the fallbacks below.
  WindowKind info{0, kStyleClasses[kind], StrItem(",LnMant,Mant,MantDlg,Grid,Dialogx,DevSel,Progress"_t, ',', kind + 1)};
  if (info.name.empty()) info.name = StrItem(EnvGet(0, env::kApName), ':', 1);
  if (info.name.empty() && useDefault) info.name = defaultName;
  // The style class stays filled in even when the missing name makes the result an error.
  if (info.name.empty()) info.code = rc::kDataError;
  return info;
}
