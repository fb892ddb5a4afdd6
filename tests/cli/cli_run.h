// cli_run.h - running the built kestrion-cli from a test, its output and exit status captured.
#pragma once

#include <string>
#include <vector>

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the built kestrion-cli with `args` (no shell), standard output and error captured.
CliRun RunCli(const std::vector<std::string>& args);

// The whole content of a file (empty when it cannot be read).
std::string ReadFileBytes(const std::string& path);
