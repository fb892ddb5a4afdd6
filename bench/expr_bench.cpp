// expr_bench.cpp - evaluations per second of the expression evaluator, beside Lua's load-and-call
// of the same arithmetic text in the same run.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <string>

#include "bench_ratio.h"
#include "expr/expr.h"
#include "expr/runtime_startup.h"
#include "expr/text_expand.h"
#include "kernel/pool.h"

namespace {

constexpr char kArithmetic[] = "2+3*4-10/4+(7-2)*3";

// The runtime for one benchmark: up on construction, down on destruction.
struct Runtime {
  Runtime() { (void)RuntimeStart([] { return RuntimeCommandLineInit("kestrion-bench"_t); }); }
  ~Runtime() { RuntimeStop(); }
};

void Evaluate(benchmark::State& state, const std::string& text) {
  Runtime runtime;
  const TextRef expression(text.data(), static_cast<uint16_t>(text.size()));
  for (auto _ : state) {
    PoolScope scope;
    benchmark::DoNotOptimize(ExprEvaluate(expression));
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ExprArithmetic(benchmark::State& state) { Evaluate(state, kArithmetic); }
BENCHMARK(BM_ExprArithmetic);

// Lua compiling and running `chunk` each time, as the evaluator reads its text each time.
void LuaLoadAndCall(benchmark::State& state, const std::string& chunk) {
  lua_State* lua = luaL_newstate();
  for (auto _ : state) {
    if (luaL_loadstring(lua, chunk.c_str()) != LUA_OK || lua_pcall(lua, 0, 1, 0) != LUA_OK) {
      state.SkipWithError("Lua failed");
      break;
    }
    benchmark::DoNotOptimize(lua_tonumber(lua, -1));
    lua_pop(lua, 1);
  }
  lua_close(lua);
  state.SetItemsProcessed(state.iterations());
}

void BM_LuaLoadAndCall(benchmark::State& state) { LuaLoadAndCall(state, std::string("return ") + kArithmetic); }
BENCHMARK(BM_LuaLoadAndCall);
KESTRION_BENCH_RATIO("ExprEvaluate arithmetic vs Lua load+call", "BM_ExprArithmetic", "BM_LuaLoadAndCall");

// Thirty assignments, each reading the variable before it.
std::string ThirtyAssignments() {
  std::string text = "V1=1";
  for (int i = 2; i <= 30; ++i) text += ";V" + std::to_string(i) + "=V" + std::to_string(i - 1) + "+" + std::to_string(i);
  return text;
}

void BM_ExprThirtyAssignments(benchmark::State& state) { Evaluate(state, ThirtyAssignments()); }
BENCHMARK(BM_ExprThirtyAssignments);

// The same text is a Lua chunk of thirty global assignments.
void BM_LuaThirtyAssignments(benchmark::State& state) { LuaLoadAndCall(state, ThirtyAssignments()); }
BENCHMARK(BM_LuaThirtyAssignments);
KESTRION_BENCH_RATIO("ExprEvaluate 30 assignments vs Lua load+call", "BM_ExprThirtyAssignments", "BM_LuaThirtyAssignments");

void BM_TextExpand(benchmark::State& state) {
  Runtime runtime;
  {
    PoolScope scope;
    ExprEvaluate("N=12;S$='  boxes ';P#=7.5"_t);
  }
  const TextRef text = "Total: [N*2] [S$] at [P#/3] each, [N*P#] in all."_t;
  for (auto _ : state) {
    PoolScope scope;
    benchmark::DoNotOptimize(TextExpand(text, 0, ""_t));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextExpand);

// A procedure's accumulation loop: FN#ACUM over 10,000 steps of a loop variable, each step an
// expression evaluated and added. One iteration is the whole loop.
void BM_ExprAccumulateTenThousandSteps(benchmark::State& state) {
  Evaluate(state, "T=3;S#=FN#ACUM((I*2+T);I;1;10000);S#");
}
BENCHMARK(BM_ExprAccumulateTenThousandSteps)->Unit(benchmark::kMillisecond);

// SORT$ of a comma list of 2,000 items of up to six characters, in a scrambled order.
std::string SortCall() {
  std::string items;
  for (int i = 0; i < 2000; ++i) {
    if (i) items += ',';
    items += std::to_string((i * 7919) % 2000 + 100000);
  }
  return "SORT$('" + items + "')";
}

void BM_ExprSortTwoThousandItems(benchmark::State& state) { Evaluate(state, SortCall()); }
BENCHMARK(BM_ExprSortTwoThousandItems)->Unit(benchmark::kMicrosecond);

}  // namespace
