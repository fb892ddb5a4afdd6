// command_line.h - the command line kept in environment slot (0, 1) and its options, read on demand.
//
// An option is a name, ":" or "=", and a value, written at the start of the command line or after
// ":", blank, "&" or "/". The value runs to the next of those four characters outside quotes. Every
// reader looks its option up when it needs it; there is no parsing pass.
#pragma once

#include "kernel/text_ref.h"

inline constexpr uint16_t kOptionCount = 19;

// Option numbers with a reader in this system.
namespace option {
inline constexpr uint16_t kHelp = 1;
inline constexpr uint16_t kApName = 2;
inline constexpr uint16_t kDataPath = 4;  // DPATH: the folder of the applications
inline constexpr uint16_t kOutput = 8;    // the value log of the screen runtime
inline constexpr uint16_t kHost = 16;
inline constexpr uint16_t kDatabase = 17;
inline constexpr uint16_t kUser = 18;
inline constexpr uint16_t kPassword = 19;
}  // namespace option

// The name of option n (1-based); the empty text beyond 19. A view of constant text.
TextRef OptionName(uint16_t n);

// The option's value, normalised (trimmed, unquoted, upper-cased when bare); the empty text when it
// is absent. The name is looked up as given, then once in the other case (lower case when its first
// character is a digit or capital, upper case otherwise). A new accumulator.
TextRef OptionValue(TextRef name);

// The option's value trimmed and unquoted, in the case it was written (file names, passwords,
// which upper-casing would change). The empty text when it is absent. A new accumulator.
TextRef OptionValueAsWritten(TextRef name);

// True when the option is written with a value part ("NAME=" or "NAME:"), even an empty one, in
// either case as OptionValue looks it up.
[[nodiscard]] bool OptionWritten(TextRef name);

// OptionValue of option n's name. Option 1 ("?" or "HELP") also counts when written bare, with no
// value: it then answers "YES". A new accumulator.
TextRef OptionByNumber(uint16_t n);

// View of the command line (slot (0, 1)); valid until the table changes.
TextRef CommandLine();

// Stores `text` as the command line after trimming it, folding runs of blanks to one and turning
// " -" and " --" into " /", so that dash-style options read like slash-style ones. 0 or the code.
[[nodiscard]] ResultCode CommandLineSet(TextRef text);
