// app_check.h - the application check: every definition file of an application read, its problems
// reported as findings (file, line, code, text) without running anything.
//
// A finding's code is the result code of the reader or of the evaluator's preparation and scanning
// when one of them refused the text, else the name of the check that found it (see check_codes.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/text_ref.h"

struct CheckFinding {
  std::string file;  // runtime path, as found
  uint32_t line = 0; // 1-based; 0 for the file as a whole
  std::string code;
  std::string text;  // Windows-1252
};

// What a check read: the files of each kind it checked, and the screens and their fields, so that
// a check that finds nothing can be told from one that read nothing.
struct CheckRead {
  uint32_t dictionaries = 0;
  uint32_t screenSets = 0;
  uint32_t screens = 0;  // screens with parameter or layout lines
  uint32_t fields = 0;   // fields the layout reader read, over all screens
  uint32_t documents = 0;
  uint32_t procedures = 0;
  uint32_t selections = 0;
};

// Checks every definition file of the folder (runtime path): dictionaries (prefix + DICC.DAT, with
// their includes and REL.DAT), screen sets (PPN and PAN), documents (PDC), procedures (PRX) and
// application-selection files (ZRA). Findings sorted by file and line, each reported once; `read`
// tells what was read.
std::vector<CheckFinding> AppCheckFolder(TextRef folder, CheckRead& read);
std::vector<CheckFinding> AppCheckFolder(TextRef folder);

// Checks the files given (runtime paths), each by its extension. A screen set is bound to the
// dictionary given with it whose prefix starts the set's name, else to the one of that prefix
// beside the set (read only for the binding), else to the first dictionary given.
std::vector<CheckFinding> AppCheckFiles(const std::vector<std::string>& files);

// Sorts findings by file and line (then code and text) and drops repeated ones.
void CheckFindingsSort(std::vector<CheckFinding>& findings);

// "FILE(LINE): code: text" with the file as written on this system (no line end).
std::string CheckFindingLine(const CheckFinding& finding);
// The findings as a JSON array of {"file", "line", "code", "text"} objects, texts in UTF-8.
std::string CheckFindingsJson(const std::vector<CheckFinding>& findings);
