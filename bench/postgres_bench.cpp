// Data-file engine benchmarks on PostgreSQL: importing 100,000 records from CSV and walking them
// with next, each beside the same work done straight on libpq in the same run; and finding records
// by key on 100,000 records, through the engine, through FILEFIND and on libpq. The program starts
// a throwaway server of its own (scripts/pg-test-server: Unix socket only, fsync off) and stops it
// at the end; both sides of every pair talk to that one server.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_ratio.h"
#include "client_records.h"
#include "data/postgres/pg_connection.h"
#include "data/postgres/pg_session.h"
#include "data/sql/data_engine.h"
#include "data/sql/data_schema.h"
#include "data/sql/data_transfer.h"
#include "engine_runs.h"
#include "expr/sys_vars.h"
#include "expr/variables.h"
#include "kernel/kernel.h"
#include "kernel/memory.h"

extern char** environ;

namespace {

// The user and password scripts/pg-test-server makes.
constexpr const char* kUser = "kestrion_test";
constexpr const char* kPassword = "kestrion-test-password";
constexpr const char* kImportDatabase = "bench_import";
constexpr const char* kFilledDatabase = "bench_filled";
constexpr const char* kColumns = "kestrion_row,\"CODIGO\",\"NOMBRE\",\"SALDO\",\"ALTA\",kestrion_key1";

// Runs the server script (no shell) and waits for it; true when it succeeded.
bool ServerScript(const char* action, const std::string& folder) {
  const std::string script = std::string(KESTRION_SOURCE_DIR) + "/scripts/pg-test-server";
  std::vector<char*> argv = {const_cast<char*>(script.c_str()), const_cast<char*>(action),
                             const_cast<char*>(folder.c_str()), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, script.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The server, the runtime, the CSV and the two databases, made once for the program.
struct BenchWorld {
  BenchWorld() : folder("/tmp/kestrion-pg-bench-" + std::to_string(::getpid())) {
    running = ServerScript("start", folder);
    MemSizes(512, 64);
    (void)KernelInit();
    (void)SysVarsCreate();
    csv = ClientsCsv();
    PgSession admin;
    if (!running || admin.Open(Settings("kestrion_test")) != SqlFailure::None) {
      std::fprintf(stderr, "postgres_bench: no server: %s\n", admin.Message().c_str());
      running = false;
      return;
    }
    for (const char* database : {kImportDatabase, kFilledDatabase}) {
      (void)admin.Run(std::string("CREATE DATABASE ") + database);
    }
  }
  ~BenchWorld() {
    (void)VarArraysFree();
    if (running) (void)ServerScript("stop", folder);
  }
  SqlCredentials Settings(const std::string& database) const { return {folder, database, kUser, kPassword}; }
  // The engine's connection to a database, its tables made anew (every record gone) when asked.
  std::unique_ptr<SqlConnection> Open(const std::string& database, bool fresh = false) const {
    std::unique_ptr<SqlConnection> connection;
    SqlError error;
    if (!running || PgOpen({folder, database, kUser, kPassword}, connection, error)) return nullptr;
    if (fresh && (connection->Execute("DROP SCHEMA public CASCADE; CREATE SCHEMA public") ||
                  SchemaCreate(*connection, {ClientLayout()}))) {
      return nullptr;
    }
    return connection;
  }
  // libpq straight on a database.
  PGconn* Connect(const std::string& database) const {
    const SqlCredentials settings = Settings(database);
    const char* keywords[] = {"host", "dbname", "user", "password", nullptr};
    const char* values[] = {settings.host.c_str(), settings.database.c_str(), settings.user.c_str(),
                            settings.password.c_str(), nullptr};
    return PQconnectdbParams(keywords, values, 0);
  }

  std::string folder;
  bool running = false;
  std::string csv;
};

BenchWorld& World() {
  static BenchWorld world;
  return world;
}

// The 100,000 records imported once, for the walks and finds.
bool Filled() {
  static const bool filled = [] {
    std::unique_ptr<SqlConnection> connection = World().Open(kFilledDatabase, true);
    size_t rows = 0;
    return connection && !CsvImport(*connection, ClientLayout(), World().csv, CsvEncoding::kWindows1252, "bench", {}, rows) &&
           rows == kRecords;
  }();
  return filled;
}

struct Finish {
  void operator()(PGconn* c) const { PQfinish(c); }
};
struct Clear {
  void operator()(PGresult* r) const { PQclear(r); }
};
using Connection = std::unique_ptr<PGconn, Finish>;
using Result = std::unique_ptr<PGresult, Clear>;

void BM_EngineImport(benchmark::State& state) {
  const SqlFileLayout layout = ClientLayout();
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<SqlConnection> connection = World().Open(kImportDatabase, true);
    state.ResumeTiming();
    size_t rows = 0;
    if (!connection || CsvImport(*connection, layout, World().csv, CsvEncoding::kWindows1252, "bench", {}, rows) || rows != kRecords) {
      state.SkipWithError("import failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_EngineImport)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same records into the same table on libpq: one prepared INSERT in one transaction, the key
// columns as the record holds them.
void BM_LibpqImport(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    World().Open(kImportDatabase, true).reset();
    Connection db(World().Connect(kImportDatabase));
    state.ResumeTiming();
    Result(PQprepare(db.get(), "insert",
                     "INSERT INTO clientes (\"CODIGO\",\"NOMBRE\",\"SALDO\",\"ALTA\",kestrion_key1,kestrion_key2) "
                     "VALUES ($1,$2,$3,$4,$5,$6) RETURNING kestrion_row",
                     0, nullptr));
    Result(PQexec(db.get(), "BEGIN"));
    ClientRows(World().csv, [&](const std::string* fields, const std::string& name) {
      const char* values[] = {fields[0].c_str(), fields[1].c_str(), fields[2].empty() ? nullptr : fields[2].c_str(),
                              fields[3].c_str(), fields[0].c_str(), name.c_str()};
      const Result inserted(PQexecPrepared(db.get(), "insert", 6, values, nullptr, nullptr, 0));
      if (PQresultStatus(inserted.get()) != PGRES_TUPLES_OK) {
        state.SkipWithError(PQresultErrorMessage(inserted.get()));
        return false;
      }
      return true;
    });
    Result(PQexec(db.get(), "COMMIT"));
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_LibpqImport)->Unit(benchmark::kMillisecond)->Iterations(3);
KESTRION_BENCH_RATIO("import of 100,000 CSV records vs libpq", "BM_EngineImport", "BM_LibpqImport", RatioClock::kWall);

// An engine on the filled database; null (the benchmark skipped) when it cannot open.
std::unique_ptr<SqlDataEngine> FilledEngine(benchmark::State& state) {
  std::unique_ptr<SqlDataEngine> engine;
  if (!Filled() || SqlDataEngine::Open(World().Open(kFilledDatabase), engine)) state.SkipWithError("open failed");
  return engine;
}

void BM_EngineWalkNext(benchmark::State& state) {
  std::unique_ptr<SqlDataEngine> engine = FilledEngine(state);
  if (engine) EngineWalkNext(state, *engine);
}
BENCHMARK(BM_EngineWalkNext)->Unit(benchmark::kMillisecond);

// The same walk on libpq: one query in key order, every column of every row read.
void BM_LibpqWalkNext(benchmark::State& state) {
  if (!Filled()) return state.SkipWithError("not filled");
  Connection db(World().Connect(kFilledDatabase));
  const std::string walk = std::string("SELECT ") + kColumns + " FROM clientes ORDER BY kestrion_key1";
  for (auto _ : state) {
    const Result rows(PQexec(db.get(), walk.c_str()));
    size_t bytes = 0;
    const int count = PQntuples(rows.get());
    for (int r = 0; r < count; ++r) {
      for (int c = 0; c < kFields + 2; ++c) bytes += std::string_view(PQgetvalue(rows.get(), r, c)).size();
    }
    benchmark::DoNotOptimize(bytes);
    if (count != kRecords) state.SkipWithError("walk saw another count");
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_LibpqWalkNext)->Unit(benchmark::kMillisecond);
KESTRION_BENCH_RATIO("walk of 100,000 records with next vs libpq", "BM_EngineWalkNext", "BM_LibpqWalkNext", RatioClock::kWall);

void BM_EngineFindByKey(benchmark::State& state) {
  std::unique_ptr<SqlDataEngine> engine = FilledEngine(state);
  if (engine) EngineFindByKey(state, *engine);
}
BENCHMARK(BM_EngineFindByKey);

// FILEFIND as a procedure calls it, through the evaluator and the installed engine.
void BM_FileFindByKey(benchmark::State& state) {
  std::unique_ptr<SqlDataEngine> engine = FilledEngine(state);
  if (engine) FileFindByKey(state, *engine);
}
BENCHMARK(BM_FileFindByKey);

// The same find on libpq: the first row at or after the key, every column read.
void BM_LibpqFindByKey(benchmark::State& state) {
  if (!Filled()) return state.SkipWithError("not filled");
  const std::vector<std::string> keys = RandomKeys();
  Connection db(World().Connect(kFilledDatabase));
  const std::string find =
      std::string("SELECT ") + kColumns + " FROM clientes WHERE kestrion_key1 >= $1 ORDER BY kestrion_key1 LIMIT 1";
  Result(PQprepare(db.get(), "find", find.c_str(), 0, nullptr));
  size_t n = 0, bytes = 0;
  for (auto _ : state) {
    const char* values[] = {keys[n++ % keys.size()].c_str()};
    const Result row(PQexecPrepared(db.get(), "find", 1, values, nullptr, nullptr, 0));
    if (PQntuples(row.get()) != 1) state.SkipWithError("key not found");
    for (int c = 0; c < kFields + 2; ++c) bytes += std::string_view(PQgetvalue(row.get(), 0, c)).size();
  }
  benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_LibpqFindByKey);
KESTRION_BENCH_RATIO("find by key on 100,000 records vs libpq", "BM_EngineFindByKey", "BM_LibpqFindByKey", RatioClock::kWall);
KESTRION_BENCH_RATIO("FILEFIND by key on 100,000 records vs libpq", "BM_FileFindByKey", "BM_LibpqFindByKey", RatioClock::kWall);

}  // namespace
