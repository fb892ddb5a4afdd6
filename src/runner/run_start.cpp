// run_start.cpp - the application's folder, dictionary and data made ready for the runner.
#include "runner/run_start.h"

#include <vector>

#include "definitions/dict_file.h"
#include "definitions/dictionary.h"
#include "data/data_files.h"
#include "files/folders.h"
#include "files/paths.h"
#include "data/sql/data_engine.h"
#include "data/sql/data_engine_start.h"
#include "data/sql/data_schema.h"
#include "kernel/env_table.h"
#include "kernel/error_detail.h"
#include "kernel/pool.h"
#include "kernel/text.h"
#include "os/native_path.h"
#include "runner/run_fault.h"

namespace {

// Prepares one application to run: checks its line, finds its menu file, loads its dictionary and,
// unless a data engine is already running, opens an embedded database for its files. The steps
// depend on each other, as the database tables are laid out from the loaded dictionary. RunData
// owns the embedded engine while the data-file layer holds only a plain pointer to it, so the
// pointer is withdrawn before the engine goes.
constexpr std::string_view kDatabaseExtension = ".db";

// A name of the ZRA taken in the ZRA's folder unless it names its own folder.
std::string InFolder(const std::string& folder, const std::string& name) {
  PoolScope scope;
  // Names with a leading slash or a drive stay as written, as does any name when the ZRA's folder
  // is empty.
  if (name.starts_with('\\') || name.starts_with('/') || HasDrive(name) || folder.empty()) return name;
  return std::string(PathResolve(RunText(folder), RunText(name)).view());
}

// Appends where the application comes from to the detail of a failure. Answers `code`.
ResultCode FromLine(ResultCode code, const RunApps& apps, const RunApp& app) {
  return RunFaultAppend(code, "application " + app.id + ", " + RunAppPlace(apps, app), {apps.file});
}

ResultCode LineComplete(const RunApps& apps, const RunApp& app) {
  std::string missing;
  if (app.menuFile.empty()) missing = "no menu file";
  // With both missing the text reads "no menu file and no data folder", so one failure tells
  // everything.
  if (app.dataFolder.empty()) missing += std::string(missing.empty() ? "" : " and ") + "no data folder";
  if (missing.empty()) return rc::kOk;
  ErrorDetailClear();
  return RunFault(rc::kSyntaxError, ErrorModule::Streams, RunAppPlace(apps, app) + ": application " + app.id + " has " + missing,
                  {apps.file});
}

ResultCode EmbeddedOpen(const std::string& dataFolder, const std::string& id, std::string& database,
                        std::unique_ptr<SqlDataEngine>& engine) {
  {
    PoolScope scope;
    // The folder comes first, since the database file is placed in it.
    if (FolderCreate(RunText(dataFolder)) != rc::kOk)
      return RunFault(rc::kDiskIo, ErrorModule::DataFile, "the data folder " + dataFolder + " cannot be made", {dataFolder});
    database = NativePath(PathJoin(RunText(dataFolder), RunText(id + std::string(kDatabaseExtension))).view());
  }
  SqlTarget target;
  target.database = database;
  std::unique_ptr<SqlConnection> connection;
  if (const ResultCode code = DataConnectionOpen(target, false, connection)) return code;
  std::vector<SqlFileLayout> layouts;
  // Needs the dictionary already loaded, which RunAppStart does before calling here.
  if (const ResultCode code = LayoutsFromDictionary(layouts)) return code;
  if (const ResultCode code = SchemaCreate(*connection, layouts)) return code;
  // The engine takes over the connection, so the schema has to be created on it before this.
  return SqlDataEngine::Open(std::move(connection), engine);
}

}  // namespace

RunData::RunData() = default;

RunData::~RunData() {
  // Runs before the members are destroyed, so the data-file layer never keeps a pointer to a dead
  // engine. Without an engine of its own, RunData leaves the installed one alone.
  if (engine_) DataFilesInstall(nullptr);
}

ResultCode RunAppStart(const RunApps& apps, const RunApp& app, RunData& data) {
  // The same RunData can be started again: its former engine is withdrawn first, then destroyed.
  if (data.engine_) DataFilesInstall(nullptr);
  data.engine_.reset();
  data.database_.clear();
  if (const ResultCode code = LineComplete(apps, app)) return code;
  PoolScope scope;
  const std::string menuFile = InFolder(apps.folder, app.menuFile);
  if (FileStat(RunText(menuFile), nullptr) != rc::kOk) {
    ErrorDetailClear();
    return RunFault(rc::kFileNotFound, ErrorModule::Streams, RunAppPlace(apps, app) + ": the menu file " + menuFile + " is not there",
                    {apps.file, menuFile});
  }
  // Without its extension, the form in which RunPlace holds a set.
  data.menuSet_ = std::string(PathSplit(RunText(menuFile), pathpart::kNoExtension).view());
  if (const ResultCode code = EnvSet(env::kAppGroup, env::kDocPath, RunText(apps.folder))) return code;
  if (const ResultCode code = DictClear()) return code;
  const TextRef folders = FolderListOf(RunText(apps.folder.empty() ? "." : apps.folder));
  if (folders.failed()) return folders.code();
  if (const ResultCode code = DictLoad(folders, RunText(app.id), RunText(app.dataFolder))) return FromLine(code, apps, app);
  // `engine_` stays null here, which is how the destructor knows that the running engine is not
  // its own.
  if (DataEngineRunning()) return rc::kOk;
  // On a failure `database_` may already hold the path while `engine_` is still null.
  if (const ResultCode code = EmbeddedOpen(InFolder(apps.folder, app.dataFolder), app.id, data.database_, data.engine_))
    return FromLine(code, apps, app);
  DataFilesInstall(data.engine_.get());
  return rc::kOk;
}
