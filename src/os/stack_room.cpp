// stack_room.cpp - the thread's stack bounds from pthread_getattr_np, read once per thread.
#include "os/stack_room.h"

#include <pthread.h>

#include <cstdint>

namespace {

struct StackBounds {
  uintptr_t low = 0;  // 0 when unknown
  size_t size = 0;
};

StackBounds ReadBounds() {
  StackBounds bounds;
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return bounds;
  void* low = nullptr;
  size_t size = 0;
  if (pthread_attr_getstack(&attributes, &low, &size) == 0) {
    bounds.low = reinterpret_cast<uintptr_t>(low);
    bounds.size = size;
  }
  pthread_attr_destroy(&attributes);
  return bounds;
}

const StackBounds& Bounds() {
  thread_local const StackBounds bounds = ReadBounds();
  return bounds;
}

}  // namespace

size_t OsStackRoom() {
  const StackBounds& bounds = Bounds();
  if (bounds.low == 0) return SIZE_MAX;
  // The frame address is the real stack even where a sanitizer moves locals elsewhere.
  const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  return here > bounds.low ? here - bounds.low : 0;
}

size_t OsStackSize() { return Bounds().size; }
