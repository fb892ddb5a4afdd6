// bench_scratch.h - a fresh folder under /tmp for a benchmark's files, removed with them at the end.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = "/tmp/kestrion-bench-XXXXXX";
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  // The folder, or a name in it, in the runtime's form (backslashes).
  std::string Runtime(const std::string& name = "") const {
    std::string r = name.empty() ? path_ : path_ + "/" + name;
    for (char& c : r)
      if (c == '/') c = '\\';
    return r;
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ + "/" + name, std::ios::binary) << bytes;
  }

 private:
  std::string path_;
};
