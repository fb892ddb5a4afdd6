// html_run.cpp - one scan: the page read line by line, each line cut at "<" and ">", the texts
// and tag parameters that come out handed to the selection and the output.
#include "expr/sys_vars.h"
#include "html/html_scanner.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/memory.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"

namespace {

constexpr TextRef kNbsp = "&nbsp;"_t;
constexpr TextRef kTagCuts = "<>"_t;
constexpr TextRef kTagNameEnds = " \n"_t;

// "&nbsp;" removed, then trimmed unless AVOID_TRIM. A new accumulator or a view into one.
TextRef Clean(const ScanSettings& s, TextRef text) {
  const TextRef removed = StrReplace(text, kNbsp, ""_t, true);
  return s.avoidTrim ? removed : StrTrim(removed, trim::kBoth);
}

// A RESET_MATCHS word in the text sets the tag's counter to 0; answers whether one did.
bool ResetByWord(ScanState& state, TextRef text, uint16_t tag) {
  if (!state.settings.resetMatchs.len || !HtmlContainsWord(text, state.settings.resetMatchs)) return false;
  if (tag < kHtmlCounters) state.counters[tag] = 0;
  return true;
}

// A known tag met: table clears the row and column counters, tr the column counter.
void TagCount(ScanState& state, uint16_t tag) {
  if (tag == 0 || tag >= kHtmlCounters) return;
  if (tag == kTableCounter) state.counters[kRowCounter] = state.counters[kColumnCounter] = 0;
  if (tag == kRowCounter) state.counters[kColumnCounter] = 0;
  ++state.counters[tag];
}

// At "<": the pending text is a text of the current tag.
ResultCode TextEnds(ScanState& state) {
  const ScanSettings& s = state.settings;
  const uint16_t tag = state.currentTag;
  TextRef text = Clean(s, TextBufferText(state.pending));
  if (text.failed()) return text.code();
  if (!ResetByWord(state, text, tag) && tag == 0 && text.len) ++state.counters[0];
  text = Clean(s, text);
  if (text.failed()) return text.code();
  state.currentTag = 0;
  return HtmlSelected(state, text, tag, ItemKind::kText) ? HtmlItemWrite(state, text, tag, ItemKind::kText) : rc::kOk;
}

// At ">": the pending text is the inside of a tag, its name and then its parameters.
ResultCode TagEnds(ScanState& state) {
  const ScanSettings& s = state.settings;
  const TextRef inside = TextBufferText(state.pending);
  const uint16_t nameEnd = StrFindAny(inside, 0, kTagNameEnds, true);
  const TextRef name = StrCase(StrMid(inside, 0, nameEnd), lettercase::kLower);
  if (name.failed()) return name.code();
  const uint16_t tag = StrItemIndex(s.knownTags, name, ',');
  state.currentTag = tag;
  TagCount(state, tag);
  const TextRef rest = nameEnd == kNone ? TextRef(inside.ptr + inside.len, 0) : StrMid(inside, nameEnd + 1, kNone);
  TextRef parameters = Clean(s, rest);
  if (parameters.failed()) return parameters.code();
  ResetByWord(state, parameters, tag);
  parameters = Clean(s, parameters);
  if (parameters.failed()) return parameters.code();
  if (tag == 0 || !HtmlSelected(state, parameters, tag, ItemKind::kTagParameter)) return rc::kOk;
  return HtmlItemWrite(state, parameters, tag, ItemKind::kTagParameter);
}

// 153, noted with a word on what overflowed, when the pending text has outgrown its buffer.
ResultCode PendingOverflow() {
  ErrorDetail(0, "a text or tag longer than 65535 bytes"_t, true);
  return static_cast<ResultCode>(ErrorNote(note::kFirst, ErrorModule::HtmlScan, rc::kStrConcatErr, rc::kStrConcatErr));
}

// Walks the part of a line that lies in range.
ResultCode PartWalk(ScanState& state, TextRef part) {
  if (state.settings.textMode)
    return HtmlSelected(state, part, 0, ItemKind::kText) ? HtmlItemWrite(state, part, 0, ItemKind::kText) : rc::kOk;
  for (uint16_t p = 0; p < part.len;) {
    PoolScope scope;
    const uint16_t cut = StrFindAny(part, p, kTagCuts, true);
    const uint16_t stop = cut == kNone ? part.len : cut;
    TextBufferWrite(state.pending, TextRef(part.ptr + p, static_cast<uint16_t>(stop - p)), kNone);
    if (state.pending.code) return PendingOverflow();
    if (cut == kNone) return rc::kOk;
    const ResultCode code = part[cut] == '<' ? TextEnds(state) : TagEnds(state);
    state.pending.used = 0;
    if (code) return code;
    p = static_cast<uint16_t>(cut + 1);
  }
  return rc::kOk;
}

// One line: markers, counting and the walk, again for the rest after an end marker.
ResultCode LineScan(ScanState& state, TextRef line) {
  for (;;) {
    const LineRange range = HtmlMarkers(state, line);
    if (!(state.flags & scanflag::kInRange)) return rc::kOk;
    const TextRef part(line.ptr + range.start, static_cast<uint16_t>(range.end - range.start));
    if (state.flags & scanflag::kCounting) {
      if (ResultCode failed = HtmlCountLine(state, part)) return failed;
    }
    if (ResultCode failed = PartWalk(state, part)) return failed;
    if (!range.endMarker) return rc::kOk;
    state.flags &= static_cast<uint8_t>(~scanflag::kInRange);
    line = TextRef(line.ptr + range.end, static_cast<uint16_t>(line.len - range.end));
  }
}

ResultCode LinesScan(ScanState& state) {
  HtmlLineReader reader;
  ResultCode code = HtmlLineReaderOpen(reader, state.input);
  while (!code) {
    PoolScope scope;
    const TextRef line = HtmlLineRead(reader);
    if (line.failed()) {
      if (line.code() != kNone) code = line.code();
      break;
    }
    code = LineScan(state, line);
  }
  HtmlLineReaderClose(reader);
  return code;
}

// Flags, begin index and counting at the start of the scan.
ResultCode ScanStart(ScanState& state) {
  const ScanSettings& s = state.settings;
  state.flags = s.beginText.len ? scanflag::kBeginGiven : scanflag::kInRange;
  if (s.endText.len) state.flags |= scanflag::kEndGiven;
  if (ResultCode failed = IntVarSet(sysvar::kUser01, 1)) return failed;
  if (s.countMasks.len == 0) return rc::kOk;
  if (ResultCode failed = HtmlCountStart(s)) return failed;
  state.flags |= scanflag::kCounting;
  return rc::kOk;
}

}  // namespace

ResultCode HtmlScanRun(uint16_t input, uint16_t output) {
  PoolScope scope;
  ScanState state;
  state.input = input;
  state.output = output;
  ResultCode code = HtmlSettingsRead(state.settings);
  if (!code) code = TextBufferInit(state.pending, owner::kTextBuffer, kMaxTextLength);
  if (!code) code = TextBufferInit(state.outBuffer, owner::kTextBuffer, kHtmlOutBuffer);
  if (!code) code = ScanStart(state);
  if (!code) code = LinesScan(state);
  // Columns collected before a failure are still written; the failure stays the answer.
  if (state.outBuffer.data && state.settings.writeCols) code = CodeOrElse(code, HtmlColumnsWrite(state));
  if (!code) code = HtmlCountShow(state);
  if (!code) code = HtmlOutput(state, "\r\n"_t);
  if (state.outBuffer.data) code = CodeOrElse(code, HtmlOutputFlush(state));
  TextBufferFree(state.outBuffer, owner::kTextBuffer);
  TextBufferFree(state.pending, owner::kTextBuffer);
  return code;
}
