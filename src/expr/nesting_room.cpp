// nesting_room.cpp - the stack reserve kept below the deepest nesting.
#include "expr/nesting_room.h"

#include <algorithm>
#include <cstddef>

#include "os/stack_room.h"

namespace {

constexpr size_t kMinStackReserve = size_t{128} << 10;
constexpr size_t kMaxStackReserve = size_t{1} << 20;

}  // namespace

bool ExprStackReserveReached() {
  return OsStackRoom() < std::clamp(OsStackSize() / 8, kMinStackReserve, kMaxStackReserve);
}
