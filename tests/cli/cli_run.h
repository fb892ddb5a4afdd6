// cli_run.h - running the built kestrion-cli from a test, its output and exit status captured.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

// How the program is started, where it differs from the test's own process.
struct CliSetting {
  std::string folder;            // working folder; empty: the test's
  std::string outputTo;          // a file standard output is opened on instead of being captured
  unsigned long stackBytes = 0;  // the stack limit the program starts with; 0: the test's
  std::string program;           // another program to run (looked for in PATH); empty: kestrion-cli
  // Run as an unprivileged user (nobody) when the test runs as root, so that permissions stop the
  // program as they stop any user (started through setpriv, no shell); as another user, as it is.
  bool unprivileged = false;

  CliSetting& InFolder(std::string path) { return folder = std::move(path), *this; }
  CliSetting& Unprivileged() { return unprivileged = true, *this; }
  CliSetting& OutputTo(std::string path) { return outputTo = std::move(path), *this; }
  CliSetting& Stack(unsigned long bytes) { return stackBytes = bytes, *this; }
  CliSetting& Program(std::string name) { return program = std::move(name), *this; }
};

// Runs the built kestrion-cli (or the setting's program) with `args` (no shell), standard output and
// error captured.
CliRun RunCli(const std::vector<std::string>& args, const CliSetting& setting = {});

// The whole content of a file (empty when it cannot be read).
std::string ReadFileBytes(const std::string& path);
