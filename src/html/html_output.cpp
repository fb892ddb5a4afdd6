// html_output.cpp - writing a selected item: its transformation, prefix, item variables and
// separator, the output buffer in front of the output channel, and the column buffers.
#include <cstdio>
#include <cstring>

#include "expr/sys_vars.h"
#include "expr/variables.h"
#include "html/html_scan.h"
#include "html/html_scanner.h"
#include "kernel/channels.h"
#include "kernel/env_table.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/scaled.h"
#include "kernel/value_arrays.h"

namespace {

// A small number as decimal digits.
struct Digits {
  char text[8];
  TextRef ref;
  explicit Digits(unsigned value) {
    const int length = std::snprintf(text, sizeof text, "%u", value);
    ref = TextRef(text, static_cast<uint16_t>(length));
  }
};

// Applies OUTTEXT_EXP: the text is on top of group 30 while the expression runs, and the group is
// brought back to its size afterwards whatever the expression did with it.
TextRef Transformed(const ScanSettings& s, TextRef text) {
  if (s.outTextExp.len == 0) return text;
  const uint16_t size = EnvCount(kHtmlTextGroup);
  if (ResultCode failed = EnvPush(kHtmlTextGroup, text)) return TextRef::Fail(failed);
  const TextRef value = HtmlExprValue(s.outTextExp);
  (void)EnvTrimTo(kHtmlTextGroup, size);
  return value;
}

// The prefix from the SELECT_FORM template followed by the text, as one new accumulator.
// "%$" the tag name, "%T" the tag name for a tag parameter text, "%x" the tag's counter, "%t",
// "%r", "%c" the table, row and column, "%i" 0 for a text and 1 for a tag parameter text.
TextRef PrefixedItem(const ScanState& state, TextRef text, uint16_t tag, ItemKind kind) {
  if (text.failed()) return text;
  const TextRef form = state.settings.form;
  const TextRef tagName = HtmlTagName(state.settings, tag);
  const bool tagParameter = kind == ItemKind::kTagParameter;
  const Digits tagCount(tag < kHtmlCounters ? state.counters[tag] : 0);
  const Digits table(state.counters[kTableCounter]), row(state.counters[kRowCounter]),
      column(state.counters[kColumnCounter]);
  const TextRef kindDigit = tagParameter ? "1"_t : "0"_t;
  auto substitute = [&](char key, TextRef& out) {
    switch (key) {
      case '$': out = tagName; return true;
      case 'T': out = tagParameter ? tagName : ""_t; return true;
      case 'x': out = tagCount.ref; return true;
      case 't': out = table.ref; return true;
      case 'r': out = row.ref; return true;
      case 'c': out = column.ref; return true;
      case 'i': out = kindDigit; return true;
      default: return false;
    }
  };
  // One walk over the template, first to measure and then to copy.
  auto walk = [&](auto&& put) {
    for (uint16_t i = 0; i < form.len; ++i) {
      TextRef value;
      if (form[i] == '%' && i + 1 < form.len && substitute(form.ptr[i + 1], value)) {
        put(value);
        ++i;
      } else {
        put(TextRef(form.ptr + i, 1));
      }
    }
    put(text);
  };
  size_t length = 0;
  walk([&length](TextRef piece) { length += piece.len; });
  if (length > kMaxTextLength) return TextRef::Fail(rc::kStringTooLong);
  char* out = AcumNew(length);
  if (!out) return TextRef::Fail(rc::kOutOfMemory);
  size_t used = 0;
  walk([&](TextRef piece) {
    std::memcpy(out + used, piece.ptr, piece.len);
    used += piece.len;
  });
  return TextRef(out, static_cast<uint16_t>(length));
}

// _t$, _x, _t, _r and _c: the tag name, its counter, and the table, row and column.
ResultCode ItemVariablesSet(const ScanState& state, uint16_t tag) {
  PoolScope scope;
  ResultCode code = VarAssign("_t$"_t, HtmlTagName(state.settings, tag));
  const struct {
    TextRef name;
    uint16_t value;
  } numbers[] = {{"_x"_t, tag < kHtmlCounters ? state.counters[tag] : uint16_t{0}},
                 {"_t"_t, state.counters[kTableCounter]},
                 {"_r"_t, state.counters[kRowCounter]},
                 {"_c"_t, state.counters[kColumnCounter]}};
  for (const auto& number : numbers) code = CodeOrElse(code, VarAssign(number.name, NumIntToValue(number.value)));
  return code;
}

// Appends the item to the column buffer that takes it (with a tab before it when the buffer is
// not empty) and moves on to the next column.
ResultCode ColumnAppend(ScanState& state, TextRef item) {
  PoolScope scope;
  const uint16_t slot = state.column;
  const TextRef old = EnvGet(kHtmlColumnGroup, slot);
  const TextRef joined = old.len ? StrConcat(StrConcat(old, "\t"_t), item) : item;
  if (ResultCode failed = EnvSet(kHtmlColumnGroup, slot, joined)) return failed;
  state.column = static_cast<uint16_t>(slot + 1 == state.settings.writeCols ? 0 : slot + 1);
  return rc::kOk;
}

// The item followed by its separator.
ResultCode ItemOutput(ScanState& state, TextRef item) {
  if (ResultCode failed = HtmlOutput(state, item)) return failed;
  return HtmlOutput(state, HtmlSeparatorValue(state.settings.separator));
}

}  // namespace

ResultCode HtmlItemWrite(ScanState& state, TextRef text, uint16_t tag, ItemKind kind) {
  PoolScope scope;
  const TextRef item = PrefixedItem(state, Transformed(state.settings, text), tag, kind);
  if (item.failed()) return item.code();
  if (ResultCode failed = ItemVariablesSet(state, tag)) return failed;
  ++state.written;
  if (ResultCode failed = IntVarSet(sysvar::kCount, static_cast<int16_t>(state.written))) return failed;
  return state.settings.writeCols ? ColumnAppend(state, item) : ItemOutput(state, item);
}

ResultCode HtmlOutput(ScanState& state, TextRef bytes) {
  if (bytes.failed()) return bytes.code();
  if (bytes.len == 0) return rc::kOk;
  TextBuffer& buffer = state.outBuffer;
  if (buffer.used + size_t{bytes.len} > buffer.capacity) {
    if (ResultCode failed = HtmlOutputFlush(state)) return failed;
  }
  if (bytes.len > buffer.capacity) return ChanWriteText(state.output, kChanHere, bytes);
  TextBufferWrite(buffer, bytes, kNone);
  return rc::kOk;
}

ResultCode HtmlOutputFlush(ScanState& state) {
  TextBuffer& buffer = state.outBuffer;
  if (buffer.used == 0) return rc::kOk;
  const uint32_t written = ChanWrite(state.output, kChanHere, buffer.data, buffer.used);
  buffer.used = 0;
  return written == kChanNoCount ? kNone : rc::kOk;
}

ResultCode HtmlColumnsWrite(ScanState& state) {
  const uint16_t slots = EnvCount(kHtmlColumnGroup);
  for (uint16_t slot = 0; slot < slots; ++slot) {
    PoolScope scope;
    // A copy: the separator's expression may change the table.
    if (ResultCode failed = ItemOutput(state, AcumPush(EnvGet(kHtmlColumnGroup, slot)))) return failed;
  }
  return rc::kOk;
}
