// error_kept.h - the first error noted and the error detail put back at the end of a scope, for
// work whose failures are expected answers (a lookup that may find nothing) and must not be left
// behind as the run's first error.
#pragma once

#include <string>

#include "kernel/error_detail.h"
#include "kernel/last_error.h"

class ErrorStateKept {
 public:
  ErrorStateKept() : error_(ErrorLast()), detail_(ErrorDetailText().view()) {}
  ~ErrorStateKept() {
    ErrorNote(note::kAlways, error_.module, error_.code, 0);
    if (detail_.empty())
      ErrorDetailClear();
    else
      ErrorDetail(0, TextRef(detail_.data(), static_cast<uint16_t>(detail_.size())), false);
  }
  ErrorStateKept(const ErrorStateKept&) = delete;
  ErrorStateKept& operator=(const ErrorStateKept&) = delete;

 private:
  LastErrorRecord error_;
  std::string detail_;
};
