// print_template.h - a document (PDC) read for printing: its rows, the fields in them resolved
// against the dictionary, and where each field's record comes from.
//
// A field is "NAME{FILE}" between two mask delimiters; its span runs from the first delimiter to
// the second, both included. Normal (0xA6) or Retro (0xAB) directly before the opening delimiter
// mark the field; Loop (0xBB) as a row's first character makes the row repeat once per record of
// its file (the file of its first field). Marker columns print as blanks. Every fault is found
// here, before anything is printed, and names the document's row and column.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/text_ref.h"

enum class SpanMarker : uint8_t {
  kPlain,   // formatted by type and width, fitted to the span
  kNormal,  // the value as held, not cut at the span's end
  kRetro,   // filled once the loops have run
};

// Where the record of a span's field comes from.
enum class SpanSource : uint8_t {
  kMain,           // the main record
  kRelatedToMain,  // the record of another file that the relations link to the main record
  kLoop,           // the loop's record (in a loop row)
  kRelatedToLoop,  // the record that the relations link to the loop's record (in a loop row)
  kLoopTotal,      // Retro outside the loop rows on a loop's file: the total (numbers) or last record
};

struct PrintSpan {
  uint16_t column = 0;  // 0-based column of the opening delimiter
  uint16_t width = 0;   // the delimiters included
  SpanMarker marker = SpanMarker::kPlain;
  std::string reference;  // the text between the delimiters, without blanks at either end
  uint16_t file = 0;      // dictionary numbers
  uint16_t field = 0;
  uint16_t length = 0;
  char type = 0;
  SpanSource source = SpanSource::kMain;
};

struct PrintRow {
  std::string text;  // the row's literal text, spans and markers blanked
  std::vector<PrintSpan> spans;
  uint16_t loopFile = 0;  // the file a loop row repeats for; 0 for other rows
};

struct PrintTemplate {
  std::string name;  // the document as named, for messages
  std::vector<PrintRow> rows;
  uint16_t mainFile = 0;
  size_t firstLoop = kNoLoop;  // index of the first and last loop rows
  size_t lastLoop = kNoLoop;
  uint16_t columns = 0;  // the widest row
  static constexpr size_t kNoLoop = SIZE_MAX;
};

// A reference "NAME{FILE}" (FILE a name or a number, NAME a name or a field number) looked up in
// the dictionary without noting anything: false when it names no field.
[[nodiscard]] bool PrintFieldOf(std::string_view reference, uint16_t& file, uint16_t& field);

// The template of a document in its shown form (rows separated by CR LF or LF). `mainFile` names the
// main file (a dictionary file's name or number); empty: the file of the document's first field.
// 0, or the first fault noted under StructFuncs with "<name>, row R, column C: what" as detail:
// 147 for a field that names no field or a span that is no field reference or not closed, 161
// for a file the dictionary lacks, 163 for a loop row or a field whose file no relation links to
// the record it would be read with, 168 for a document of more than 99 rows or a marker out of
// place.
[[nodiscard]] ResultCode PrintTemplateParse(std::string_view name, std::string_view shown, std::string_view mainFile, PrintTemplate& out);

// As PrintTemplateParse on the document file (read with DocumentLoad; its failures as it notes them).
[[nodiscard]] ResultCode PrintTemplateRead(TextRef file, std::string_view mainFile, PrintTemplate& out);
