// run_start.h - an application started for the runner: its folder made the application folder,
// its dictionary loaded by its identifier (ID + "DICC.DAT" in the ZRA's folder), its data opened.
//
// With no DATABASE and no HOST option the data is embedded: a SQLite file named after the
// identifier in the application's data folder ("DATOS\AB.db" for AB), whose tables are made or
// brought up to the dictionary at every start as "kestrion-cli data create" makes them (a field
// made shorter over longer values is refused, nothing is dropped). With DATABASE or HOST the engine
// the command line started serves, its tables made beforehand by "kestrion-cli data create".
#pragma once

#include <memory>
#include <string>

#include "runner/run_apps.h"

class SqlDataEngine;

class RunData {
 public:
  RunData();
  ~RunData();
  RunData(const RunData&) = delete;
  RunData& operator=(const RunData&) = delete;

  const std::string& menuSet() const { return menuSet_; }    // the menu file without extension
  const std::string& database() const { return database_; }  // the embedded file (native), or empty
  // The engine the runner opened; null when the command line's engine serves.
  SqlDataEngine* embedded() const { return engine_.get(); }

 private:
  friend ResultCode RunAppStart(const RunApps& apps, const RunApp& app, RunData& data);
  std::string menuSet_;
  std::string database_;
  std::unique_ptr<SqlDataEngine> engine_;
};

// Starts `app` of `apps` into `data` (an engine of an earlier start is closed first). 0, or the
// failure noted with the ZRA's file and line in its detail: 147 for a line without menu file or
// data folder, 164 for a menu file that is not there, the dictionary's or the database's failure.
[[nodiscard]] ResultCode RunAppStart(const RunApps& apps, const RunApp& app, RunData& data);
