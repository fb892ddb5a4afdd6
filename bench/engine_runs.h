// engine_runs.h - the engine's side of the data-file benchmarks, the same on every backend: a walk
// with next over every record, finds by key, and FILEFIND through the evaluator.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "client_records.h"
#include "data/data_files.h"
#include "data/sql/data_engine.h"
#include "expr/expr.h"
#include "kernel/pool.h"

// Walks file 1 from the top with next, every record once per iteration.
inline void EngineWalkNext(benchmark::State& state, SqlDataEngine& engine) {
  for (auto _ : state) {
    int seen = 0;
    for (ResultCode answer = engine.DataFileMove(1, movement::kTop); answer == 0; answer = engine.DataFileMove(1, movement::kNext)) ++seen;
    if (seen != kRecords) state.SkipWithError("walk saw another count");
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

// One find by key 1 per iteration, over RandomKeys.
inline void EngineFindByKey(benchmark::State& state, SqlDataEngine& engine) {
  const std::vector<std::string> keys = RandomKeys();
  size_t n = 0;
  for (auto _ : state) {
    const std::string& key = keys[n++ % keys.size()];
    if (engine.DataFileFind(1, 1, TextRef(key.data(), static_cast<uint16_t>(key.size()))) != 0) state.SkipWithError("key not found");
  }
}

// FILEFIND as a procedure calls it, through the evaluator and the engine installed meanwhile.
inline void FileFindByKey(benchmark::State& state, SqlDataEngine& engine) {
  const std::vector<std::string> keys = RandomKeys();
  DataFilesInstall(&engine);
  std::vector<std::string> calls;
  for (const std::string& key : keys) calls.push_back("FILEFIND('" + key + "';1;1)");
  size_t n = 0;
  for (auto _ : state) {
    PoolScope scope;
    const std::string& call = calls[n++ % calls.size()];
    if (ExprEvaluate(TextRef(call.data(), static_cast<uint16_t>(call.size()))) != 0) state.SkipWithError("FILEFIND failed");
  }
  DataFilesInstall(nullptr);
}
