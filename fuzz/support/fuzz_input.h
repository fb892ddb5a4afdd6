// fuzz_input.h - taking a fuzz input apart from its front, so that seed files are easy to write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  // The next byte; 0 once the input is used up.
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  // The next two bytes, low byte first.
  uint16_t Word() {
    const uint16_t low = Byte();
    return static_cast<uint16_t>(low | Byte() << 8);
  }
  // The bytes up to the next `end` byte (which is passed over), or to the end of the input.
  std::string Until(char end) {
    size_t stop = at_;
    while (stop < size_ && data_[stop] != static_cast<uint8_t>(end)) ++stop;
    std::string text(reinterpret_cast<const char*>(data_) + at_, stop - at_);
    at_ = stop < size_ ? stop + 1 : stop;
    return text;
  }
  // The next `count` bytes, or as many as are left.
  std::string Take(size_t count) {
    if (count > size_ - at_) count = size_ - at_;
    std::string text(reinterpret_cast<const char*>(data_) + at_, count);
    at_ += count;
    return text;
  }
  // Everything not taken yet.
  std::string Rest() { return Take(size_ - at_); }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};
