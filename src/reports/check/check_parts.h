// check_parts.h - what the application check's files share: the findings being gathered, the
// names of the checks, and one entry per kind of definition file.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "reports/check/app_check.h"
#include "kernel/text_ref.h"

// A dictionary file's name is its prefix followed by this.
inline constexpr const char* kDictionarySuffix = "DICC.DAT";

// The codes of findings that no reader or evaluator answers.
namespace checkcode {
inline constexpr const char* kNoScreen = "no-screen";        // a screen-set line that names no screen 1-99
inline constexpr const char* kNoFile = "no-file";            // a field bound to a data file the dictionary lacks
inline constexpr const char* kNoField = "no-field";          // ... to a field its data file lacks
inline constexpr const char* kWidth = "width";               // a field's width differs from the dictionary's
inline constexpr const char* kType = "type";                 // a field's type differs from the dictionary's
inline constexpr const char* kOverlap = "overlap";           // two items of a row share columns
inline constexpr const char* kBeyond99 = "beyond-99";        // an item passing row or column 99
inline constexpr const char* kBeyondSize = "beyond-size";    // an item outside SCREENSIZE$
inline constexpr const char* kValueCut = "value-cut";        // a parameter value the runtime reads only in part
inline constexpr const char* kParamsUnread = "params-unread";  // a screen's parameters the runtime cannot hold
inline constexpr const char* kListItems = "list-items";      // a field list with more items than fields
inline constexpr const char* kUpdateName = "update-name";    // an update list naming no field
inline constexpr const char* kOperator = "operator";         // a character pair that is no operator
inline constexpr const char* kQuote = "quote";               // a quote that is never closed
inline constexpr const char* kDocumentRows = "rows-99";      // a document row beyond 99
inline constexpr const char* kNoMenuFile = "no-menu-file";   // an application's menu file is missing
inline constexpr const char* kNoDataFolder = "no-data-folder";  // its data folder is missing
}  // namespace checkcode

class CheckReport {
 public:
  void Add(const std::string& file, uint32_t line, const std::string& code, const std::string& text) {
    findings_.push_back({file, line, code, text});
  }
  // A reader's refusal: its code and the code's text.
  void AddCode(const std::string& file, uint32_t line, ResultCode code, const std::string& what);
  std::vector<CheckFinding> Sorted() const;

  CheckRead read;  // what the checks read, counted as they go

 private:
  std::vector<CheckFinding> findings_;
};

// A text made in the pool, kept as a string.
inline std::string Kept(TextRef text) { return text.ok() ? std::string(text.view()) : std::string(); }
inline TextRef Ref(const std::string& s) { return TextRef(s.data(), static_cast<uint16_t>(s.size())); }

// The folder part of a runtime path (without its last backslash; empty for a bare name) and the
// name after it.
inline std::string FolderOf(const std::string& path) {
  const size_t cut = path.find_last_of("\\:");
  return cut == std::string::npos ? std::string() : path.substr(0, path[cut] == ':' ? cut + 1 : cut);
}
inline std::string NameOf(const std::string& path) {
  const size_t cut = path.find_last_of("\\:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// What the evaluator's preparation and scanning find wrong with an expression: an empty code when
// it reads.
struct ExprProblem {
  std::string code;
  std::string text;
};
ExprProblem ExprSyntaxProblem(TextRef expression);

// The lines of a keyed file (PPN, PAN) by key, in file order: their numbers and contents as the
// keyed reader gives them.
struct KeyedLine {
  uint32_t number;
  std::string content;
};
using KeyedLines = std::map<uint32_t, std::vector<KeyedLine>>;
// Lines whose key is not a screen number (1-99) are reported and left out.
KeyedLines KeyedLinesIndex(CheckReport& report, const std::string& file, uint16_t type);

// One entry per kind of file. Dictionaries are loaded into the runtime's dictionary, which the
// screen-set check then reads (`bound` false: no dictionary, so no binding checks). A dictionary
// that does not load is a finding at the line the loader refused (the file when it names none);
// true when it loaded.
bool DictionaryCheck(CheckReport& report, const std::string& dictionaryFile);
void ScreenSetCheck(CheckReport& report, const std::string& set, bool bound);
void DocumentCheck(CheckReport& report, const std::string& file);
void ProcedureCheck(CheckReport& report, const std::string& file);
void AppSelectionCheck(CheckReport& report, const std::string& file);
