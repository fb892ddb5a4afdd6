// struct_report.cpp - the structure report in its text, HTML, assignment and listing forms.
#include "reports/struct_report.h"

#include <vector>

#include "definitions/dictionary.h"
#include "expr/sys_vars.h"
#include "expr/variables.h"
#include "format/mask.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"
#include "reports/report_text.h"

namespace {

// Column masks: numbered name (nineteen characters), length (eleven characters).
constexpr TextRef kNameMask = "\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\"_t;
constexpr TextRef kLengthMask = "   #####   "_t;
static_assert(kNameMask.len == 19 && kLengthMask.len == 11);

constexpr const char* kTextHeading = "\r\n                                Report %s\r\n\r\n";
constexpr const char* kTextDatabase = "                               DATABASE %s\r\n\r\n";
constexpr const char* kTextTable = "                                  TABLA %s\r\n\r\n";
constexpr TextRef kTextColumns =
    "## DESCRIPTION       LENGTH   ## DESCRIPTION       LENGTH   ## DESCRIPTION       LENGTH\r\n"
    "==================  ========  ==================  ========  ==================  ========\r\n"_t;
constexpr TextRef kFiveLineEnds = "\r\n\r\n\r\n\r\n\r\n"_t;

constexpr const char* kHtmlHead =
    "<html>\r\n\r\n<head>\r\n<meta http-equiv=\"Content-Language\" content=\"es\">\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n"
    "<title>Report %s</title>\r\n</head>\r\n\r\n<body topmargin=\"0\" leftmargin=\"0\">\r\n\r\n";
constexpr TextRef kHtmlTable =
    "<table border=\"0\" cellpadding=\"5\" cellspacing=\"0\" style=\"border-collapse: collapse\" "
    "bordercolor=\"#111111\" width=\"680\">\r\n"_t;
constexpr const char* kHtmlDatabase =
    "  <tr>\r\n    <td align=\"center\" width=\"100%%\" colspan=\"8\" bgcolor=\"#9999FF\">\r\n"
    "\t<p>&nbsp;</p>\r\n\t<p><b>DATABASE %s</b><br></p>\r\n    </td>\r\n";
constexpr const char* kHtmlTableHead =
    "  </tr>\r\n  <tr>\r\n    <td align=\"center\" width=\"100%%\" colspan=\"8\" bgcolor=\"#9966FF\">"
    "    <p><br>\r\n    TABLA %s<br>\r\n&nbsp;</td>\r\n  </tr>\r\n  <tr>\r\n";
constexpr TextRef kHtmlColumns =
    "<td bgcolor=\"#9999FF\"><b>## DESCRIPTION</b></td><td bgcolor=\"#9999FF\" align=\"right\"><b>LENGTH</b></td>"
    "<td bgcolor=\"#9999FF\"></td><td bgcolor=\"#9999FF\"><b>## DESCRIPTION</b></td>"
    "<td bgcolor=\"#9999FF\" align=\"right\"><b>LENGTH</b></td><td bgcolor=\"#9999FF\"></td>"
    "<td bgcolor=\"#9999FF\"><b>## DESCRIPTION</b></td><td bgcolor=\"#9999FF\" align=\"right\"><b>LENGTH</b></td>"
    "</tr>\r\n<tr>"_t;
// A names cell is kHtmlNamesOpen, the names, kHtmlCellClose; a lengths cell likewise.
constexpr TextRef kHtmlNamesOpen = "    <td height=\"300\" valign=\"top\">"_t;
constexpr TextRef kHtmlLengthsOpen = "    <td height=\"300\" valign=\"top\">\r\n    <p align=\"right\">"_t;
constexpr TextRef kHtmlCellClose = "</td>\r\n"_t;
constexpr TextRef kHtmlSpacer = "    <td height=\"300\">&nbsp;</td>"_t;
constexpr TextRef kHtmlFileEnd = "</tr>"_t;
constexpr TextRef kHtmlBottomCell = "<td height=\"%bottom%\">&nbsp;</td>"_t;

constexpr uint16_t kColumns = 3;

// A field's two cells, unmasked: the number in two digits with leading zeros and a blank (what the
// mask "00 " makes of 1 to 99; a larger number is written whole rather than failing the mask)
// followed by the name, and the length in decimal. Both are empty beyond the file's fields.
struct FieldCells {
  TextRef name;
  TextRef length;
};

FieldCells CellsOf(uint16_t file, uint16_t field) {
  if (field > DictFieldCount(file)) return {""_t, ""_t};
  TextRef number = StrFormat(8, "%02u ", field);
  return {StrConcat(number, DictFieldName(file, field)), StrFormat(8, "%u", DictFieldLength(file, field))};
}

// The cells through the column masks: 19 + 11 characters.
void AppendMaskedCells(ReportText& out, const FieldCells& cells) {
  out.Append(MaskApply(kNameMask, cells.name, kMaskTextMode));
  out.Append(MaskApply(kLengthMask, cells.length, kMaskNumericMode));
}

uint16_t RowsOf(uint16_t file) { return static_cast<uint16_t>((DictFieldCount(file) + kColumns - 1) / kColumns); }

// Fields run down the first column, then the second, then the third.
uint16_t FieldAt(uint16_t rows, uint16_t row, uint16_t column) {
  return static_cast<uint16_t>(row + rows * column + 1);
}

void AppendTextFile(ReportText& out, uint16_t file) {
  PoolScope scope;
  out.AppendFilled(kTextTable, DictFileNameOf(file));
  out.Append(kTextColumns);
  const uint16_t rows = RowsOf(file);
  for (uint16_t row = 0; row < rows; ++row) {
    PoolScope line;
    for (uint16_t column = 0; column < kColumns; ++column)
      AppendMaskedCells(out, CellsOf(file, FieldAt(rows, row, column)));
    out.Append("\r\n"_t);
  }
  out.Append(kFiveLineEnds);
}

// One column's names or lengths, joined with "," (empty cells add nothing) and every "," then
// written as "<br>".
void AppendHtmlColumn(ReportText& out, uint16_t file, uint16_t rows, uint16_t column, bool lengths) {
  out.Append(lengths ? kHtmlLengthsOpen : kHtmlNamesOpen);
  bool first = true;
  for (uint16_t row = 0; row < rows; ++row) {
    PoolScope scope;
    FieldCells cells = CellsOf(file, FieldAt(rows, row, column));
    TextRef cell = lengths ? cells.length : cells.name;
    if (cell.ok() && cell.empty()) continue;
    if (!first) out.Append("<br>"_t);
    out.Append(StrReplace(cell, ","_t, "<br>"_t, true));
    first = false;
  }
  out.Append(kHtmlCellClose);
}

void AppendHtmlFile(ReportText& out, uint16_t file) {
  PoolScope scope;
  out.AppendFilled(kHtmlTableHead, DictFileNameOf(file));
  out.Append(kHtmlColumns);
  const uint16_t rows = RowsOf(file);
  for (uint16_t column = 0; column < kColumns; ++column) {
    AppendHtmlColumn(out, file, rows, column, false);
    AppendHtmlColumn(out, file, rows, column, true);
    if (column + 1 < kColumns) out.Append(kHtmlSpacer);
  }
  out.Append(kHtmlFileEnd);
}

void AppendHtmlBottomRow(ReportText& out) {
  PoolScope scope;
  out.Append("<tr>"_t);
  TextRef cell = StrReplace(kHtmlBottomCell, "%bottom%"_t, "100"_t, true);
  for (uint16_t k = 0; k < 2 * kColumns + 2; ++k) out.Append(cell);
  out.Append("</tr>"_t);
}

// Forms 1 and 2: a heading, then the files two at a time, each pair under a DATABASE heading.
void AppendTables(ReportText& out, const std::vector<uint16_t>& files, bool html, TextRef title) {
  if (html) {
    out.AppendFilled(kHtmlHead, title);
    out.Append(kHtmlTable);
  } else {
    out.AppendFilled(kTextHeading, title);
  }
  for (size_t first = 0; first < files.size(); first += 2) {
    out.AppendFilled(html ? kHtmlDatabase : kTextDatabase, title);
    for (size_t k = first; k < files.size() && k < first + 2; ++k)
      html ? AppendHtmlFile(out, files[k]) : AppendTextFile(out, files[k]);
    html ? AppendHtmlBottomRow(out) : out.Append(kFiveLineEnds);
  }
}

// Form 3: name="length;name{},..." as the expression language assigns it: quoted once more with
// single quotes for a text variable's name, 0 for a file without fields.
void AppendAssignment(ReportText& out, uint16_t file) {
  PoolScope scope;
  TextRef name = DictFileNameOf(file);
  out.Append(name);
  out.Append("="_t);
  const uint16_t count = DictFieldCount(file);
  if (count == 0) {
    out.Append("0\r\n"_t);
    return;
  }
  const bool textVariable = VarType(name) == vartype::kText;
  if (textVariable) out.Append("'"_t);
  out.Append("\""_t);
  for (uint16_t field = 1; field <= count; ++field) {
    PoolScope item;
    out.Append(StrFormat(8, field == 1 ? "%u;" : ",%u;", DictFieldLength(file, field)));
    out.Append(DictFieldName(file, field));
    out.Append("{}"_t);
  }
  out.Append("\""_t);
  if (textVariable) out.Append("'"_t);
  out.Append("\r\n"_t);
}

// Forms 4 and 5: "TABLA name", then one line per field, types included when asked for.
void AppendListing(ReportText& out, uint16_t file, bool withTypes) {
  PoolScope scope;
  out.AppendFilled("\r\nTABLA %s\r\n", DictFileNameOf(file));
  for (uint16_t field = 1; field <= DictFieldCount(file); ++field) {
    PoolScope line;
    out.Append("\r\n"_t);
    AppendMaskedCells(out, CellsOf(file, field));
    if (withTypes) out.Append(StrOneChar(DictFieldType(file, field)));
  }
  out.Append("\r\n"_t);
}

}  // namespace

TextRef StructReport(uint16_t file, StructReportForm form, TextRef title) {
  const uint16_t mark = AcumMark();
  const uint16_t count = DictFileCount();
  std::vector<uint16_t> files;
  if (file == kStructReportAllFiles) {
    for (uint16_t n = 1; n <= count; ++n) files.push_back(n);
  } else if (file >= 1 && file <= count) {
    files.push_back(file);
  } else {
    return TextRef::Fail(rc::kFileOutBound);
  }
  ReportText out;
  switch (form) {
    case StructReportForm::Text:
    case StructReportForm::Html:
      AppendTables(out, files, form == StructReportForm::Html, title);
      break;
    case StructReportForm::Assignment:
      for (uint16_t n : files) AppendAssignment(out, n);
      break;
    case StructReportForm::Saved:
    case StructReportForm::Compared:
      for (uint16_t n : files) AppendListing(out, n, IntVarGet(sysvar::kUser01) != 0);
      break;
    default:
      return TextRef::Fail(rc::kDataError);
  }
  return out.Finish(mark);
}
