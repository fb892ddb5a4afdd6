// scratch_folder.h - a fresh folder under the system's temporary directory for tests that touch files.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

// Made on construction, removed with everything in it on destruction.
class ScratchFolder {
 public:
  ScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kestrion-test-XXXXXX";
    if (::mkdtemp(pattern.data())) path_ = pattern;
    EXPECT_FALSE(path_.empty()) << "no scratch folder";
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Native path of the folder, and of a name inside it.
  const std::string& path() const { return path_; }
  std::string native(const std::string& name) const { return path_ + "/" + name; }
  // The same in runtime form (backslashes).
  std::string runtime(const std::string& name = "") const {
    std::string r = name.empty() ? path_ : native(name);
    for (char& c : r)
      if (c == '/') c = '\\';
    return r;
  }

  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(native(name), std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(native(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(native(name)); }

 private:
  std::string path_;
};
