// cmd_import.cpp - "kestrion-cli import-html": one screen's layout taken from an HTML page into a
// screen set's PAN file, as the designer's "Importar de html" does, without a window.
#include <memory>
#include <string>

#include "cli_options.h"
#include "cli_paths.h"
#include "cli_session.h"
#include "commands.h"
#include "definitions/html_layout_import.h"
#include "definitions/keyed_file.h"
#include "definitions/screen_params.h"
#include "files/file_copy.h"
#include "files/paths.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

// Replaces one screen's layout in a screen set by what an HTML page describes, optionally with a
// dictionary loaded first. Import runs its steps as a chain on one result code: dictionary,
// backup, import. The first failure skips the steps after it and is the one reported. The names
// are turned into runtime form before the backup and the import use them.
struct ImportOptions {
  std::string page;  // as given
  std::string set;
  long screen = 0;
  std::string dictionary;  // empty: value references bind nothing
};

// The set's PAN file copied, before it is written, to the Backups folder beside it.
ResultCode LayoutBackUp(TextRef set) {
  // The token makes the backup's name, so without one nothing is copied and the caller gets the
  // failure code.
  PoolScope scope;
  const TextRef token = TempName(""_t);
  if (token.failed()) return token.code();
  return FileBackUp(FileTypeName(set, filetype::kScreenLayout), token,
                    PathJoin(PathSplit(set, pathpart::kFolder), "Backups"_t));
}

int Import(const ImportOptions& options, int argc, char** argv) {
  CliRuntime runtime(argc, argv);
  if (runtime.failed()) return kExitFailed;
  int status = kExitOk;
  {
    PoolScope scope;
    // Loaded ahead of the import, which resolves value references against it. With no --dict the
    // chain starts from kOk and the import still runs.
    ResultCode code = options.dictionary.empty() ? rc::kOk : CliDictionaryLoad(options.dictionary);
    // Held as named strings for the whole block, because the texts made from them below are used
    // by both the backup and the import.
    const std::string page = CliRuntimeName(options.page), set = CliScreenSetName(options.set);
    // The backup must come before the import and must succeed: if it fails, the import is skipped
    // and the PAN file is not written.
    if (!code) code = LayoutBackUp(CliText(set));
    // The narrowing loses nothing, since --screen is required and its range check admits only 1 to
    // kMaxScreens.
    if (!code) code = HtmlImportInto(CliText(page), CliText(set), static_cast<uint16_t>(options.screen));
    if (code) status = CliFailure(code);
  }
  // Reached on success and failure alike, after the pool scope above has closed.
  return runtime.Finish(status);
}

}  // namespace

CliCommand ImportCommandAdd(CLI::App& program) {
  // Shared with the handler, because the parser fills the fields only after this function has
  // returned.
  auto options = std::make_shared<ImportOptions>();
  CLI::App* import = program.add_subcommand("import-html", "take one screen's layout from an HTML page");
  import->add_option("PAGE", options->page, "the HTML page")->required()->check(CliNameCheck());
  import->add_option("SETNAME", options->set, "the screen set (SETNAME.PAN, made when missing)")
      ->required()
      ->check(CliNameCheck());
  import->add_option("--screen", options->screen, "the screen number")
      ->type_name("N")
      ->required()
      ->check(CLI::Range(1, static_cast<int>(kMaxScreens)));
  import->add_option("--dict", options->dictionary, "the dictionary that value references are resolved against")
      ->type_name("DICTFILE")
      ->check(CliNameCheck());
  CliForceFlagAdd(import, "SETNAME.PAN");
  import->footer(
      "Replaces the layout lines of screen N in SETNAME.PAN by the page's body: each text becomes a\n"
      "text item, each input a field (width from maxlength, type from class, file and field from a\n"
      "value reference such as NOMBRE{1}, resolved in DICTFILE), each br a new row. The other screens\n"
      "keep their lines; on any failure the PAN file is left as it was. The PAN file's previous\n"
      "content is first copied to the Backups folder beside it as SETNAME.token.PAN.\n"
      "Exit status: 0 imported, 1 failure (its error text on standard error), 2 usage error.");
  return {import, [options](int argc, char** argv) { return Import(*options, argc, argv); }};
}
