// print_relations.h - the dictionary's relations read as links between two files.
//
// A file's relation text (REL.DAT, ":"-joined) holds equalities "A{x}=B{y}": field A of file x
// equals field B of file y. The link between two files is every such equality, from the relation
// texts of both, that joins them.
#pragma once

#include <cstdint>
#include <vector>

struct FieldLink {
  uint16_t field = 0;       // of the file looked for
  uint16_t otherField = 0;  // of the file it is reached from
};

// The equalities between `file` and `from`, oriented so that `field` belongs to `file`; empty when
// no relation joins them.
std::vector<FieldLink> RelationLink(uint16_t file, uint16_t from);
