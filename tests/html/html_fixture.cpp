// html_fixture.cpp - a fresh runtime and scratch folder for every scanner test.
#include "html/html_fixture.h"

#include "expr/sys_vars.h"
#include "expr/variables.h"
#include "html/html_scan.h"
#include "kernel/env_table.h"

// The system variables are created once the kernel fixture is up, and TearDown frees the variable
// arrays before the kernel fixture goes down.
void HtmlTest::SetUp() {
  KernelTest::SetUp();
  ASSERT_EQ(SysVarsCreate(), 0);
}

void HtmlTest::TearDown() {
  EXPECT_EQ(VarArraysFree(), 0);
  KernelTest::TearDown();
}

// The length is 16 bits, so a string over 65535 bytes would arrive cut; long pages go through the
// file instead.
TextRef AsText(const std::string& s) { return TextRef(s.data(), static_cast<uint16_t>(s.size())); }

std::string HtmlTest::Scan(const std::string& page, const std::string& commandLine, const std::string& definition) {
  EXPECT_EQ(EnvSet(env::kAppGroup, env::kCommandLine, AsText(commandLine)), 0);
  folder_.write("page.html", page);
  const std::string input = folder_.runtime("page.html"), output = folder_.runtime("out.txt");
  const std::string definitionPath = definition.empty() ? "" : folder_.runtime(definition);
  const ResultCode code = HtmlScan(AsText(definitionPath), AsText(input), AsText(output));
  // Checked before the code is looked at, so a failed scan must restore the command line too.
  EXPECT_EQ(EnvGet(env::kAppGroup, env::kCommandLine).view(), commandLine) << "command line not restored";
  if (code) return "<code " + std::to_string(code) + ">";
  return folder_.read("out.txt");
}
