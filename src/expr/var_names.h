// var_names.h - an index over the variable name lists, kept in step with them.
//
// The names of each kind are a comma list in environment group 12 (slots 0 to 3), and a name's
// item number in its list gives the variable's index. Finding a name by walking the list costs a
// pass over every name before it; the index hashes each list's items once (their spans within the
// list, in blocks of the variable store) and answers with a probe or two. It is checked against
// the group's change stamp on every use: a change of the lists that did not come through
// VarNamesAppended makes it read the list again, so it always answers as the list itself would.
#pragma once

#include <cstdint>

#include "kernel/text_ref.h"

// The 1-based item number of `name` in list `slot` of group 12, compared exactly, as StrItemIndex
// answers it (the first of equal items); 0 when the list does not hold it.
uint16_t VarNamesFind(uint16_t slot, TextRef name);

// Tells the index that `name` has just been appended to list `slot` as item `item` (1-based) by a
// change of group 12 made when the group's stamp was `stampBefore`.
void VarNamesAppended(uint16_t slot, uint64_t stampBefore, TextRef name, uint16_t item);

// Frees the index's blocks (shut-down, before the environment table goes). 0 or the first failure
// of MemFree.
[[nodiscard]] ResultCode VarNamesRelease();
