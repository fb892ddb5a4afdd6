// run_apps.h - the applications an application-selection file (ZRA) lists, as the runner starts
// them: identifier, name, menu file and data folder, each with the line it came from.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/text_ref.h"

struct RunApp {
  std::string id;
  std::string name;
  std::string menuFile;    // as written: a screen set's PPN, relative to the ZRA's folder
  std::string dataFolder;  // as written, relative to the ZRA's folder
  uint16_t line = 0;       // 1-based line of the ZRA
};

struct RunApps {
  std::string file;    // the ZRA read (runtime path)
  std::string folder;  // its folder: the application folder
  std::vector<RunApp> apps;
};

// Reads the ZRA at `path` (a runtime path), or the one ZRA of the folder `path` names. Lines with
// an empty identifier are skipped. 0; 164 noted for a missing file or a folder without a ZRA; 163
// for a folder holding several, or a file listing no application; each naming the file or folder.
[[nodiscard]] ResultCode RunAppsRead(std::string_view path, RunApps& apps);

// The application `id` (compared without case), or with an empty id the only one. 0 with `app`
// set, or null when there are several and no id (the user chooses); 163 noted, naming the file,
// when no application has that id.
[[nodiscard]] ResultCode RunAppFind(const RunApps& apps, std::string_view id, const RunApp*& app);

// "FILE line N" for the application's line, as failures name it.
std::string RunAppPlace(const RunApps& apps, const RunApp& app);

// The choices of the application list: "ID Name" per application, comma-separated and each quoted
// when it holds a comma.
std::string RunAppChoices(const RunApps& apps);
