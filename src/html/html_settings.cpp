// html_settings.cpp - the parameters of one scan, read once at its start, and the per-tag lists.
#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <cstring>

#include "html/html_scan.h"
#include "html/html_scanner.h"
#include "kernel/ascii_case.h"
#include "kernel/command_line.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

// The families of per-tag lists, as they are written before the tag name in parentheses.
constexpr TextRef kPerTagFamilies[] = {"SELECT_LIMIT("_t, "AVOID_LIMIT("_t, "SELECT_MATCHS("_t};

// Reads a parameter into the pool for the rest of the scan; a failure is kept in `failure` (the
// first one) and reads as the empty text.
class SettingsReader {
 public:
  // Plain takes the value as written. Special goes through HtmlParam, which treats some names
  // differently, such as giving SELECT_FORM its default prefix.
  TextRef Plain(TextRef name) { return Keep(HtmlParamPlain(name)); }
  TextRef Special(TextRef name) { return Keep(HtmlParam(name)); }
  // Any non-empty value switches it on, so "0" or "NO" does too.
  bool Switch(TextRef name) { return Plain(name).len > 0; }
  ResultCode failure() const { return failure_; }

 private:
  // Turning a failure into the empty text lets HtmlSettingsRead read all its parameters in a row
  // and ask failure() once at the end.
  TextRef Keep(TextRef value) {
    if (value.ok()) return value;
    failure_ = CodeOrElse(failure_, value.code());
    return ""_t;
  }
  ResultCode failure_ = rc::kOk;
};

// True when any per-tag list is written in the command-line text, in either case.
bool PerTagListsWritten() {
  // Releases the lower-cased family names made in the loop.
  PoolScope scope;
  const TextRef commandLine = CommandLine();
  for (TextRef family : kPerTagFamilies) {
    // A hit anywhere in the text counts, even inside another parameter's value. That costs extra
    // lookups in HtmlTagList but changes no result.
    if (StrFind(commandLine, family, true) != kNone) return true;
    if (StrFind(commandLine, StrCase(family, lettercase::kLower), true) != kNone) return true;
  }
  return false;
}

// 163, noted with the parameter's name as detail, when the cell list is malformed.
ResultCode CellListCheck(TextRef cells, TextRef name) {
  if (!HtmlCellListMalformed(cells)) return rc::kOk;
  ErrorDetail(0, name, true);
  return static_cast<ResultCode>(ErrorNote(note::kFirst, ErrorModule::HtmlScan, rc::kDataError, rc::kDataError));
}

// Limits the number before the cast, which would otherwise wrap: 70000 becomes 65534 and not 4464.
// Zero or a negative number gives 0, which leaves column writing off.
uint16_t ColumnCount(TextRef value) {
  const int64_t n = StrToInt64(value);
  return n <= 0 ? 0 : n >= kNone ? kNone - 1 : static_cast<uint16_t>(n);
}

// Every parameter name a scan reads (HtmlSettingsRead below, and SET$ in html_params.cpp).
constexpr std::string_view kScanParamNames[] = {
    "BEGIN_TEXT", "END_TEXT", "SELECT_TAGS", "AVOID_TAGS", "OUTTAGTEXT", "INTAGPARMS", "NULLTEXT",
    "NULLTAGPARM", "AVOID_TRIM", "AVOID_MATCHS", "RESET_MATCHS", "SELECT_TABLES", "SELECT_ROWS", "SELECT_COLS",
    "AVOID_TABLES", "AVOID_ROWS", "AVOID_COLS", "SELECT_CEL", "AVOID_CEL", "COUNT_MASKS", "COUNT_WORDS",
    "COUNT_BACK", "COUNT_SHOW", "WRITE_COLS", "SELECT_FORM", "SEPARATOR", "OUTTEXT_EXP", "SET$",
};

}  // namespace

bool HtmlParamNameKnown(std::string_view name) {
  const std::string upper = AsciiUpper(name);
  if (std::find(std::begin(kScanParamNames), std::end(kScanParamNames), upper) != std::end(kScanParamNames)) return true;
  return std::any_of(std::begin(kPerTagFamilies), std::end(kPerTagFamilies), [&upper](TextRef family) {
    // The text between the parentheses is not checked against the known tags: "select_limit(td)"
    // is accepted, and so is "SELECT_LIMIT()".
    return upper.starts_with(family.view()) && upper.ends_with(')');
  });
}

