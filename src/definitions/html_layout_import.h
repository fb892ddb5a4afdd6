// html_layout_import.h - a screen's layout taken from an HTML page: the body's texts become text items,
// each input element an input field, each br a new row.
#pragma once

#include <cstdint>

#include "kernel/text_ref.h"

// The scanner settings of an import, one per tab-separated item. Besides input and br, the tags
// whose texts a page shows are selected (table cells, paragraphs, labels, inline tags), so that the
// labels of a page laid out in a table are kept; their own items are the tag's name and a colon.
inline constexpr TextRef kHtmlImportSettings =
    "BEGIN_TEXT='<body'\tOUTTAGTEXT=yes\tINTAGPARMS=yes\tNULLTAGPARM=yes\tAVOID_TRIM=yes\t"
    "SELECT_TAGS='input,br,tr,p,div,li,h1,h2,h3,h4,h5,h6,td,th,caption,label,span,b,i,u,em,strong,small,big,font,a,center'\t"
    "SELECT_FORM='%T:'"_t;
// The tags that start a new row, as br does, unless the row is still empty.
inline constexpr TextRef kHtmlRowTags = "tr,p,div,li,h1,h2,h3,h4,h5,h6"_t;
// The tags that start a place of their own on the row (a cell): blanks just before or after one are
// the page's layout, not text.
inline constexpr TextRef kHtmlCellTags = "td,th,caption"_t;

// Replaces the layout lines of `screen` in the PAN file of `set` (path without extension; a set
// without one gets it) by those made from the page. Texts are placed at the current row and column
// and advance the column by their untrimmed length; br starts a new row, and so does a table row,
// paragraph, div, list item or heading when the row holds something; blanks only between a tag of
// these or a cell and what follows take no columns; a field takes its width from maxlength, its type
// from the first character of class ("A" without one; V through the variable _V<width>$ unless bit
// 0x400 of _COMPAT is set), its file and field from the reference in value (0 and 0 when it is not
// one), and advances the column by its stored width. The page is read by the HTML scanner into a
// temporary file, removed afterwards. 0; the scanner's code, 164 for an output that cannot be
// read, 168 for a number beyond two characters, 163 for a page that gives no text and no field (no
// "<body", or nothing in it), or KeyedWrite's code: on any failure the PAN file is left exactly as
// it was.
[[nodiscard]] ResultCode HtmlImportInto(TextRef page, TextRef set, uint16_t screen);
