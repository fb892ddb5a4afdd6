// error_detail.cpp - the error detail in environment slot (9, 9).
#include "kernel/error_detail.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "kernel/env_table.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "os/native_path.h"

namespace {

// The runtime paths the current detail names; a few are enough for one failure's detail.
constexpr size_t kNotedPathsKept = 16;
std::vector<std::string>& NotedPaths() {
  static std::vector<std::string> paths;
  return paths;
}

// The detail when the environment table has no room for it (a failure that filled the table must
// still name its file and line).
std::string& DetailOutsideTable() {
  static std::string detail;
  return detail;
}

bool IsUndefinedByte(unsigned char c) { return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D; }

// Control bytes as "\xNN"; tab, line feed and a carriage return before a line feed stay.
std::string ControlsEscaped(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool lineEnd = c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
    if ((c >= 0x20 && c != 0x7F && !IsUndefinedByte(c)) || c == '\t' || lineEnd) {
      shown.push_back(static_cast<char>(c));
      continue;
    }
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
    shown.append(escaped);
  }
  return shown;
}

}  // namespace

uint32_t ErrorDetail(uint32_t value, TextRef text, bool append) {
  PoolScope scope;
  TextRef detail = text;
  TextRef old;
  if (append) {
    old = ErrorDetailText();
    // Every step shortens the old detail, so the cut always ends.
    while (old.len > kErrorDetailKeep) {
      const uint16_t lastReturn = StrFindLast(old, "\r"_t, true, 1);
      old = StrMid(old, 0, lastReturn == kNone ? kErrorDetailKeep : lastReturn);
    }
    detail = StrJoin(old, "\r\n"_t, text);
  } else {
    NotedPaths().clear();
  }
  std::string& outside = DetailOutsideTable();
  if (detail.ok() && EnvSet(env::kMessageGroup, env::kErrorDetail, detail) == rc::kOk) {
    outside.clear();
    return value;
  }
  // No room in the table (or in the pool to join): the detail is kept here instead.
  std::string kept(old.ok() ? old.view() : std::string_view());
  if (!kept.empty()) kept += "\r\n";
  if (text.ok()) kept.append(text.view());
  outside = std::move(kept);
  (void)EnvDelete(env::kMessageGroup, env::kErrorDetail);
  return value;
}

TextRef ErrorDetailText() {
  const std::string& outside = DetailOutsideTable();
  if (outside.empty()) return EnvGet(env::kMessageGroup, env::kErrorDetail);
  return TextRef(outside.data(), static_cast<uint16_t>(std::min(outside.size(), kMaxTextLength)));
}

void ErrorDetailClear() {
  NotedPaths().clear();
  DetailOutsideTable().clear();
  (void)EnvDelete(env::kMessageGroup, env::kErrorDetail);
}

void ErrorDetailPathNote(TextRef runtimePath) {
  std::vector<std::string>& paths = NotedPaths();
  if (runtimePath.failed() || runtimePath.len == 0 || paths.size() >= kNotedPathsKept) return;
  paths.emplace_back(runtimePath.view());
}

uint32_t ErrorDetailPath(uint32_t value, TextRef runtimePath) {
  ErrorDetailPathNote(runtimePath);
  return ErrorDetail(value, runtimePath, true);
}

std::string ErrorDetailShown() {
  std::string detail(ErrorDetailText().view());
  std::vector<std::string> paths = NotedPaths();
  // Longer paths first, so that a path holding a shorter one is replaced whole.
  std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const std::string& path : paths) {
    const std::string shown = NativePathForm(path);
    for (size_t at = detail.find(path); at != std::string::npos; at = detail.find(path, at + shown.size()))
      detail.replace(at, path.size(), shown);
  }
  return ControlsEscaped(detail);
}
