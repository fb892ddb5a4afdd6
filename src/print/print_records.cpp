// print_records.cpp - a document's records read through the data-file layer: the main records by
// key or condition, and the records that the relations link to another record.
#include "print/print_records.h"
#include "print/print_text.h"

#include <algorithm>

#include "definitions/dictionary.h"
#include "data/data_files.h"
#include "expr/expr.h"
#include "format/field_value.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"

namespace {

// A status below 128 (not found, past the end) ends a walk quietly; codes pass on.
ResultCode Failure(ResultCode answer) { return answer >= rc::kFirstError ? answer : 0; }

ResultCode Read(const PrintFile& file, PrintRecord& record) {
  PoolScope scope;
  record.resize(file.references.size());
  for (size_t f = 0; f < file.references.size(); ++f) {
    const TextRef held = DataFiles().BufferFldGet(PrintTextRef(file.references[f]));
    if (held.failed()) return held.code();
    record[f].assign(held.view());
  }
  return 0;
}

// The current key text of key `key`.
std::string KeyText(const PrintFile& file, uint16_t key) {
  PoolScope scope;
  return std::string(DataFiles().DataFileKeyText(file.engineNumber, key, 0).view());
}

// The file's keys as the dictionary gives them, in order (key 1 first).
std::vector<std::vector<DictKeySegment>> KeysOf(uint16_t file) {
  std::vector<std::vector<DictKeySegment>> keys;
  for (uint16_t k = 0; k < DictKeyCount(); ++k) {
    DictKeyRec record;
    uint32_t count = 0;
    if (!DictKeyRecord(k, record, count) || record.file != file) continue;
    keys.emplace_back(record.segments, record.segments + std::min<uint32_t>(count, kDictMaxSegments));
  }
  return keys;
}

// The bytes that key `segments` begins with when the fields of `values` (field number, held
// value) are known: up to the first byte of a field that is not.
std::string KeyPrefix(uint16_t file, const std::vector<DictKeySegment>& segments, const std::vector<std::pair<uint16_t, std::string>>& values) {
  std::string prefix;
  for (const DictKeySegment& segment : segments) {
    for (uint16_t at = segment.start; at < segment.start + segment.length; ++at) {
      const auto known = std::find_if(values.begin(), values.end(), [file, at](const auto& v) {
        const uint16_t offset = DictFieldOffset(file, v.first);
        return at >= offset && at < offset + DictFieldLength(file, v.first);
      });
      if (known == values.end()) return prefix;
      prefix += known->second[at - DictFieldOffset(file, known->first)];
    }
  }
  return prefix;
}

// From the record found by `find` on, every record whose key `key` begins with `prefix`.
ResultCode Walk(const PrintFile& file, uint16_t key, const std::string& prefix, const std::function<ResultCode(bool& stop)>& each) {
  ResultCode answer = DataFiles().DataFileFind(file.engineNumber, key, PrintTextRef(prefix));
  if (answer != 0) return Failure(answer);
  for (bool stop = false; !stop;) {
    if (KeyText(file, key).compare(0, prefix.size(), prefix) != 0) return 0;
    if (ResultCode failed = each(stop)) return failed;
    if (stop) return 0;
    answer = DataFiles().DataFileMove(file.engineNumber, movement::kNext);
    if (answer != 0) return Failure(answer);
  }
  return 0;
}

}  // namespace

ResultCode PrintFileBind(uint16_t file, PrintFile& bound) {
  PoolScope scope;
  const TextRef name = DictFileNameOf(file);
  bound.number = file;
  bound.engineNumber = DataFiles().DataFileByName(name);
  if (bound.engineNumber == kNoDataFile) {
    return PrintNote(ErrorModule::DataFile, rc::kFileNotFound,
                     "no data file " + std::string(name.view()) + " in the database (is DATABASE given, and are its tables made from this dictionary?)");
  }
  bound.references.clear();
  const std::string suffix = "{" + std::to_string(bound.engineNumber) + "}";
  for (uint16_t f = 1; f <= DictFieldCount(file); ++f) {
    PoolScope fieldScope;
    bound.references.push_back(std::string(DictFieldName(file, f).view()) + suffix);
  }
  return 0;
}

ResultCode PrintRecordsByKey(const PrintFile& file, std::string_view key, const PrintRecordEach& each) {
  const std::string wanted(PrintTrimEnd(key));
  PrintRecord record;
  return Walk(file, 1, wanted, [&](bool&) -> ResultCode {
    if (PrintTrimEnd(KeyText(file, 1)) != wanted) return 0;
    if (ResultCode failed = Read(file, record)) return failed;
    return each(record);
  });
}

ResultCode PrintRecordsWhere(const PrintFile& file, TextRef condition, size_t limit, const PrintRecordEach& each) {
  PrintRecord record;
  size_t taken = 0;
  return Walk(file, 1, std::string(), [&](bool& stop) -> ResultCode {
    const ResultCode holds = ExprCondition(condition);
    if (holds >= rc::kCancelled) return holds;
    if (holds == 0) return 0;
    if (ResultCode failed = Read(file, record)) return failed;
    stop = limit && ++taken == limit;
    return each(record);
  });
}

ResultCode PrintRecordsLinked(const PrintFile& file, const std::vector<FieldLink>& links, const PrintRecord& from, bool first,
                              const PrintRecordEach& each) {
  // Each linked field's value as `file` holds it.
  std::vector<std::pair<uint16_t, std::string>> values;
  for (const FieldLink& link : links) {
    PoolScope scope;
    const std::string_view source = PrintTrimEnd(from[link.otherField - 1]);
    const TextRef fitted = FieldFit(DictFieldType(file.number, link.field), PrintTextRef(source), DictFieldLength(file.number, link.field));
    if (fitted.failed()) return 0;  // a value the field cannot hold: no record has it
    values.emplace_back(link.field, std::string(fitted.view()));
  }
  // The key whose first bytes the values fix the most of.
  uint16_t key = 1;
  std::string prefix;
  const auto keys = KeysOf(file.number);
  for (size_t k = 0; k < keys.size(); ++k) {
    std::string candidate = KeyPrefix(file.number, keys[k], values);
    if (candidate.size() > prefix.size()) {
      prefix = std::move(candidate);
      key = static_cast<uint16_t>(k + 1);
    }
  }
  PrintRecord record;
  return Walk(file, key, prefix, [&](bool& stop) -> ResultCode {
    if (ResultCode failed = Read(file, record)) return failed;
    for (const auto& [field, value] : values)
      if (record[field - 1] != value) return 0;
    stop = first;
    return each(record);
  });
}
