// cmd_data.cpp - "kestrion-cli data": the database tables of a dictionary made, and records moved in
// and out of them as CSV.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "cli_options.h"
#include "cli_paths.h"
#include "cli_session.h"
#include "commands.h"
#include "data/sql/data_engine_start.h"
#include "data/sql/data_schema.h"
#include "data/sql/data_transfer.h"
#include "data/sql/data_values.h"
#include "data/sql/sql_note.h"
#include "kernel/channels.h"
#include "kernel/error_detail.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "os/name_match.h"
#include "os/os_files.h"

namespace {

// One object serves create, import and export. Only one of them can be parsed in a run, so they do
// not overwrite each other's values, and a field the chosen one does not declare keeps its
// default.
struct DataOptions {
  std::string dictionary;  // DICTFILE as given
  std::string commandLine;
  std::string file;  // --file: the data file's name
  std::string csv;   // import: the CSV file as given
  std::string out;   // export: -o, empty for standard output
  std::string encoding = "windows-1252";
  bool allowCut = false;  // create: a field may be made shorter or change type over held values
  bool readOnly = false;  // export: the database is only read
  // Kept in seconds for the command line; Open turns it back into milliseconds.
  int answerWaitSeconds = SqlTarget::kDefaultAnswerWaitMs / 1000;  // a server's longest answer
};

// Any name but "utf-8" means Windows-1252, which is enough because the option accepts just these
// two.
CsvEncoding EncodingOf(const std::string& name) { return name == "utf-8" ? CsvEncoding::kUtf8 : CsvEncoding::kWindows1252; }

// Compares without regard to case, so "clientes" finds "CLIENTES". The sizes are tested first
// because std::equal gets no end for `b` and would read past a shorter one. The casts keep bytes
// above 127 from becoming negative.
bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return FoldCase1252(static_cast<unsigned char>(x)) == FoldCase1252(static_cast<unsigned char>(y));
         });
}

// The dictionary's layouts and a connection to the database the command line names.
[[nodiscard]] ResultCode Open(const DataOptions& options, std::vector<SqlFileLayout>& layouts, std::unique_ptr<SqlConnection>& connection) {
  // The order is fixed: the layouts are taken from the dictionary just loaded, and the database is
  // reached only once both steps have worked. A wrong dictionary therefore fails without a
  // connection.
  if (ResultCode failed = CliDictionaryLoad(options.dictionary)) return failed;
  if (ResultCode failed = LayoutsFromDictionary(layouts)) return failed;
  SqlTarget target;
  bool server = false;
  if (!DataTargetFromOptions(target, server))
    return SqlNoteDetail(rc::kBadCommandLine, ErrorModule::SqlConnect, "--cmdline names no DATABASE");
  // Set after the options have filled the target and before the connection is opened, which is
  // when the target is handed over.
  target.readOnly = options.readOnly;
  target.answerWaitMs = options.answerWaitSeconds * 1000;
  return DataConnectionOpen(target, server, connection);
}

// The layout of --file, as the dictionary has it and as the database's tables were made.
[[nodiscard]] ResultCode FileLayout(const DataOptions& options, SqlConnection& connection, const std::vector<SqlFileLayout>& layouts,
                                    SqlFileLayout& layout) {
  // Layout names are compared in runtime form, while the messages below show the name as the user
  // typed it.
  const std::string wanted = CliRuntimeName(options.file);
  const auto given = std::find_if(layouts.begin(), layouts.end(), [&wanted](const SqlFileLayout& l) { return SameName(l.name, wanted); });
  if (given == layouts.end())
    return SqlNoteDetail(rc::kFileNotFound, ErrorModule::DataFile, "no data file " + options.file + " in " + options.dictionary);
  std::vector<SqlFileLayout> made;
  if (ResultCode failed = SchemaLoad(connection, made)) return failed;
  // An exact match this time: both names come from layouts, not from what the user typed.
  const auto table = std::find_if(made.begin(), made.end(), [&given](const SqlFileLayout& l) { return l.name == given->name; });
  const auto sameFields = [](const SqlFileLayout& a, const SqlFileLayout& b) {
    // With both ends given, std::equal also fails when the number of fields differs. Order counts
    // too: the same fields in another sequence are not the same table.
    return std::equal(a.fields.begin(), a.fields.end(), b.fields.begin(), b.fields.end(),
                      [](const SqlField& x, const SqlField& y) { return x.name == y.name && x.length == y.length && x.type == y.type; });
  };
  if (table == made.end() || !sameFields(*table, *given))
    return SqlNoteDetail(rc::kDataError, ErrorModule::DataFile,
                         "the table of " + options.file + " does not follow " + options.dictionary + ": run kestrion-cli data create first");
  layout = *given;
  return 0;
}

// The work of a data subcommand on the dictionary's layouts and the database: 0 or its failure.
using DataWork = std::function<ResultCode(SqlConnection& connection, const std::vector<SqlFileLayout>& layouts)>;

