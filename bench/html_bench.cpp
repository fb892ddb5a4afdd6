// html_bench.cpp - HTML scanner throughput on a generated 10 MB page of tables, with the default
// parameters and with the screen designer's import parameters, beside libgumbo parsing the same
// page in the same run.
#include <benchmark/benchmark.h>
#include <gumbo.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "bench_ratio.h"
#include "expr/runtime_startup.h"
#include "html/html_scan.h"
#include "kernel/command_line.h"
#include "kernel/env_table.h"
#include "kernel/pool.h"

namespace {

constexpr size_t kPageBytes = 10 * 1024 * 1024;
const std::string kImport =
    "BEGIN_TEXT='<body' OUTTAGTEXT=yes INTAGPARMS=yes NULLTAGPARM=yes AVOID_TRIM=yes SELECT_TAGS='input,br' "
    "SELECT_FORM='%T:'";

// A page of tables of 40 rows, one row per line, with texts, links, inputs and line breaks.
std::string PageText() {
  std::string page = "<html><head><title>Listado</title></head>\r\n<body>\r\n";
  for (int table = 1; page.size() < kPageBytes; ++table) {
    page += "<h1>Tabla " + std::to_string(table) + "</h1><br>\r\n<table border=\"1\" class=\"grid\">\r\n";
    for (int row = 1; row <= 40; ++row) {
      page += "<tr class=\"r" + std::to_string(row % 2) + "\">";
      page += "<td>" + std::to_string(table * 1000 + row) + "</td>";
      page += "<td class=\"name\">Cliente&nbsp;" + std::to_string(row) + " Garc\xED" "a</td>";
      page += "<td><a href=\"ficha.html?id=" + std::to_string(row) + "\">ver ficha</a></td>";
      page += "<td><input name=\"c" + std::to_string(row) + "\" maxlength=\"30\" class=\"A\" value=\"NOMBRE{1}\"></td>";
      page += "<td><span>" + std::to_string(row * 37 % 1000) + ",50</span></td></tr>\r\n";
    }
    page += "</table>\r\n";
  }
  return page + "</body></html>\r\n";
}

// The page written once to a temporary file, removed at the end of the run.
struct PageFile {
  std::string path = "/tmp/kestrion-html-bench-" + std::to_string(getpid());
  std::string output = path + ".out";
  size_t size = 0;
  PageFile() {
    const std::string page = PageText();
    size = page.size();
    std::ofstream(path, std::ios::binary) << page;
  }
  ~PageFile() {
    std::remove(path.c_str());
    std::remove(output.c_str());
  }
};

const PageFile& Page() {
  static const PageFile page;
  return page;
}

TextRef AsText(const std::string& s) { return TextRef(s.data(), static_cast<uint16_t>(s.size())); }

void Scan(benchmark::State& state, const std::string& parameters) {
  const PageFile& page = Page();
  (void)RuntimeStart([] { return RuntimeCommandLineInit("kestrion-bench"_t); });
  (void)CommandLineSet(AsText("kestrion-bench " + parameters));
  for (auto _ : state) {
    PoolScope scope;
    if (ResultCode code = HtmlScan(""_t, AsText(page.path), AsText(page.output))) {
      state.SkipWithError(("scan failed with code " + std::to_string(code)).c_str());
      break;
    }
  }
  RuntimeStop();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size));
}

void BM_HtmlScanDefaults(benchmark::State& state) { Scan(state, ""); }
BENCHMARK(BM_HtmlScanDefaults)->Unit(benchmark::kMillisecond);

void BM_HtmlScanImport(benchmark::State& state) { Scan(state, kImport); }
BENCHMARK(BM_HtmlScanImport)->Unit(benchmark::kMillisecond);

// libgumbo reading the same file and building its tree.
void BM_GumboParse(benchmark::State& state) {
  const PageFile& page = Page();
  for (auto _ : state) {
    std::ifstream in(page.path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string bytes = text.str();
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, bytes.data(), bytes.size());
    benchmark::DoNotOptimize(output->root);
    gumbo_destroy_output(&kGumboDefaultOptions, output);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size));
}
BENCHMARK(BM_GumboParse)->Unit(benchmark::kMillisecond);
KESTRION_BENCH_RATIO("HTML scan of 10 MB, default parameters, vs gumbo parse", "BM_HtmlScanDefaults", "BM_GumboParse");

}  // namespace
