// command_line.cpp - options looked up in the stored command line.
#include "kernel/command_line.h"

#include <cstring>

#include "kernel/env_table.h"
#include "kernel/pool.h"
#include "kernel/text.h"

namespace {

constexpr TextRef kOptionNames =
    "?;HELP,APNAME,APSTART,DPATH,SCRWID,SCRHIG,INPUT,OUTPUT,FILE,INDEX,DEVICE,RUN,MODE,TRACE,CONFIG,"
    "HOST,DATABASE,USER,PASSW"_t;
constexpr TextRef kOptionDelimiters = ": &/"_t;
constexpr TextRef kFirstYesWord = "YES"_t;

bool IsDelimiter(unsigned char c) { return std::memchr(kOptionDelimiters.ptr, c, kOptionDelimiters.len) != nullptr; }

// The name in the other case: lower case when its first character is at or below '`'.
TextRef OtherCase(TextRef name) { return StrCase(name, static_cast<unsigned char>(name[0]) <= '`' ? lettercase::kLower : lettercase::kUpper); }

// Where the option's value lies in the command line, trying the other case when it is absent.
TextSpan OptionFind(TextRef commandLine, TextRef name) {
  PoolScope scope;
  const TextSpan span = StrParam(commandLine, name, 0);
  return span.found() || name.len == 0 ? span : StrParam(commandLine, OtherCase(name), 0);
}

// True when the name stands as a whole word of its own (start or delimiter before, end or
// delimiter after) outside quotes, in either case.
bool BareWordPresent(TextRef commandLine, TextRef name) {
  PoolScope scope;
  for (TextRef candidate : {name, OtherCase(name)}) {
    for (uint16_t at = 0; (at = StrFindFrom(commandLine, at, candidate, false)) != kNone; ++at) {
      const size_t end = size_t{at} + candidate.len;
      const bool startsWord = at == 0 || IsDelimiter(commandLine[at - 1]);
      const bool endsWord = end == commandLine.len || IsDelimiter(commandLine[end]);
      if (startsWord && endsWord) return true;
    }
  }
  return false;
}

}  // namespace

TextRef OptionName(uint16_t n) {
  if (n == 0 || n > kOptionCount) return ""_t;
  return StrItem(kOptionNames, ',', n);
}

namespace {

// The option's value as the command line holds it, given to `shape` (normalising or trimming).
TextRef OptionValueShaped(TextRef name, TextRef (*shape)(TextRef written)) {
  if (name.failed()) return TextRef::Fail(name.code());
  const uint16_t mark = AcumMark();
  const TextRef commandLine = CommandLine();
  const TextSpan span = OptionFind(commandLine, name);
  if (!span.found()) return AcumKeep(mark, ""_t);
  return AcumKeep(mark, shape(TextRef(commandLine.ptr + span.offset, span.length)));
}

TextRef TrimmedUnquoted(TextRef written) { return StrUnquote(StrTrim(written, trim::kBoth)); }

}  // namespace

TextRef OptionValue(TextRef name) { return OptionValueShaped(name, StrNormalize); }

TextRef OptionValueAsWritten(TextRef name) { return OptionValueShaped(name, TrimmedUnquoted); }

bool OptionWritten(TextRef name) { return !name.failed() && name.len > 0 && OptionFind(CommandLine(), name).found(); }

TextRef OptionByNumber(uint16_t n) {
  if (n != option::kHelp) return OptionValue(OptionName(n));
  const uint16_t mark = AcumMark();
  const TextRef names = OptionName(n);
  const TextRef commandLine = CommandLine();
  for (uint16_t k = 1; k <= StrItemCount(names, ';'); ++k) {
    const TextRef name = StrItem(names, ';', k);
    if (OptionFind(commandLine, name).found()) {
      const TextRef value = OptionValue(name);
      return AcumKeep(mark, value.len ? value : kFirstYesWord);
    }
    if (BareWordPresent(commandLine, name)) return AcumKeep(mark, kFirstYesWord);
  }
  return AcumKeep(mark, ""_t);
}

TextRef CommandLine() { return EnvGet(env::kAppGroup, env::kCommandLine); }

ResultCode CommandLineSet(TextRef text) {
  if (text.failed()) return text.code();
  PoolScope scope;
  TextRef line = StrSqueeze(StrTrim(text, trim::kBoth), ' ', true);
  line = StrReplace(line, " --"_t, " /"_t, true);
  line = StrReplace(line, " -"_t, " /"_t, true);
  return EnvSet(env::kAppGroup, env::kCommandLine, line);
}