// Runs `work` in a runtime keeping --cmdline (its own engine not started: the work has the
// database), the dictionary loaded and the database reached; a failure is printed.
int WithDatabase(const DataOptions& options, int argc, char** argv, const DataWork& work) {
  // The fixed command line lets Open read the target from the runtime's options, and kNone leaves
  // the connection to the work alone.
  CliRuntime runtime(argc, argv, &options.commandLine, CliDataEngine::kNone);
  if (runtime.failed()) return kExitFailed;
  int status = kExitOk;
  {
    // The layouts and the connection live in this block so that they are gone before Finish stops
    // the runtime and looks for memory still held.
    std::vector<SqlFileLayout> layouts;
    std::unique_ptr<SqlConnection> connection;
    ResultCode failed = Open(options, layouts, connection);
    // The connection is dereferenced only after Open has answered 0; before that the pointer may
    // be empty.
    if (!failed) failed = work(*connection, layouts);
    if (failed) status = CliFailure(failed);
  }
  return runtime.Finish(CliOutputFinish(status));
}

[[nodiscard]] ResultCode Create(const DataOptions& options, SqlConnection& connection, const std::vector<SqlFileLayout>& layouts) {
  // Cutting values that records hold needs the user's explicit flag; the default refuses it.
  if (ResultCode failed = SchemaCreate(connection, layouts, options.allowCut ? SchemaCut::kAllow : SchemaCut::kRefuse)) return failed;
  // Counts the data files of the dictionary, not the tables that had to change.
  std::printf("%zu data files\n", layouts.size());
  return 0;
}

// A bar on standard error, redrawn in place.
void ShowProgress(size_t done, size_t total) {
  constexpr int kWidth = 40;
  // Whole-number division rounds down: 3 of 8 gives 3 * 40 / 8 = 15 marks, 25 blanks and 37%. A
  // total of 0 shows a full bar instead of dividing by zero. The string of marks must be at least
  // kWidth long, since the precision only shortens it.
  const int filled = total ? static_cast<int>(done * kWidth / total) : kWidth;
  std::fprintf(stderr, "\r[%.*s%*s] %3d%%", filled, "########################################", kWidth - filled, "",
               total ? static_cast<int>(done * 100 / total) : 100);
  // The line end comes only with the last step; until then the carriage return lets the next call
  // draw over the bar.
  if (done >= total) std::fputc('\n', stderr);
  std::fflush(stderr);
}

[[nodiscard]] ResultCode Import(const DataOptions& options, SqlConnection& connection, const std::vector<SqlFileLayout>& layouts) {
  SqlFileLayout layout;
  // The table is compared with the dictionary before the CSV is opened, so a mismatch is reported
  // whatever the state of that file.
  if (ResultCode failed = FileLayout(options, connection, layouts, layout)) return failed;
  // Read as it is imported, a row at a time: only a regular file (a FIFO or device is refused).
  const std::string csvName = CliRuntimeName(options.csv);
  // The deleter closes the file on every way out, and is not called for a null stream. The reader
  // below borrows the raw pointer, so it is declared later and goes first.
  const std::unique_ptr<FILE, int (*)(FILE*)> csv(OsOpenStream(csvName, "rb"), std::fclose);
  if (!csv) return ChanOpenFailureNote(CliText(csvName), errno);
  CsvReader reader([file = csv.get()](char* buffer, size_t size) {
    // fread gives 0 both at the end and on an error, and ferror tells them apart: 0 for the end,
    // -1 for a failure. Bytes read before an error are handed on first.
    const size_t got = std::fread(buffer, 1, size, file);
    return got == 0 && std::ferror(file) ? -1L : static_cast<long>(got);
  });
  size_t rows = 0;
  // The bar is drawn only on a terminal. With standard error sent to a file, the empty function
  // leaves the carriage returns out of it.
  const ImportProgress progress = isatty(STDERR_FILENO) ? ImportProgress(ShowProgress) : ImportProgress();
  const int64_t total = OsStreamLength(csv.get());
  // A length that is unknown or negative goes in as 0, because the cast would turn a negative one
  // into a huge size. The options' CSV name is passed as the user gave it, not in runtime form.
  if (ResultCode failed = CsvImport(connection, layout, reader, total > 0 ? static_cast<size_t>(total) : 0, EncodingOf(options.encoding),
                                    options.csv, progress, rows))
    return failed;
  std::printf("%zu records imported into %s\n", rows, options.file.c_str());
  return 0;
}

// The files an export reads: the dictionary and a SQLite database.
std::vector<std::string> ExportInputs(const DataOptions& options) {
  // A server's database is a name and not a file, so it is left out; a SQLite one is a path that
  // -o could also name.
  std::vector<std::string> inputs = {CliRuntimeName(options.dictionary)};
  SqlTarget target;
  bool server = false;
  if (DataTargetFromOptions(target, server) && !server) inputs.push_back(target.database);
  return inputs;
}

