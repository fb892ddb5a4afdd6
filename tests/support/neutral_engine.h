// neutral_engine.h - the built-in data-file engine installed for a test's scope, so that a test can
// override the one answer it needs.
#pragma once

#include "data/data_files.h"

class NeutralEngine : public NoDataFiles {
 public:
  NeutralEngine() { DataFilesInstall(this); }
  ~NeutralEngine() override { DataFilesInstall(nullptr); }
  NeutralEngine(const NeutralEngine&) = delete;
  NeutralEngine& operator=(const NeutralEngine&) = delete;
};
