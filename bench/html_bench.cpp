// html_bench.cpp - HTML scanner throughput on a generated 10 MB page of tables, with the default
// parameters and with the screen designer's import parameters, beside libgumbo parsing the same
// page in the same run; and the screen designer's import of a 200-field page into a screen set,
// beside the same layout lines made from libgumbo's tree of that page.
#include <benchmark/benchmark.h>
#include <gumbo.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bench_ratio.h"
#include "definitions/html_layout_import.h"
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

// A form of 200 inputs, four to a row: a caption and an input of width 8 each, a br after every
// fourth, all in one line of the page.
constexpr int kImportFields = 200, kFieldsPerRow = 4, kFieldWidth = 8;

struct FormPage {
  std::string folder;
  std::string page;
  std::string set;
  FormPage() {
    char pattern[] = "/tmp/kestrion-import-bench-XXXXXX";
    if (::mkdtemp(pattern)) folder = pattern;
    page = folder + "/alta.html";
    set = folder + "/ALTA";
    std::string html = "<html><head><title>Alta</title></head>\r\n<body>";
    for (int n = 1; n <= kImportFields; ++n) {
      char field[96];
      std::snprintf(field, sizeof field, "Campo %03d: <input name=\"c%d\" maxlength=\"%d\" class=\"A\">", n, n, kFieldWidth);
      html += field;
      if (n % kFieldsPerRow == 0) html += "<br>";
    }
    std::ofstream(page, std::ios::binary) << html << "</body></html>\r\n";
  }
  ~FormPage() { std::filesystem::remove_all(folder); }
};

const FormPage& Form() {
  static const FormPage form;
  return form;
}

void BM_HtmlImport200Fields(benchmark::State& state) {
  const FormPage& form = Form();
  (void)RuntimeStart([] { return RuntimeCommandLineInit("kestrion-bench"_t); });
  for (auto _ : state) {
    PoolScope scope;
    if (ResultCode code = HtmlImportInto(AsText(form.page), AsText(form.set), 1)) {
      state.SkipWithError(("import failed with code " + std::to_string(code)).c_str());
      break;
    }
  }
  RuntimeStop();
}
BENCHMARK(BM_HtmlImport200Fields)->Unit(benchmark::kMicrosecond);

// The same layout lines from libgumbo's tree: texts and inputs placed at the running row and
// column, a br starting the next row; the lines written as the set's layout file.
struct GumboLayout {
  int row = 1, column = 1;
  std::string lines;
};

void LayoutOf(const GumboNode* node, GumboLayout& layout) {
  if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE) {
    // Line ends of the page are not part of its texts, as the scanner reads it.
    std::string text = node->v.text.text;
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    const size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
    if (first != std::string::npos) {
      char line[128];
      std::snprintf(line, sizeof line, "\"%2d0%2d%2d%s\"\r\n", 1, layout.row, layout.column,
                    text.substr(first, last - first + 1).c_str());
      layout.lines += line;
    }
    layout.column += static_cast<int>(text.size());
    return;
  }
  if (node->type != GUMBO_NODE_ELEMENT) return;
  const GumboElement& element = node->v.element;
  if (element.tag == GUMBO_TAG_BR) {
    ++layout.row;
    layout.column = 1;
  } else if (element.tag == GUMBO_TAG_INPUT) {
    const GumboAttribute* width = gumbo_get_attribute(&element.attributes, "maxlength");
    const GumboAttribute* kind = gumbo_get_attribute(&element.attributes, "class");
    const int columns = width ? std::atoi(width->value) : 0;
    char line[64];
    std::snprintf(line, sizeof line, "\"%2d1%2d%2d%2d%2d%2d%c\"\r\n", 1, layout.row, layout.column, 0, 0, columns,
                  kind && kind->value[0] ? kind->value[0] : 'A');
    layout.lines += line;
    layout.column += columns;
  }
  for (unsigned n = 0; n < element.children.length; ++n)
    LayoutOf(static_cast<const GumboNode*>(element.children.data[n]), layout);
}

// Replaces `path` as a save must: a temporary file beside it, synced, renamed into place, and the
// folder synced.
bool DurableReplace(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".tmp";
  const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (file < 0) return false;
  const bool written = ::write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(file) == 0;
  ::close(file);
  if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) return false;
  const int folder = ::open(std::filesystem::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  if (folder < 0) return false;
  const bool synced = ::fsync(folder) == 0;
  ::close(folder);
  return synced;
}

void BM_GumboLayout200Fields(benchmark::State& state) {
  const FormPage& form = Form();
  const std::string target = form.set + "G.PAN";
  for (auto _ : state) {
    std::ifstream in(form.page, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string bytes = text.str();
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, bytes.data(), bytes.size());
    GumboLayout layout;
    for (unsigned n = 0; n < output->root->v.element.children.length; ++n) {
      const GumboNode* child = static_cast<const GumboNode*>(output->root->v.element.children.data[n]);
      if (child->type == GUMBO_NODE_ELEMENT && child->v.element.tag == GUMBO_TAG_BODY) LayoutOf(child, layout);
    }
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    if (!DurableReplace(target, layout.lines)) {
      state.SkipWithError("the layout file could not be written");
      break;
    }
  }
  // Like with like: the same lines as the import wrote, when it ran first.
  std::ifstream imported(form.set + ".PAN", std::ios::binary), made(target, std::ios::binary);
  std::ostringstream importedText, madeText;
  importedText << imported.rdbuf();
  madeText << made.rdbuf();
  if (!importedText.str().empty() && importedText.str() != madeText.str())
    state.SkipWithError("the lines made from the tree differ from the import's");
}
BENCHMARK(BM_GumboLayout200Fields)->Unit(benchmark::kMicrosecond);
KESTRION_BENCH_RATIO("HTML import of a 200-field page into a screen set vs gumbo tree walked into the same lines",
                     "BM_HtmlImport200Fields", "BM_GumboLayout200Fields", RatioClock::kWall);

}  // namespace