[[nodiscard]] ResultCode Export(const DataOptions& options, SqlConnection& connection, const std::vector<SqlFileLayout>& layouts) {
  SqlFileLayout layout;
  std::string csv;
  // Comes before any record is read: an output naming the dictionary or the SQLite file would
  // replace it with the CSV.
  if (ResultCode failed = CliOutputNotInput(options.out, ExportInputs(options))) return failed;
  if (ResultCode failed = FileLayout(options, connection, layouts, layout)) return failed;
  // The whole CSV is built in memory before the output is opened, so an export that fails midway
  // leaves an existing file as it was. Memory use grows with the table.
  if (ResultCode failed = CsvExport(connection, layout, EncodingOf(options.encoding), csv)) return failed;
  return CliWriteBytes(csv, options.out);
}

void CommonOptionsAdd(CLI::App* command, DataOptions& options) {
  command->add_option("DICTFILE", options.dictionary, "the dictionary file (XXDICC.DAT)")->required()->check(CliNameCheck());
  // Attached with transform and not check, because check would throw the converted text away. What
  // is stored is already the form that WithDatabase gives to the runtime.
  command->add_option("--cmdline", options.commandLine, "the options naming the database, for example \"DATABASE=ventas.db\"")
      ->type_name("TEXT")
      ->required()
      ->transform(CliCommandLineCheck());
  // The upper limit also keeps the arithmetic in range: 86400 seconds become 86,400,000
  // milliseconds, which fits an int.
  command->add_option("--timeout", options.answerWaitSeconds, "a database server's longest wait for one statement, in seconds (default 30)")
      ->check(CLI::Range(1, 86400));
}

// For import and export, which work on one data file; create takes every layout and has no use for
// these.
void FileOptionsAdd(CLI::App* command, DataOptions& options) {
  command->add_option("--file", options.file, "the data file, by its name in the dictionary")->required()->check(CliNameCheck());
  command->add_option("--encoding", options.encoding, "the CSV's characters (default windows-1252)")
      ->check(CLI::IsMember({"utf-8", "windows-1252"}));
}

}  // namespace

CliCommand DataCommandAdd(CLI::App& program) {
  auto options = std::make_shared<DataOptions>();
  CLI::App* data = program.add_subcommand("data", "make a dictionary's database tables, import and export records as CSV");
  // Exactly one subcommand must be given, so the function returned below can treat "neither create
  // nor import" as export.
  data->require_subcommand(1, 1);
  CLI::App* create = data->add_subcommand("create", "make or update the tables of every data file (no column holding data is dropped)");
  CommonOptionsAdd(create, *options);
  create->add_flag("--allow-cut", options->allowCut, "make a field shorter, or change its type, even where records hold values it cuts");
  CLI::App* import = data->add_subcommand("import", "import a CSV file (a header row of field names) in one transaction");
  // Declares DICTFILE ahead of CSV. Positional arguments fill in the order they are added, so
  // swapping the two would swap their meaning on the command line.
  CommonOptionsAdd(import, *options);
  import->add_option("CSV", options->csv, "the CSV file")->required()->check(CliNameCheck());
  FileOptionsAdd(import, *options);
  CLI::App* exported = data->add_subcommand("export", "write a data file's records as CSV in key order");
  CommonOptionsAdd(exported, *options);
  FileOptionsAdd(exported, *options);
  exported->add_option("-o", options->out, "the CSV file to write (default: standard output)")->check(CliNameCheck());
  CliForceFlagAdd(exported, "the CSV file");
  data->footer(
      "The database is the one the --cmdline options name: DATABASE=FILE for SQLite (a relative name\n"
      "in the application's data folder), HOST, DATABASE, USER and PASSW for a server. An import reads\n"
      "its CSV (a regular file) a row at a time; a header naming a field twice, a row that does not fit\n"
      "its fields, or a UTF-8 byte-order mark without --encoding utf-8 imports nothing and names the line.\n"
      "Exit status: 0 done, 1 failed, 2 usage error.");
  // The two subcommand pointers belong to the parser, so the program's CLI::App must still exist
  // when this runs.
  return {data, [options, create, import](int argc, char** argv) {
            using namespace std::placeholders;
            // std::cref passes the shared options without copying them, which holds because
            // WithDatabase returns before this function does. The placeholders stand for the
            // connection and the layouts that WithDatabase supplies.
            if (create->parsed()) return WithDatabase(*options, argc, argv, std::bind(Create, std::cref(*options), _1, _2));
            if (import->parsed()) return WithDatabase(*options, argc, argv, std::bind(Import, std::cref(*options), _1, _2));
            // No flag sets this: an export is always read only, and it must be set before
            // WithDatabase, where Open copies it into the target.
            options->readOnly = true;
            return WithDatabase(*options, argc, argv, std::bind(Export, std::cref(*options), _1, _2));
          }};
}
