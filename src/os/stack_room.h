// stack_room.h - how much of the calling thread's stack is still free.
//
// The expression language nests evaluations, calls and procedure runs as deep as its input asks.
// Rather than guess a depth, the evaluator asks how much stack is left and stops with a result
// code while there is still room to unwind and report it.
#pragma once

#include <cstddef>

// Bytes between the caller's frame and the lowest address the thread's stack may grow to. When the
// system does not say where the stack ends, the answer is SIZE_MAX.
size_t OsStackRoom();

// The size of the calling thread's whole stack (its limit, for the main thread); 0 when unknown.
size_t OsStackSize();
