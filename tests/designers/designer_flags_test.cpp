// The DesignerOpen flag combinations and chooser kinds the commands pass keep their numbers.
#include <gtest/gtest.h>

#include "designers/designer_open.h"
#include "designers/designer_save.h"

namespace {

// Compares seven named flag combinations and two chooser kinds with literal numbers, so that a
// changed constant fails here instead of silently altering what a command asks for.
TEST(DesignerFlags, TheNamedCombinationsKeepTheirNumbers) {
  struct Combination {
    const char* name;
    uint16_t flags;
    uint16_t number;
  };
  const Combination combinations[] = {
      {"new structure", openflag::kStructureNew, 11},  {"open structure", openflag::kStructureOpen, 139},
      {"new screen", openflag::kScreenNew, 23},        {"open screen", openflag::kScreenOpen, 135},
      {"new document", openflag::kDocumentNew, 33},    {"new procedure", openflag::kProcedureNew, 65},
      {"open document or procedure", openflag::kTextOpen, 131},
  };
  // EXPECT instead of ASSERT lets the remaining rows be compared after a mismatch, and the name
  // tells which row failed.
  for (const Combination& c : combinations) EXPECT_EQ(c.flags, c.number) << c.name;
  EXPECT_EQ(chooserkind::kStructure, 1);
  EXPECT_EQ(chooserkind::kProcedure, 4);
}

}  // namespace
