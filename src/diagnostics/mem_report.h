// mem_report.h - the memory usage report: block table, accumulator pool, value arrays and screen tables.
//
// The report is a plain text laid out with tabs, shown to the user by the memory advice check and
// available to anyone who wants a picture of the runtime's memory.
#pragma once

#include "kernel/text_ref.h"

// The four counters of the screen runtime's tables.
struct ScreenTableCounts {
  uint16_t currentScreen = 0;
  uint16_t screens = 0;
  uint16_t currentWindow = 0;
  uint16_t windows = 0;
};

// Where the report reads the screen counters from. The screen runtime sits above this layer, so it
// installs its reader when it starts; without one the report shows zeros. Null uninstalls.
using ScreenCountsReader = ScreenTableCounts (*)();
void MemReportScreenReader(ScreenCountsReader reader);

// The leading text, a line break when the leading text is not empty, then the report: the usage
// table, one check line per value array 0 to 11 and the screen and window counters. A new
// accumulator; a leading text that carries a code gives that code.
TextRef MemReport(TextRef leading);
