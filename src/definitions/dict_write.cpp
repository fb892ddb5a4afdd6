// dict_write.cpp - the dictionary file as the structure designer writes it.
#include "definitions/definition_lines.h"
#include "definitions/dict_file.h"
#include "definitions/dictionary.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

TextRef DictFileLine(uint16_t file, TextRef name) {
  if (file > 99) return TextRef::Fail(rc::kDataOutBound);
  uint16_t mark = AcumMark();
  TextRef head = StrFormat(16, "%02u* *  ", static_cast<unsigned>(file));
  return AcumKeep(mark, StrConcat(head, name));
}

TextRef DictFieldLine(uint16_t file, uint16_t length, char type, TextRef name) {
  if (file > 99 || length > 999) return TextRef::Fail(rc::kDataOutBound);
  uint16_t mark = AcumMark();
  TextRef head = StrFormat(24, "%02u00<    %3u>%c", static_cast<unsigned>(file), static_cast<unsigned>(length), type);
  return AcumKeep(mark, StrConcat(head, name));
}

ResultCode DictSave(TextRef path) {
  PoolScope scope;
  TextRef target = AcumPush(path);
  DefinitionWriter writer;
  if (ResultCode code = DefinitionWriteBegin(writer, target)) return code;
  for (uint16_t n = 1; n <= DictFileCount() && !writer.code; ++n) {
    uint16_t lineMark = AcumMark();
    DefinitionWriteLine(writer, DictFileLine(n, DictFileNameOf(n)));
    for (uint16_t f = 1; f <= DictFieldCount(n) && !writer.code; ++f) {
      AcumRelease(lineMark);
      DefinitionWriteLine(writer, DictFieldLine(n, DictFieldLength(n, f), DictFieldType(n, f), DictFieldName(n, f)));
    }
    AcumRelease(lineMark);
  }
  return DefinitionWriteEnd(writer, target);
}
