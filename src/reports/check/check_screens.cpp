// check_screens.cpp - a screen set checked screen by screen: its layout read as the designer
// reads it, its fields against the dictionary, its items against each other and the screen's size,
// and the field lists and expressions of its parameters.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "reports/check/check_parts.h"
#include "definitions/dictionary.h"
#include "definitions/field_descriptor.h"
#include "definitions/keyed_file.h"
#include "definitions/screen_layout.h"
#include "definitions/screen_param_check.h"
#include "definitions/screen_params.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

constexpr uint16_t kLastPosition = 99;  // rows and columns have two characters

// One thing placed on the screen: a text or an input field.
struct Placed {
  uint32_t line;
  uint16_t row, column, length;
  std::string label;  // how a finding names it
};

struct Screen {
  std::string set, ppn, pan;
  uint16_t number = 0;
  const std::vector<KeyedLine>* paramLines = nullptr;
  const std::vector<KeyedLine>* layoutLines = nullptr;
  std::string params;  // the parameter text, its lines joined with ":"
  std::vector<ScreenFieldDesc> fields;
  std::vector<uint32_t> fieldLines;
  std::vector<Placed> placed;

  // The parameter file's line that holds offset `at` of the parameter text.
  uint32_t ParamLine(uint16_t at) const {
    size_t end = 0;
    for (const KeyedLine& line : *paramLines) {
      end += line.content.size() + 1;
      if (at < end) return line.number;
    }
    return paramLines->empty() ? 0 : paramLines->back().number;
  }
  std::string Where() const { return "screen " + std::to_string(number) + ": "; }
};

// A parameter of the screen: its value (unquoted, as the runtime takes it) and its line.
struct Param {
  bool found = false;
  std::string value;
  uint32_t line = 0;
};

Param ParamOf(const Screen& screen, const char* name) {
  PoolScope scope;
  const TextRef text = Ref(screen.params);
  const TextSpan span = StrParam(text, TextRef(name, static_cast<uint16_t>(std::strlen(name))), 0);
  if (!span.found()) return {};
  return {true, Kept(StrUnquote(TextRef(text.ptr + span.offset, span.length))), screen.ParamLine(span.offset)};
}

uint16_t ItemCount(const std::string& list) { return list.empty() ? 0 : StrItemCount(Ref(list), ','); }

// The contents of a screen's lines, as the set's file was read once for all its screens.
std::vector<std::string_view> Contents(const std::vector<KeyedLine>& lines) {
  std::vector<std::string_view> contents;
  contents.reserve(lines.size());
  for (const KeyedLine& line : lines) contents.push_back(line.content);
  return contents;
}

std::string FieldLabel(uint16_t n) { return "field " + std::to_string(n); }

// Reads the screen's layout as the designer does: fields into descriptors, texts placed by row and
// column. The first line the reader refuses is reported; what was read before it is checked.
void LayoutRead(CheckReport& report, Screen& screen) {
  std::vector<uint32_t> fieldItemLines, textItemLines;
  for (const KeyedLine& line : *screen.layoutLines)
    (line.content.empty() || line.content[0] == '1' ? fieldItemLines : textItemLines).push_back(line.number);
  screen.fields.assign(fieldItemLines.size(), ScreenFieldDesc{});
  size_t texts = 0;
  const auto placeText = [&](TextRef content) -> ResultCode {
    PoolScope scope;
    const uint32_t line = textItemLines[texts++];
    LayoutText item;
    const ResultCode code = LayoutTextParse(content, item);
    if (code == rc::kSyntaxError) {
      report.AddCode(screen.pan, line, code, "the text item does not read");
    } else if (code) {
      report.AddCode(screen.pan, line, code, "the text item has no row or column");
    } else if (!LayoutTextIsHeader(item)) {
      screen.placed.push_back({line, item.row, item.column, item.text.len, "the text '" + Kept(item.text) + "'"});
    }
    return rc::kOk;
  };
  const uint16_t answer = ScreenLayoutReadFrom(Ref(screen.pan), screen.number, Contents(*screen.layoutLines), layoutflag::kEmptyIsNoScreen,
                                               screen.fields.data(), static_cast<uint16_t>(screen.fields.size()), placeText);
  // A descriptor is filled only when its line read, so the filled ones are the fields read.
  const size_t read = static_cast<size_t>(std::count_if(screen.fields.begin(), screen.fields.end(),
                                                        [](const ScreenFieldDesc& f) { return f.row != 0; }));
  if (read < screen.fields.size() && answer != read)
    report.AddCode(screen.pan, fieldItemLines[read], answer, "the field item does not read");
  screen.fields.resize(read);
  screen.fieldLines.assign(fieldItemLines.begin(), fieldItemLines.begin() + static_cast<long>(read));
  for (size_t i = 0; i < read; ++i) {
    const ScreenFieldDesc& f = screen.fields[i];
    screen.placed.push_back({screen.fieldLines[i], f.row, f.column, f.width, FieldLabel(static_cast<uint16_t>(i + 1))});
  }
}

