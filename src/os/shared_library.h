// shared_library.h - a shared library loaded when it is first needed rather than at program start.
//
// A library linked into the program is mapped and relocated (with everything it needs in turn)
// before main runs, used or not; one loaded here costs nothing until a feature asks for it. The
// library stays loaded for the rest of the run, so the functions taken from it never dangle.
#pragma once

#include <string>

class OsSharedLibrary {
 public:
  // Loads `soname` (for example "libpq.so.5") with every symbol resolved at once; when that fails,
  // `problem()` says why in the loader's words.
  explicit OsSharedLibrary(const char* soname);
  OsSharedLibrary(const OsSharedLibrary&) = delete;
  OsSharedLibrary& operator=(const OsSharedLibrary&) = delete;

  [[nodiscard]] bool loaded() const { return handle_ != nullptr; }
  // Empty while nothing went wrong.
  [[nodiscard]] const std::string& problem() const { return problem_; }

  // The address of the function `name`; nullptr (and `problem()` set) when the library is not
  // loaded or does not have it.
  [[nodiscard]] void* Symbol(const char* name);

 private:
  void* handle_ = nullptr;
  std::string problem_;
};
