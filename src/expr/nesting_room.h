// nesting_room.h - how deep the evaluator and the shape check may still nest on this thread.
#pragma once

// True when nesting has used the calling thread's stack down to the reserve the evaluator keeps for
// what an operand calls and for reporting the failure: an eighth of the stack, within 128 KiB and
// 1 MiB. Whatever nests as deep as its input asks ends with the loop code 129 when this answers true.
[[nodiscard]] bool ExprStackReserveReached();