// Opens no PoolScope, because the texts in `s` point into the pool and must last for the whole
// scan; the scope in HtmlScanRun releases them.
ResultCode HtmlSettingsRead(ScanSettings& s) {
  SettingsReader read;
  s.beginText = read.Plain("BEGIN_TEXT"_t);
  s.endText = read.Plain("END_TEXT"_t);
  s.selectTags = read.Plain("SELECT_TAGS"_t);
  s.avoidTags = read.Plain("AVOID_TAGS"_t);
  // HtmlParamPlain upper-cases a bare value, so none and NONE both turn text mode on; a quoted
  // "none" does not.
  s.textMode = s.selectTags.view() == "NONE";
  // The built-in names must stay in front: table, tr and td have to keep the indexes 1, 2 and 3
  // that the counters use. With 13 built-in names, the first one added gets index 14.
  s.knownTags = StrListUnion(kHtmlKnownTags, ',', s.selectTags, ',');
  if (s.knownTags.failed()) return s.knownTags.code();
  s.outTagText = read.Switch("OUTTAGTEXT"_t);
  s.inTagParms = read.Switch("INTAGPARMS"_t);
  s.nullText = read.Switch("NULLTEXT"_t);
  s.nullTagParm = read.Switch("NULLTAGPARM"_t);
  s.avoidTrim = read.Switch("AVOID_TRIM"_t);
  s.avoidMatchs = read.Plain("AVOID_MATCHS"_t);
  s.resetMatchs = read.Plain("RESET_MATCHS"_t);
  s.selectRanges[kTableCounter] = read.Plain("SELECT_TABLES"_t);
  s.selectRanges[kRowCounter] = read.Plain("SELECT_ROWS"_t);
  s.selectRanges[kColumnCounter] = read.Plain("SELECT_COLS"_t);
  s.avoidRanges[kTableCounter] = read.Plain("AVOID_TABLES"_t);
  s.avoidRanges[kRowCounter] = read.Plain("AVOID_ROWS"_t);
  s.avoidRanges[kColumnCounter] = read.Plain("AVOID_COLS"_t);
  s.selectCel = read.Plain("SELECT_CEL"_t);
  s.avoidCel = read.Plain("AVOID_CEL"_t);
  s.countMasks = read.Plain("COUNT_MASKS"_t);
  s.countWords = read.Plain("COUNT_WORDS"_t);
  s.countBack = read.Plain("COUNT_BACK"_t);
  s.countShow = read.Plain("COUNT_SHOW"_t);
  s.writeCols = ColumnCount(read.Plain("WRITE_COLS"_t));
  s.form = read.Special("SELECT_FORM"_t);
  // Read with Plain because HtmlParam would evaluate the expression here; HtmlSeparatorValue takes
  // it unevaluated.
  s.separator = read.Plain("SEPARATOR"_t);
  s.outTextExp = read.Special("OUTTEXT_EXP"_t);
  s.perTagLists = PerTagListsWritten();
  // Comes before the cell checks, since a list that failed to read is now the empty text and would
  // be judged as such. Either error ends the scan before a line of the page is read.
  if (read.failure()) return read.failure();
  if (ResultCode bad = CellListCheck(s.selectCel, "SELECT_CEL"_t)) return bad;
  return CellListCheck(s.avoidCel, "AVOID_CEL"_t);
}

// The index comes from StrItemIndex on this same list, so StrItem leads back to the name. The
// result is a view and lasts as long as knownTags does.
TextRef HtmlTagName(const ScanSettings& settings, uint16_t tag) {
  return tag == 0 ? TextRef(settings.knownTags.ptr, 0) : StrItem(settings.knownTags, ',', tag);
}

TextRef HtmlTagList(const ScanSettings& settings, const char* family, uint16_t tag) {
  // An accumulator is made even here, so callers get the same kind of result on both paths.
  if (!settings.perTagLists) return AcumPush(""_t);
  // With AcumKeep below, the formatted name is dropped from the pool and only the parameter's
  // value stays.
  const uint16_t mark = AcumMark();
  const TextRef tagName = HtmlTagName(settings, tag);
  // The 2 is for the parentheses: SELECT_LIMIT(td) is 12 + 2 + 2 = 16. The cap keeps the length
  // within the uint16_t it is cast to.
  const size_t length = std::min<size_t>(std::strlen(family) + tagName.len + 2, kMaxTextLength);
  // The precision is needed because tagName is a view into the comma list with no zero after it; a
  // plain %s would run on into the names that follow.
  const TextRef name =
      StrFormat(static_cast<uint16_t>(length), "%s(%.*s)", family, static_cast<int>(tagName.len), tagName.ptr);
  return AcumKeep(mark, HtmlParamPlain(name));
}
