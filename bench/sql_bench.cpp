// Data-file engine benchmarks on SQLite: importing 100,000 records from CSV (and 100,000 and
// 1,000,000 streamed from a file, with the importing process's peak memory) and walking them with
// next, each beside the same work done straight on sqlite3's C API in the same run; and finding
// records by key on 100,000 records, through the engine, through FILEFIND and on the C API.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_ratio.h"
#include "client_records.h"
#include "data/data_files.h"
#include "data/sql/data_engine.h"
#include "data/sql/data_schema.h"
#include "data/sql/data_transfer.h"
#include "data/sqlite/sqlite_connection.h"
#include "engine_runs.h"
#include "expr/expr.h"
#include "expr/sys_vars.h"
#include "expr/variables.h"
#include "kernel/kernel.h"
#include "kernel/memory.h"
#include "kernel/pool.h"

namespace {

// The runtime, a scratch folder and the CSV, made once for the program.
struct BenchWorld {
  BenchWorld() {
    std::string pattern = "/tmp/kestrion-bench-XXXXXX";
    if (::mkdtemp(pattern.data())) folder = pattern;
    MemSizes(512, 64);
    (void)KernelInit();
    (void)SysVarsCreate();
    csv = ClientsCsv();
  }
  ~BenchWorld() {
    (void)VarArraysFree();
    std::filesystem::remove_all(folder);
  }
  // A fresh database with the file's table (schema and indexes as the engine makes them).
  std::unique_ptr<SqlConnection> FreshDatabase(const std::string& name) const {
    const std::string path = folder + "/" + name;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
    return Open(name, true);
  }
  std::unique_ptr<SqlConnection> Open(const std::string& name, bool withSchema = false) const {
    SqlTarget target;
    target.database = folder + "/" + name;
    std::unique_ptr<SqlConnection> connection;
    SqlError error;
    if (SqliteOpen(target, connection, error)) return nullptr;
    if (withSchema && SchemaCreate(*connection, {ClientLayout()})) return nullptr;
    return connection;
  }
  std::string folder;
  std::string csv;
};

BenchWorld& World() {
  static BenchWorld world;
  return world;
}

// The 100,000 records imported once, for the walks and finds.
const std::string& FilledDatabase() {
  static const std::string name = [] {
    std::unique_ptr<SqlConnection> connection = World().FreshDatabase("filled.db");
    size_t rows = 0;
    if (!connection || CsvImport(*connection, ClientLayout(), World().csv, CsvEncoding::kWindows1252, "bench", {}, rows) || rows != kRecords)
      std::fprintf(stderr, "sql_bench: the database could not be filled\n");
    return std::string("filled.db");
  }();
  return name;
}

void BM_EngineImport(benchmark::State& state) {
  const SqlFileLayout layout = ClientLayout();
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<SqlConnection> connection = World().FreshDatabase("import.db");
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

// `rows` client records written straight to a CSV file (never held whole here either).
std::string CsvFileOf(int rows) {
  const std::string path = World().folder + "/rows-" + std::to_string(rows) + ".csv";
  const std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!out) return path;
  std::fputs("CODIGO,NOMBRE,SALDO,ALTA\r\n", out.get());
  for (int n = 0; n < rows; ++n)
    std::fprintf(out.get(), "%08d,Cliente numero %d,%d.%02d,2024%02d%02d\r\n", n, n, n % 5000, n % 100, n % 12 + 1, n % 28 + 1);
  return path;
}

// The import as kestrion-cli data import runs it: the CSV read from its file a row at a time. Run
// in a child process, whose peak resident memory (getrusage ru_maxrss) is reported as peak_rss_kib
// beside that of a child that only opens the database (base_rss_kib): flat in the file's size.
void BM_EngineImportStreamedMemory(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::string csvPath = CsvFileOf(rows);
  const auto childPeak = [&csvPath, rows](bool import) -> long {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      std::unique_ptr<SqlConnection> connection = World().FreshDatabase("streamed.db");
      FILE* csv = std::fopen(csvPath.c_str(), "rb");
      bool done = connection && csv;
      if (done && import) {
        CsvReader reader([csv](char* buffer, size_t size) { return static_cast<long>(std::fread(buffer, 1, size, csv)); });
        size_t imported = 0;
        done = !CsvImport(*connection, ClientLayout(), reader, 0, CsvEncoding::kWindows1252, "bench", {}, imported) &&
               imported == static_cast<size_t>(rows);
      }
      ::_exit(done ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss;
  };
  long peak = 0, base = 0;
  for (auto _ : state) {
    peak = childPeak(true);
    state.PauseTiming();
    base = childPeak(false);
    state.ResumeTiming();
    if (peak < 0 || base < 0) {
      state.SkipWithError("streamed import failed");
      break;
    }
  }
  state.counters["peak_rss_kib"] = static_cast<double>(peak);
  state.counters["base_rss_kib"] = static_cast<double>(base);
  state.counters["csv_kib"] = static_cast<double>(std::filesystem::file_size(csvPath) / 1024);
  state.SetItemsProcessed(state.iterations() * rows);
  std::filesystem::remove(csvPath);
}
// The work is in the child: wall time, not this process's CPU time.
BENCHMARK(BM_EngineImportStreamedMemory)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The same records into the same table by the C API: the CSV split at commas, fields padded as the
// record holds them for the key columns, one prepared INSERT in one transaction.
void BM_SqliteImport(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    World().FreshDatabase("import.db").reset();
    sqlite3* db = nullptr;
    sqlite3_open((World().folder + "/import.db").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    state.ResumeTiming();
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO clientes (CODIGO,NOMBRE,SALDO,ALTA,kestrion_key1,kestrion_key2) VALUES (?1,?2,?3,?4,?5,?6) RETURNING kestrion_row",
                       -1, &insert, nullptr);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    ClientRows(World().csv, [&](const std::string* fields, const std::string& name) {
      for (int f = 0; f < kFields; ++f) sqlite3_bind_text(insert, f + 1, fields[f].data(), static_cast<int>(fields[f].size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 5, fields[0].data(), static_cast<int>(fields[0].size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 6, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
      if (sqlite3_step(insert) != SQLITE_ROW) {
        state.SkipWithError("insert failed");
        return false;
      }
      sqlite3_reset(insert);
      return true;
    });
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(insert);
    sqlite3_close(db);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_SqliteImport)->Unit(benchmark::kMillisecond)->Iterations(3);
KESTRION_BENCH_RATIO("import of 100,000 CSV records vs sqlite3 C API", "BM_EngineImport", "BM_SqliteImport");

// An engine on the filled database; null (the benchmark skipped) when it cannot open.
std::unique_ptr<SqlDataEngine> FilledEngine(benchmark::State& state) {
  std::unique_ptr<SqlDataEngine> engine;
  if (SqlDataEngine::Open(World().Open(FilledDatabase()), engine)) state.SkipWithError("open failed");
  return engine;
}

void BM_EngineWalkNext(benchmark::State& state) {
  std::unique_ptr<SqlDataEngine> engine = FilledEngine(state);
  if (engine) EngineWalkNext(state, *engine);
}
BENCHMARK(BM_EngineWalkNext)->Unit(benchmark::kMillisecond);

// The same walk on the C API: one query in key order, every column of every row read as text.
void BM_SqliteWalkNext(benchmark::State& state) {
  const std::string& name = FilledDatabase();
  sqlite3* db = nullptr;
  sqlite3_open((World().folder + "/" + name).c_str(), &db);
  for (auto _ : state) {
    sqlite3_stmt* walk = nullptr;
    sqlite3_prepare_v2(db, "SELECT kestrion_row,CODIGO,NOMBRE,SALDO,ALTA,kestrion_key1 FROM clientes ORDER BY kestrion_key1", -1, &walk, nullptr);
    int seen = 0;
    size_t bytes = 0;
    while (sqlite3_step(walk) == SQLITE_ROW) {
      for (int c = 0; c < kFields + 2; ++c) {
        sqlite3_column_text(walk, c);
        bytes += static_cast<size_t>(sqlite3_column_bytes(walk, c));
      }
      ++seen;
    }
    sqlite3_finalize(walk);
    benchmark::DoNotOptimize(bytes);
    if (seen != kRecords) state.SkipWithError("walk saw another count");
  }
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_SqliteWalkNext)->Unit(benchmark::kMillisecond);
KESTRION_BENCH_RATIO("walk of 100,000 records with next vs sqlite3 C API", "BM_EngineWalkNext", "BM_SqliteWalkNext");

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

// The same find on the C API: the first row at or after the key, every column read.
void BM_SqliteFindByKey(benchmark::State& state) {
  const std::string& name = FilledDatabase();
  const std::vector<std::string> keys = RandomKeys();
  sqlite3* db = nullptr;
  sqlite3_open((World().folder + "/" + name).c_str(), &db);
  sqlite3_stmt* find = nullptr;
  sqlite3_prepare_v2(db, "SELECT kestrion_row,CODIGO,NOMBRE,SALDO,ALTA,kestrion_key1 FROM clientes WHERE kestrion_key1>=?1 ORDER BY kestrion_key1 LIMIT 1",
                     -1, &find, nullptr);
  size_t n = 0, bytes = 0;
  for (auto _ : state) {
    const std::string& key = keys[n++ % keys.size()];
    sqlite3_bind_text(find, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (sqlite3_step(find) != SQLITE_ROW) state.SkipWithError("key not found");
    for (int c = 0; c < kFields + 2; ++c) {
      sqlite3_column_text(find, c);
      bytes += static_cast<size_t>(sqlite3_column_bytes(find, c));
    }
    sqlite3_reset(find);
  }
  benchmark::DoNotOptimize(bytes);
  sqlite3_finalize(find);
  sqlite3_close(db);
}
BENCHMARK(BM_SqliteFindByKey);
KESTRION_BENCH_RATIO("find by key on 100,000 records vs sqlite3 C API", "BM_EngineFindByKey", "BM_SqliteFindByKey");
KESTRION_BENCH_RATIO("FILEFIND by key on 100,000 records vs sqlite3 C API", "BM_FileFindByKey", "BM_SqliteFindByKey");

}  // namespace