// Each field bound to a data file against the dictionary's field: there, as wide, of the same type.
void BindingCheck(CheckReport& report, const Screen& screen) {
  for (size_t i = 0; i < screen.fields.size(); ++i) {
    PoolScope scope;
    const ScreenFieldDesc& f = screen.fields[i];
    if (f.file == 0) continue;
    const uint32_t line = screen.fieldLines[i];
    const std::string label = screen.Where() + FieldLabel(static_cast<uint16_t>(i + 1));
    if (f.file > DictFileCount()) {
      report.Add(screen.pan, line, checkcode::kNoFile,
                 label + " is bound to data file " + std::to_string(f.file) + ", which the dictionary does not have");
      continue;
    }
    const std::string fileName = Kept(DictFileNameOf(f.file));
    DictFieldRec record;
    if (f.fieldNo == 0 || !DictFieldRecord(f.file, f.fieldNo, record)) {
      report.Add(screen.pan, line, checkcode::kNoField,
                 label + " is bound to field " + std::to_string(f.fieldNo) + " of " + fileName + ", which has " +
                     std::to_string(DictFieldCount(f.file)) + " fields");
      continue;
    }
    const std::string reference = Kept(DictFieldName(f.file, f.fieldNo)) + "{" + fileName + "}";
    ScreenFieldDesc expected;
    FieldWidthsSet(expected, record.type, record.length);
    if (f.type != record.type)
      report.Add(screen.pan, line, checkcode::kType,
                 label + " has type " + std::string(1, f.type) + ", " + reference + " has type " + std::string(1, record.type));
    if (f.inputLength != record.length && f.width != expected.width)
      report.Add(screen.pan, line, checkcode::kWidth,
                 label + " is " + std::to_string(f.inputLength) + " wide, " + reference + " is " + std::to_string(record.length));
  }
}

uint16_t SizeItem(const Param& size, uint16_t n) {
  PoolScope scope;
  return static_cast<uint16_t>(std::max<int>(0, StrToInt(StrTrim(StrItem(Ref(size.value), ',', n), trim::kBoth))));
}

// Items that share columns of a row, and items beyond column 99 or the screen's size.
void PlacementCheck(CheckReport& report, const Screen& screen) {
  const Param size = ParamOf(screen, "SCREENSIZE$");
  const uint16_t columns = size.found ? SizeItem(size, 1) : 0, rows = size.found ? SizeItem(size, 2) : 0;
  for (size_t i = 0; i < screen.placed.size(); ++i) {
    const Placed& item = screen.placed[i];
    const uint32_t last = uint32_t{item.column} + (item.length ? item.length : 1) - 1;
    const std::string where = screen.Where() + item.label + " at row " + std::to_string(item.row) + ", columns " +
                              std::to_string(item.column) + "-" + std::to_string(last);
    if (last > kLastPosition) {
      report.Add(screen.pan, item.line, checkcode::kBeyond99, where + " passes column 99");
    } else if ((columns && last > columns) || (rows && item.row > rows)) {
      report.Add(screen.pan, item.line, checkcode::kBeyondSize,
                 where + " lies outside SCREENSIZE$ " + std::to_string(columns) + "," + std::to_string(rows));
    }
    for (size_t j = 0; j < screen.placed.size(); ++j) {
      const Placed& other = screen.placed[j];
      if (other.line >= item.line || other.row != item.row) continue;
      const uint32_t otherLast = uint32_t{other.column} + (other.length ? other.length : 1) - 1;
      if (other.column <= last && item.column <= otherLast)
        report.Add(screen.pan, item.line, checkcode::kOverlap,
                   where + " overlaps " + other.label + " (line " + std::to_string(other.line) + ")");
    }
  }
}

// True when the text starts with NAME= or NAME: (a parameter the lookup finds after a delimiter).
bool StartsParameter(TextRef text) {
  const auto nameChar = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c == '#' || c == '%' || c == '(' || c == ')'; };
  uint16_t i = 0;
  while (i < text.len && nameChar(text[i])) ++i;
  return i > 0 && i < text.len && (text[i] == '=' || text[i] == ':') && !std::isdigit(static_cast<unsigned char>(text[0]));
}

// A value ends at the first ":", blank, "&" or "/" outside quotes (the runtime's parameter lookup),
// so whatever follows one on its line is lost.
void ValueCutCheck(CheckReport& report, const Screen& screen) {
  for (const KeyedLine& line : *screen.paramLines) {
    PoolScope scope;
    const TextRef content = Ref(line.content);
    const uint16_t equals = StrFindAny(content, 0, "=:"_t, false);
    if (equals == kNone || equals == 0) continue;
    const TextSpan value = StrParam(content, StrMid(content, 0, equals), 0);
    if (!value.found() || value.offset != equals + 1) continue;
    const uint16_t end = static_cast<uint16_t>(value.offset + value.length);
    const TextRef rest = StrTrim(StrMid(content, end, kNone), trim::kBoth);
    if (end < content.len && rest.len && !StartsParameter(rest))
      report.Add(screen.ppn, line.number, checkcode::kValueCut,
                 screen.Where() + Kept(StrMid(content, 0, equals)) + " ends at '" + std::string(1, content[end]) +
                     "': '" + Kept(rest) + "' is not read");
  }
}

