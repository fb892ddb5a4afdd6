// cli_options.cpp - the checks shared by the subcommands' declarations.
#include "cli_options.h"

#include "kernel/text_ref.h"
#include "os/native_path.h"
#include "os/write_target.h"

namespace {

// An empty string is CLI11's answer for a valid value, and anything else is the error shown. A
// value of exactly kMaxTextLength bytes still passes.
std::string TooLong(const std::string& value) {
  return value.size() > kMaxTextLength ? "longer than " + std::to_string(kMaxTextLength) + " bytes" : std::string();
}

// Arguments come from the system in UTF-8: bytes that are not UTF-8 would be taken for another
// name or text, so they are refused and shown.
std::string NotUtf8(const std::string& value) {
  return IsValidUtf8(value) ? std::string() : "'" + EscapedBytes(value) + "' is not UTF-8 text";
}

}  // namespace

const CLI::Validator& CliNameCheck() {
  static const CLI::Validator check(
      [](std::string& name) {
        // This comes first because the next message quotes the name as it stands, which needs
        // readable UTF-8.
        if (std::string bad = NotUtf8(name); !bad.empty()) return bad;
        std::string runtime;
        if (!RuntimePathExact(name, runtime))
          return "the name '" + name + "' holds a character that Windows-1252 cannot hold";
        // The runtime form is measured, not the UTF-8 one: an accented letter takes two bytes in
        // UTF-8 but one in Windows-1252. The name itself stays as given.
        return TooLong(runtime);
      },
      "", "NAME");
  return check;
}

const CLI::Validator& CliTextCheck() {
  static const CLI::Validator check([](std::string& text) { return TooLong(text); }, "", "TEXT");
  return check;
}

const CLI::Validator& CliCommandLineCheck() {
  static const CLI::Validator check(
      [](std::string& text) {
        if (std::string bad = NotUtf8(text); !bad.empty()) return bad;
        std::string runtime;
        if (!RuntimeTextExact(text, runtime))
          return "the text '" + text + "' holds a character that Windows-1252 cannot hold";
        if (std::string tooLong = TooLong(runtime); !tooLong.empty()) return tooLong;
        // The argument itself is overwritten, so the value is in runtime form from here on and
        // must not be converted a second time.
        text = runtime;
        return std::string();
      },
      "", "TEXT");
  return check;
}

void CliTypedFlagAdd(CLI::App* command, bool& typed) {
  command->add_flag("--typed", typed, "print N:<number>, T:<text> or E:<code> instead");
}

void CliForceFlagAdd(CLI::App* command, const std::string& what) {
  // CLI11 runs the callback while parsing, so the setting is made before the subcommand starts.
  command->add_flag_callback("--force", [] { OsWriteForceOwned(true); }, "replace " + what + " even when it is read-only, if you own it");
}

std::string CliRuntimeName(const std::string& nativeName) {
  std::string runtime;
  // A name that cannot be converted gives the same empty string as an empty name, so callers must
  // have had it checked first.
  return RuntimePathExact(nativeName, runtime) ? runtime : std::string();
}
