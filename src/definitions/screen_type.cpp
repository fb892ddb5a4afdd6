// screen_type.cpp - a screen's type from the parameter lists its text uses.
#include "definitions/screen_type.h"

#include "definitions/screen_params.h"
#include "kernel/pool.h"
#include "kernel/text.h"

namespace {

// The parameter lists that tell the screen types apart (numbers of ParamName).
struct ParamRange {
  uint16_t first;
  uint16_t last;
};
constexpr ParamRange kExtendedParams{31, 48};
constexpr ParamRange kMenuParams{1, 9};
constexpr ParamRange kReportParams{91, 99};

bool AnyPresent(TextRef params, ParamRange range) {
  for (uint16_t n = range.first; n <= range.last; ++n) {
    PoolScope scope;
    if (StrParam(params, ParamName(n), 0).found()) return true;
  }
  return false;
}

}  // namespace

ScreenType ScreenTypeOf(TextRef params) {
  if (AnyPresent(params, kExtendedParams)) return ScreenType::Extended;
  if (AnyPresent(params, kMenuParams)) return ScreenType::Menu;
  if (AnyPresent(params, kReportParams)) return ScreenType::Report;
  return ScreenType::Basic;
}
