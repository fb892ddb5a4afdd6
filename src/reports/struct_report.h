// struct_report.h - the structure report: the dictionary's files and fields as a printable text.
#pragma once

#include "kernel/text_ref.h"

// The report's forms, numbered as in the designer's "Report Type" choice.
enum class StructReportForm : uint16_t {
  Text = 1,       // three columns of numbered names and lengths, in pairs of files
  Html = 2,       // the same as an HTML table
  Assignment = 3, // one assignment line per file: name="length;name{},..."
  Saved = 4,      // the comparison listing, to be saved
  Compared = 5,   // the comparison listing, to be compared with the saved one
};

// File number meaning every file of the dictionary.
inline constexpr uint16_t kStructReportAllFiles = 255;

// The report of one file (1..count) or of all (255) in the given form, titled `title` (forms 1 and
// 2). The listing forms add each field's type when the integer system variable _USER01 is not 0.
// A new accumulator, or a code: 161 for a file number outside the dictionary, 153 when the report
// would outgrow a text, 145 when the pool or the buffer runs out, 163 for an unknown form.
TextRef StructReport(uint16_t file, StructReportForm form, TextRef title);
