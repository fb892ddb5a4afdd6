// fn_environment.cpp - the built-in functions on the environment table and the accumulator array.
#include <cstring>

#include "expr/accumulator_array.h"
#include "expr/builtins.h"
#include "expr/variables.h"
#include "kernel/env_table.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/scaled.h"
#include "kernel/text.h"

namespace {

// Groups from here on are work stacks: _$ pushes, reads the top and pops there.
constexpr int16_t kFirstWorkGroup = 30;

// Pushes element `index` of the accumulator array, creating the array when it does not exist.
ResultCode ReadAccumulator(int64_t index) {
  if (index < 0 || index >= kNone) return rc::kDataOutBound;
  ArrayIndices indices;
  indices.count = 1;
  indices.value[0] = static_cast<int32_t>(index);
  return VarArrayRead(kAccumulatorArray, indices);
}

// _#('CLS'; from; to): elements from..to set to 0 (none when from is 0), stopping at the array's end.
ResultCode ClearAccumulators(FunctionArgs& args) {
  if (VarLookup(kAccumulatorArray).index == kNone) return GiveInt(0);
  int64_t from = 0, to = 0;
  if (ResultCode failed = ArgWide(args, 2, 0, from)) return failed;
  if (ResultCode failed = ArgWide(args, 3, from, to)) return failed;
  if (from < 0 || to >= kNone) return rc::kDataOutBound;
  ArrayIndices indices;
  indices.count = 1;
  for (int64_t i = from; from != 0 && i <= to; ++i) {
    PoolScope scope;
    indices.value[0] = static_cast<int32_t>(i);
    const ResultCode code = VarArrayWrite(kAccumulatorArray, NumAsText(0), false, indices);
    if (code == rc::kDataOutBound) break;
    if (code) return code;
  }
  return GiveInt(0);
}

}  // namespace

ResultCode FnAccumulators(FunctionArgs& args) {
  ArgValue first;
  int64_t offset = 0;
  if (ResultCode failed = ArgAny(args, 1, ""_t, argkind::kText, first)) return failed;
  if (!first.isText()) {
    if (ResultCode failed = ArgWide(args, 2, 0, offset)) return failed;
    return ReadAccumulator(NumScaleDown(NumFromValue(first.value), NumPrecision()) + offset);
  }
  if (first.value.view() == "CLS") return ClearAccumulators(args);
  if (ResultCode failed = ArgWide(args, 2, 0, offset)) return failed;
  // DIM reads element `offset`, which makes an array of offset + 1 elements when there is none.
  if (first.value.view() == "DIM") return ReadAccumulator(offset);
  const uint16_t position = AccumulatorNamePosition(first.value);
  return position == 0 ? GiveInt(0) : ReadAccumulator(position - 1 + offset);
}

ResultCode FnEnvironment(FunctionArgs& args) {
  int16_t group = kFirstWorkGroup, slot = 0;
  if (ResultCode failed = ArgInt(args, 1, kFirstWorkGroup, group)) return failed;
  if (ResultCode failed = ArgInt(args, 2, 0, slot)) return failed;
  const bool workGroup = group >= kFirstWorkGroup;
  const uint16_t g = static_cast<uint16_t>(group);
  if (args.count == 3) {
    TextRef text;
    if (ResultCode failed = ArgAsText(args, 3, ""_t, text)) return failed;
    const ResultCode stored = workGroup ? EnvPush(g, text) : EnvSet(g, static_cast<uint16_t>(slot), text);
    if (stored >= rc::kFirstError) return stored;
  }
  if (slot >= 0) return GiveText(workGroup ? EnvTop(g) : EnvGet(g, static_cast<uint16_t>(slot)));
  if (!workGroup) return rc::kSyntaxError;
  for (int16_t k = 0; k < -slot && EnvCount(g) > 0; ++k) (void)EnvPop(g);
  return GiveText(""_t);
}

ResultCode FnEnvironOption(FunctionArgs& args) {
  TextRef name;
  int16_t slot = env::kCommandLine;
  if (ResultCode failed = ArgText(args, 1, ""_t, name)) return failed;
  if (ResultCode failed = ArgInt(args, 2, env::kCommandLine, slot)) return failed;
  if (slot > env::kCommandLine) return GiveText(EnvGet(env::kAppGroup, static_cast<uint16_t>(slot)));
  if (slot < 0) return GiveText(""_t);
  // The value keeps its quotes when the name holds "%".
  const int unquote = std::memchr(name.ptr, '%', name.len) ? 0 : 1;
  return GiveText(StrParamText(EnvGet(env::kAppGroup, static_cast<uint16_t>(slot)), name, unquote));
}