// The screen's parameters by the rules the preview runs a screen by, every fault reported: the
// expressions in the shape check's own words, the rest by the rule they break.
void ParamsCheck(CheckReport& report, const Screen& screen, bool bound) {
  const bool laidOut = screen.layoutLines && !screen.layoutLines->empty();
  const uint16_t fieldCount = static_cast<uint16_t>(screen.fields.size());
  for (const ScreenParamFault& fault : ScreenParamsFaults(Ref(screen.params), fieldCount, bound)) {
    const Param param = ParamOf(screen, fault.parameter.c_str());
    const std::string item = fault.field ? " item " + std::to_string(fault.field) : std::string();
    const std::string what = screen.Where() + fault.parameter + (fault.field ? item + " '" + fault.item + "'" : std::string());
    switch (fault.rule) {
      case ScreenParamRule::kListLength:
        // Without a layout the screen's fields are unknown, so no list is too long for them.
        if (laidOut)
          report.Add(screen.ppn, param.line, checkcode::kListItems,
                     screen.Where() + fault.parameter + " has " + std::to_string(ItemCount(param.value)) +
                         " items, the screen " + std::to_string(fieldCount) + " fields");
        break;
      case ScreenParamRule::kExpression: {
        const ExprProblem problem = ExprSyntaxProblem(Ref(fault.item));
        report.Add(screen.ppn, param.line, problem.code, what + ": " + problem.text);
        break;
      }
      case ScreenParamRule::kAlarmName:
        report.AddCode(screen.ppn, param.line, fault.code,
                       what + " reads " + fault.name + ", which is no field's variable: a field is bound to that name with another type");
        break;
      case ScreenParamRule::kName:
        report.AddCode(screen.ppn, param.line, fault.code, what + " names " + fault.item + ", which no field is bound to");
        break;
      case ScreenParamRule::kUpdateName:
        report.Add(screen.ppn, param.line, checkcode::kUpdateName,
                   screen.Where() + fault.parameter + item + " names " + fault.name + ", which no field is bound to");
        break;
      case ScreenParamRule::kFileLink:
        report.AddCode(screen.ppn, param.line, fault.code, what + " names no field of the dictionary");
        break;
      case ScreenParamRule::kNone:
        break;
    }
  }
}

}  // namespace

void ScreenSetCheck(CheckReport& report, const std::string& set, bool bound) {
  std::string ppn, pan;
  {
    PoolScope scope;
    ppn = Kept(FileTypeName(Ref(set), filetype::kScreenParams));
    pan = Kept(FileTypeName(Ref(set), filetype::kScreenLayout));
  }
  const KeyedLines params = KeyedLinesIndex(report, ppn, filetype::kScreenParams);
  const KeyedLines layout = KeyedLinesIndex(report, pan, filetype::kScreenLayout);
  std::vector<uint16_t> numbers;
  for (const auto& entry : params) numbers.push_back(static_cast<uint16_t>(entry.first));
  for (const auto& entry : layout) numbers.push_back(static_cast<uint16_t>(entry.first));
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  for (const uint16_t number : numbers) {
    PoolScope scope;
    Screen screen;
    screen.set = set;
    screen.ppn = ppn;
    screen.pan = pan;
    screen.number = number;
    if (const auto p = params.find(number); p != params.end()) screen.paramLines = &p->second;
    if (const auto l = layout.find(number); l != layout.end()) screen.layoutLines = &l->second;
    if (screen.paramLines) {
      // A screen whose parameters the runtime cannot load is a finding of its own, not a clean one:
      // lines the line queue cannot hold (the table's "out of room"), or a file that does not read.
      // The loader answers "no lines" apart from both.
      const uint32_t line = screen.paramLines->front().number;
      // The screen has lines, so a load that queued none could not hold them.
      const ResultCode code = ScreenParamsLoadFrom(Contents(*screen.paramLines));
      if (code == kNone || code == rc::kStrOutBound) {
        report.Add(ppn, line, checkcode::kParamsUnread, screen.Where() + "the parameters are more than the runtime can hold");
      } else if (code && code != kNone) {
        report.AddCode(ppn, line, code, screen.Where() + "the parameters do not load");
      } else if (!code) {
        screen.params = Kept(ScreenParamsTop());
        (void)ScreenParamsDrop();
      }
    }
    if (screen.layoutLines) LayoutRead(report, screen);
    ++report.read.screens;
    report.read.fields += static_cast<uint32_t>(screen.fields.size());
    if (bound) BindingCheck(report, screen);
    PlacementCheck(report, screen);
    if (screen.paramLines) {
      ValueCutCheck(report, screen);
      ParamsCheck(report, screen, bound);
    }
  }
}
