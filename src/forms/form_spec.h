// form_spec.h - form specifications: one line of text describing the fields of an input form.
//
// A form specification is a comma list of fields, each a colon list of parts (label, type, name,
// initial value, target), optionally followed by " /" and an options text (the screen's parameter
// text). Lists are split quote-aware. Parsing yields one screen field descriptor per field, placed
// in the form's grid, and the texts the form runtime needs later (caption, parts, label place).
#pragma once

#include <cstdint>
#include <vector>

#include "definitions/field_descriptor.h"
#include "kernel/text_ref.h"

// The parts of a field, by position.
namespace formpart {
inline constexpr uint16_t kLabel = 1;
inline constexpr uint16_t kType = 2;
inline constexpr uint16_t kName = 3;
inline constexpr uint16_t kInitial = 4;
inline constexpr uint16_t kTarget = 5;
}  // namespace formpart

inline constexpr uint16_t kFormKeyLength = 8;

// The texts of one parsed field: views into the parsed form specification, except the caption, which
// may be a pool text.
struct FormFieldText {
  TextRef text;              // the field's text, cut before "/ROW" or "/COL"
  TextRef caption = ""_t;   // the label shown (without its position prefix)
  bool labelPlaced = false;  // the label carried a "{row,column}" prefix
  uint16_t labelRow = 0;
  uint16_t labelColumn = 0;

  // Part n (formpart::), a view; the empty text beyond the last part.
  TextRef part(uint16_t n) const;
  // The part naming the value: part 3, or part 1 when part 3 is empty.
  TextRef name() const;
};

// A parsed form specification. Its texts lie in the pool above the caller's mark: take a mark before
// FormParse and release to it when the form is done.
struct FormParsed {
  ResultCode code = 0;  // 0, or the first failure (the failing field's descriptor carries it too)
  std::vector<ScreenFieldDesc> fields;  // up to and including a failing one
  std::vector<FormFieldText> texts;
  TextRef fieldsText = ""_t;  // the form specification proper (after the ";" rule, before " /")
  TextRef options = ""_t;     // the options text after " /" (empty when none)

  uint16_t count() const { return static_cast<uint16_t>(fields.size()); }
};

// The ";" rule: a form specification without ":" (outside quotes) but with at least two ";" items
// reads with ":" in place of every ";". The text itself, or a new accumulator.
TextRef FormSpecNormal(TextRef spec);

// The form specification proper: the ";" rule applied and the options after " /" cut off.
TextRef FormFieldsText(TextRef spec);
// Field n (1-based) of the form specification proper, cut before "/ROW" or "/COL"; no caption.
FormFieldText FormFieldAt(TextRef fieldsText, uint16_t n);

// Parses the fields of a form specification and places them: inputs right of the longest caption, row
// by row, unless a label prefix or "/ROW"/"/COL" says otherwise. Data-field references take their
// type and width from the dictionary; limit fields are captioned from message 0080.
FormParsed FormParse(TextRef spec);

// The key that identifies a form across openings: the first 8 / count characters (at least 1) of
// each caption in turn while the key is shorter than 8 characters. A new accumulator.
TextRef FormKey(const FormParsed& form);
