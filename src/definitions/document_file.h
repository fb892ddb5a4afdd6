// document_file.h - document files (print templates, PDC): the rows of a template kept with their
// row and column, and the function markers stored as control characters.
//
// A document is rows separated by CR LF, at most 99 of them. Its file holds one line per row that
// is not blank: the row (two characters, right-aligned), the column of its first non-blank character
// (three characters, right-aligned) and the row from that character on without trailing blanks.
// Function markers, numbered as in kDocumentFunctions, are edited in their shown form and stored in
// their stored form; the mask delimiter "|" is the same in both.
#pragma once

#include <cstdint>

#include "kernel/text_ref.h"

inline constexpr TextRef kDocumentFunctions = "Mask Delimiter,Normal,Retro,Loop"_t;
inline constexpr TextRef kMarkersShown = "|\xA6\xAB\xBB"_t;
inline constexpr TextRef kMarkersStored = "|\x17\x18\x19"_t;
inline constexpr char kMaskDelimiter = '|';
inline constexpr uint16_t kDocumentMaxRows = 99;     // two characters in the file
inline constexpr uint16_t kDocumentMaxColumn = 999;  // three characters in the file

// MarkerTranslate directions.
namespace markers {
inline constexpr int kToShown = 0;
inline constexpr int kToStored = 1;
}  // namespace markers

// The text with the stored markers turned into their shown forms (kToShown) or back (kToStored).
// A new accumulator.
TextRef MarkerTranslate(TextRef text, int direction);

// The document of the file in its shown form: every line placed at its row and column (missing rows
// and columns filled with CR LF and blanks). The name is tried as given, then in the application
// folder. A new accumulator; an empty file gives the empty text. (null, 164) when the file cannot be
// opened, (null, 168) for a line whose row or column is 0 or missing, (null, 146) when the document
// would pass 65535 bytes; each noted under StructFuncs with the file and line as detail.
TextRef DocumentLoad(TextRef file);

// Writes the document (shown form) to the file through a temporary file that replaces it only when
// every line was written, so the old file stays on any failure. 168 before anything is written when
// a row that is not blank lies beyond row 99 or starts beyond column 999 (the file cannot carry it),
// with the file and the row as detail; otherwise as DefinitionWriteBegin/End (164, 131).
[[nodiscard]] ResultCode DocumentSave(TextRef file, TextRef document);
