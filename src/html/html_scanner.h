// html_scanner.h - what the pieces of one scan share: its settings, its state, and the steps
// (markers, selection, item output, counting, line reading) that the scan loop calls.
#pragma once

#include <string_view>

#include "kernel/text.h"
#include "kernel/text_ref.h"

// Counters: one per tag index below this; 1, 2 and 3 (table, tr, td) are also the table, row and
// column of an item.
inline constexpr uint16_t kHtmlCounters = 32;
inline constexpr uint16_t kTableCounter = 1;
inline constexpr uint16_t kRowCounter = 2;
inline constexpr uint16_t kColumnCounter = 3;

namespace scanflag {
inline constexpr uint8_t kBeginGiven = 0x01;
inline constexpr uint8_t kEndGiven = 0x02;
inline constexpr uint8_t kInRange = 0x10;
inline constexpr uint8_t kCounting = 0x20;
}  // namespace scanflag

enum class ItemKind { kText, kTagParameter };

// The parameter values of one scan, read once at its start. Every text is an accumulator kept at
// the bottom of the scan's part of the pool (an absent parameter is the empty text).
struct ScanSettings {
  TextRef beginText, endText;
  TextRef selectTags, avoidTags, knownTags;
  TextRef avoidMatchs, resetMatchs;
  // Indexed by counter: [1] tables, [2] rows, [3] columns; [0] unused.
  TextRef selectRanges[4], avoidRanges[4];
  TextRef selectCel, avoidCel;
  TextRef countMasks, countWords, countBack, countShow;
  TextRef form;       // SELECT_FORM as HtmlParam gives it
  TextRef separator;  // SEPARATOR unevaluated; empty for "\r\n"
  TextRef outTextExp;
  bool textMode = false;
  bool outTagText = false, inTagParms = false, nullText = false, nullTagParm = false, avoidTrim = false;
  bool perTagLists = false;  // some SELECT_LIMIT(, AVOID_LIMIT( or SELECT_MATCHS( is written
  uint16_t writeCols = 0;
};

// The state carried from line to line.
struct ScanState {
  ScanSettings settings;
  uint16_t input = 0, output = 0;  // channels
  TextBuffer pending;              // text collected since the last "<" or ">"
  TextBuffer outBuffer;            // bytes waiting to go to the output channel
  uint16_t currentTag = 0;
  uint16_t counters[kHtmlCounters] = {};
  uint32_t written = 0;
  uint16_t column = 0;  // the column buffer that takes the next item under WRITE_COLS
  uint8_t flags = 0;
  uint16_t lastCounted = 0;  // the _# counter that counting raised last; 0 when none
};

// ---- Parameters (html_params.cpp) ------------------------------------------------------------
// The parameter as written (normalised, other case tried), without HtmlParam's special names.
// A new accumulator.
TextRef HtmlParamPlain(TextRef name);
// The value of an expression as a text: a number in NumText form ("0" for zero). A new
// accumulator, or (null, code) when it fails.
TextRef HtmlExprValue(TextRef expression);
// Evaluates an expression for its effect. 0, or the code when it fails. Leaves the pool as it was.
[[nodiscard]] ResultCode HtmlExprRun(TextRef expression);
// The separator given by the SEPARATOR expression: "\r\n" when it is empty, else its value.
// A new accumulator, or (null, code).
TextRef HtmlSeparatorValue(TextRef expression);

// ---- The scan (html_run.cpp) -----------------------------------------------------------------
// Scans the open input channel into the open output channel under the parameters of the
// command-line text. 0 or the first failure.
[[nodiscard]] ResultCode HtmlScanRun(uint16_t input, uint16_t output);

// ---- Settings (html_settings.cpp) ------------------------------------------------------------
// Reads every parameter of the scan into `settings`, leaving their accumulators on the pool.
// 0, or 163 (noted under HtmlScan, with the parameter as detail) for a malformed cell list.
[[nodiscard]] ResultCode HtmlSettingsRead(ScanSettings& settings);
// True when the scan reads a parameter of this name (any case; the per-tag families with their
// "(tag)"). The list stays open: other names are kept in the command line, only never read.
bool HtmlParamNameKnown(std::string_view name);
// View of tag k's name in the known tags (the empty text for 0).
TextRef HtmlTagName(const ScanSettings& settings, uint16_t tag);
// The per-tag list `family` ("SELECT_LIMIT", "AVOID_LIMIT" or "SELECT_MATCHS") for tag k, read
// as the parameter family(name). A new accumulator (empty when absent).
TextRef HtmlTagList(const ScanSettings& settings, const char* family, uint16_t tag);

