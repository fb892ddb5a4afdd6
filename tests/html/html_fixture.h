// html_fixture.h - a fresh runtime with its system variables and a scratch folder for every
// scanner test, and scans of small pages written into that folder.
#pragma once

#include <string>

#include "support/kernel_fixture.h"
#include "support/scratch_folder.h"

class HtmlTest : public KernelTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Stores `commandLine` as the command-line text, writes `page` to page.html and scans it with
  // the definition file `definition` (none when empty) into out.txt. The output, or "<code N>"
  // when the scan answers a code.
  std::string Scan(const std::string& page, const std::string& commandLine, const std::string& definition = "");

  ScratchFolder folder_;
};

// The bytes of a string as a text (the string must outlive it).
TextRef AsText(const std::string& s);
