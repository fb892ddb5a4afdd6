// builtin_table.cpp - the signatures of the 33 built-in functions, in the order of their numbers.
#include "expr/builtin_table.h"

#include <cstring>
#include <iterator>

#include "expr/builtins.h"
#include "kernel/result_codes.h"

namespace {

constexpr uint16_t kAll = kMaxArguments;
// The counts of a function whose arguments are not counted: it reads them raw, or takes any number.
constexpr uint16_t kAny = kMaxArguments;

constexpr BuiltinSignature kBuiltins[] = {
    {"_#", kAll, 1, 3, "ANN", FnAccumulators},
    {"FN#FLEN", kAll, 1, 1, "T", FnFileLength},
    {"FN#SLEN", kAll, 1, 1, "T", FnTextLength},
    {"FN#PARM", kAll, 1, 3, "TAA", FnListPosition},
    {"FN#VALN", kAll, 1, 3, "ATA", FnValue},
    {"FN#ACUM", 0, 0, kAny, "", FnAccumulate},
    {"CHK#", 1, 0, kAny, "N", FnChooseNumber},
    {"FILEFIND", kAll, 1, 4, "AANN", FnFileFind},
    {"FILEREL", 4, 3, 4, "NNNN", FnFileRelate},
    {"FILELOCATE", kAll, 1, 2, "TA", FnFileLocate},
    {"FILESEL", kAll, 1, 2, "AN", FnFileSelect},
    {"FN$CHNG", kAll, 2, 4, "TTTA", FnTextChange},
    {"FN$CHRS", kAll, 1, 2, "AN", FnCharacters},
    {"FN$DATE", kAll, 0, 2, "AN", FnDate},
    {"FN$FLDS", 0, 0, kAny, "", FnFieldText},
    {"FN$MASK", kAll, 2, 3, "TAN", FnMask},
    {"FN$MIDS", kAll, 2, 3, "TNN", FnMid},
    {"FN$PARM", kAll, 0, kAny, "TNN", FnListItem},  // its count is not checked
    {"FN$TRIM", kAll, 0, kAny, "AT", FnTrim},        // nor this one's
    {"ENVELOP$", kAll, 1, 2, "TN", FnEnvelop},
    {"CHK$", 1, 0, kAny, "N", FnChooseText},
    {"SORT$", kAll, 1, 4, "A", FnSort},  // each form checks its own counts and kinds
    {"EXEC$", kAll, 1, 2, "TA", FnExecute},
    {"READ$", kAll, 1, 3, "ANN", FnRead},
    {"WRITE", kAll, 3, 3, "ANA", FnWrite},
    {"MACRO$", kAll, 1, 3, "ANT", FnMacro},
    {"ENVRON$", kAll, 1, 2, "TN", FnEnvironOption},
    {"_$", kAll, 0, 3, "NNA", FnEnvironment},
    {"KEY$", kAll, 0, 4, "ANNN", FnKeyText},
    {"TIME$", kAll, 0, 2, "TN", FnTime},
    {"IER", kAll, 0, 1, "A", FnFileStatus},
    {"EXP$", 1, 0, kAny, "T", FnExpressionText},
    {"SQLCHILD", kAll, 0, kAny, "", FnSqlChild},
};
static_assert(std::size(kBuiltins) == kBuiltinCount);

// Whether an argument of kind `given` (argkind) is one that `letter` takes.
bool KindFits(char letter, uint16_t given) {
  if (given & argkind::kEmpty) return true;
  switch (letter) {
    case 'N': return given == argkind::kNumber;
    case 'T': return given == argkind::kText;
    default: return true;
  }
}

}  // namespace

const BuiltinSignature& BuiltinAt(uint16_t number) { return kBuiltins[number - 1]; }

ResultCode BuiltinArgumentsCheck(const BuiltinSignature& signature, const FunctionArgs& args) {
  if (args.count < signature.minCount || args.count > signature.maxCount) return rc::kSyntaxError;
  const size_t lettered = std::strlen(signature.kinds);
  for (uint16_t n = 0; n < args.count && n < lettered; ++n)
    if (!KindFits(signature.kinds[n], args.kinds[n])) return rc::kIncompatibleTypes;
  return rc::kOk;
}
