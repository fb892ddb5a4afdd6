// html_scan.h - the HTML scanner: selected texts and tag parameters of a page written to a file.
//
// The scanner reads a page line by line, cuts it at "<" and ">", keeps a counter per known tag and
// writes the items that its named parameters select, each behind a prefix naming the tag and its
// table, row and column. The parameters are read from the command-line text (slot (0, 1)); a scan
// definition file adds its lines to that text for the duration of one scan.
#pragma once

#include "kernel/text_ref.h"

// The tags every scan knows, in index order (1-based); SELECT_TAGS adds its own after them.
inline constexpr TextRef kHtmlKnownTags = "table,tr,td,p,img,a,b,font,span,div,h1,li,input"_t;
// The prefix of each written item when SELECT_FORM is absent.
inline constexpr TextRef kHtmlDefaultForm = "%$(%x)[%t,%r,%c](%i):"_t;
// Environment group of the column buffers of WRITE_COLS (slots 0 to n - 1).
inline constexpr uint16_t kHtmlColumnGroup = 10;
// Environment group on which OUTTEXT_EXP finds the text it transforms.
inline constexpr uint16_t kHtmlTextGroup = 30;

// Runs one scan of the page `inputName` into `outputName`: a regular output is written as a
// temporary file beside it that takes its place only when the scan succeeded (a failed scan leaves
// an existing output as it was); a device or FIFO is written into. A non-empty
// `definitionName` is a file of parameter lines (tried as named, then in the application folder)
// added to the command-line text first; empty means the parameters are already there. The
// command-line text is put back as it was whatever happens. 0; 165 (noted under HtmlScan) when the
// output is the page itself, however spelled; 66 or 67 when the input or the output cannot be
// opened (nothing is written); 131 (noted under HtmlScan) for a definition file that cannot be
// read or has no lines; the code of a failing expression, 0xFFFF for a short write, 153 for a text
// or tag longer than 65535 bytes; 130 when the finished output cannot take the old one's place.
[[nodiscard]] ResultCode HtmlScan(TextRef definitionName, TextRef inputName, TextRef outputName);

// Takes `lines` texts off the front of environment group 37 and appends each to the command-line
// text behind a ":" (through CommandLineSet), then evaluates the value of SET$ when there is one.
// 0, or the first code of 128 or more. -1 stands for a definition that could not be read: 131,
// noted under HtmlScan.
[[nodiscard]] ResultCode HtmlDefinitionLoad(int lines);

// The scan parameter `name` from the command-line text: the value of NAME:value or NAME=value,
// trimmed, unquoted when quoted, upper-cased when bare; when that is empty, the same with the
// name in the other case (lower case when its first character is at or below '`'). SELECT_FORM
// gives the default prefix when empty and the empty text for NONE; a non-empty SEPARATOR is
// evaluated and gives its value ("\r\n" when empty); OUTTEXT_EXP is returned unevaluated.
// A new accumulator, or (null, code) when SEPARATOR fails to evaluate.
TextRef HtmlParam(TextRef name);
