// cli_options.cpp - the checks shared by the subcommands' declarations.
#include "cli_options.h"

#include "kernel/text_ref.h"
#include "platform/os/native_path.h"

namespace {

std::string TooLong(const std::string& value) {
  return value.size() > kMaxTextLength ? "longer than " + std::to_string(kMaxTextLength) + " bytes" : std::string();
}

}  // namespace

const CLI::Validator& CliNameCheck() {
  static const CLI::Validator check(
      [](std::string& name) {
        std::string runtime;
        if (!RuntimePathExact(name, runtime))
          return "the name '" + name + "' holds a character that Windows-1252 cannot hold";
        return TooLong(runtime);
      },
      "", "NAME");
  return check;
}

const CLI::Validator& CliTextCheck() {
  static const CLI::Validator check([](std::string& text) { return TooLong(text); }, "", "TEXT");
  return check;
}

void CliTypedFlagAdd(CLI::App* command, bool& typed) {
  command->add_flag("--typed", typed, "print N:<number>, T:<text> or E:<code> instead");
}

std::string CliRuntimeName(const std::string& nativeName) {
  std::string runtime;
  return RuntimePathExact(nativeName, runtime) ? runtime : std::string();
}