// ---- Lists and selection (html_select.cpp) ---------------------------------------------------
// True when a comma item of the range list holds n: "a-b" holds a..b, "a" holds a; an upper
// bound of 0 or a missing one stands for the lower bound.
bool HtmlRangeListHolds(TextRef ranges, int64_t n);
// True when one of the cells "tables;rows;columns" of the comma list holds the three counters.
bool HtmlCellListHolds(TextRef cells, const uint16_t* counters);
// True when one cell of the list has not exactly three parts.
bool HtmlCellListMalformed(TextRef cells);
// True when the text contains one of the (non-empty) comma items of `words`, searched plainly.
bool HtmlContainsWord(TextRef text, TextRef words);
// The nine selection checks, in order, for an item of tag k.
bool HtmlSelected(const ScanState& state, TextRef item, uint16_t tag, ItemKind kind);

// ---- Markers (html_markers.cpp) --------------------------------------------------------------
struct LineRange {
  uint16_t start = 0;      // where scanning the line begins
  uint16_t end = 0;        // where it stops
  bool endMarker = false;  // the range ends inside the line, at `end`
};
// Applies the begin and end markers to the line: may enter the range (flag and _USER01) and
// answers the part of the line to scan.
LineRange HtmlMarkers(ScanState& state, TextRef line);

// ---- Output (html_output.cpp) ----------------------------------------------------------------
// Output buffer size: items go to the channel in pieces of this many bytes.
inline constexpr uint16_t kHtmlOutBuffer = 32768;
// Writes an item of tag k: OUTTEXT_EXP, prefix, item variables, _COUNT, then the output (with its
// separator) or the column buffers. 0 or the failure.
[[nodiscard]] ResultCode HtmlItemWrite(ScanState& state, TextRef text, uint16_t tag, ItemKind kind);
// Bytes appended to the output. 0, or 0xFFFF when the channel took fewer.
[[nodiscard]] ResultCode HtmlOutput(ScanState& state, TextRef bytes);
// Sends what is buffered to the channel. 0 or 0xFFFF.
[[nodiscard]] ResultCode HtmlOutputFlush(ScanState& state);
// Writes every column buffer followed by the separator. 0 or the failure.
[[nodiscard]] ResultCode HtmlColumnsWrite(ScanState& state);

// ---- Counting (html_count.cpp) ---------------------------------------------------------------
// Makes sure the _# counters that counting uses exist and clears them. 0 or the code of the
// evaluation.
[[nodiscard]] ResultCode HtmlCountStart(const ScanSettings& settings);
// Counts the COUNT_WORDS occurrences in the part of a line, then takes one back for COUNT_BACK.
[[nodiscard]] ResultCode HtmlCountLine(ScanState& state, TextRef part);
// Writes the COUNT_SHOW items, each followed by the separator.
[[nodiscard]] ResultCode HtmlCountShow(ScanState& state);

// ---- Input (html_lines.cpp) ------------------------------------------------------------------
// Reads a page a line at a time (lines end at CR, LF or CR LF; a lone byte 26 at the very end is
// no line) through a block of its own, never seeking. Every line that fits a text is handed out
// whole; a longer one is handed out as its first 65535 bytes, and the next read reports the cut.
struct HtmlLineReader {
  uint16_t channel = 0;
  TextBuffer block;      // bytes read from the channel; [start, used) not handed out yet
  uint16_t start = 0;
  bool drained = false;  // the channel has given everything
  bool afterCr = false;  // the last line ended at a CR: a LF right after it belongs to it
  bool filled = false;   // the last text handed out filled a text with no line end seen yet
  uint32_t lines = 0;    // lines handed out so far
};
// Gets the reader's block. 0 or 145.
[[nodiscard]] ResultCode HtmlLineReaderOpen(HtmlLineReader& reader, uint16_t channel);
void HtmlLineReaderClose(HtmlLineReader& reader);
// The next line as a new accumulator; (null, 0xFFFF) at the end of the page, (null, 130) when the
// channel cannot be read, (null, 145) when the line does not fit the pool's free room, (null, 153)
// noted under HtmlScan with the line's number when the line handed out last was longer than a
// text and so was cut.
TextRef HtmlLineRead(HtmlLineReader& reader);
