// kestrion-cli print on the demo's invoice: the PDF read back with pdftotext -layout matches the
// text form line by line; faults and a failed write leave no file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "support/file_size_limit.h"
#include "support/scratch_folder.h"

namespace {

const std::string kDemo = std::string(KESTRION_SOURCE_DIR) + "/examples/demo/";

std::string Amount(int cents) { return std::to_string(cents / 100) + "." + (cents % 100 < 10 ? "0" : "") + std::to_string(cents % 100); }

// The pages of a text, each a list of lines without blanks at their ends and without blank lines
// at the page's end; pages are divided by form feeds, lines by LF (a CR before it dropped).
std::vector<std::vector<std::string>> PagesOf(const std::string& text) {
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  const auto endLine = [&] {
    line.erase(line.find_last_not_of(" \r") + 1);
    pages.back().push_back(line);
    line.clear();
  };
  for (const char c : text) {
    if (c == '\n') {
      endLine();
    } else if (c == '\f') {
      if (!line.empty()) endLine();
      pages.emplace_back();
    } else {
      line += c;
    }
  }
  if (!line.empty()) endLine();
  for (auto& page : pages)
    while (!page.empty() && page.back().empty()) page.pop_back();
  while (!pages.empty() && pages.back().empty()) pages.pop_back();
  return pages;
}

// The text of a PDF as pdftotext lays it out in columns of the print's character width: DejaVu Sans
// Mono advances 0.602 em, 6.02 points at the 10 points of the demo's invoice.
CliRun ReadBack(const std::string& pdf) {
  return RunCli({"-layout", "-fixed", "6.02", "-enc", "Latin1", pdf, "-"}, CliSetting().Program("pdftotext"));
}

// The pages without the page's left margin of 36 points: six columns of blanks before every row.
std::vector<std::vector<std::string>> WithoutMargin(std::vector<std::vector<std::string>> pages) {
  const std::string margin(6, ' ');
  for (auto& page : pages)
    for (std::string& line : page) {
      if (line.empty()) continue;
      EXPECT_EQ(line.substr(0, margin.size()), margin) << line;
      line.erase(0, margin.size());
    }
  return pages;
}

// The demo's dictionary, a SQLite database made from it, and invoices of 0, 1, 4 and 60 lines of
// a client with an accented name.
class CliPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.write("ABDICC.DAT", ReadFileBytes(kDemo + "ABDICC.DAT"));
    folder_.write("ABREL.DAT", ReadFileBytes(kDemo + "ABREL.DAT"));
    ASSERT_EQ(RunCli({"data", "create", Dict(), "--cmdline", CommandLine()}).status, 0);
    Import("clientes", "CODCLI,NOMBRE,DIRECCION,POBLACION,CPOSTAL\r\n000001,\"Pe\xf1" "alver Mu\xf1oz, \xc1ngela\",Calle Mayor 1,C\xe1" "ceres,10001\r\n");
    std::string invoices = "NUMFAC,FECHA,CODCLI,BASE,CUOTAIVA,TOTAL\r\n", lines = "NUMFAC,N_LINE,CODART,DESCRIP,CANTIDAD,PRECIO,IMPORTE\r\n";
    for (const int count : {0, 1, 4, 60}) {
      const std::string number = "F00000" + std::string(count < 10 ? "0" : "") + std::to_string(count);
      int base = 0;
      for (int n = 1; n <= count; ++n) {
        lines += number + "," + std::to_string(n) + ",A" + std::to_string(n) + ",Art\xed" "culo " + std::to_string(n) + "," +
                 std::to_string(n) + ",1.50," + Amount(n * 150) + "\r\n";
        base += n * 150;
      }
      const int tax = (base * 21 + 50) / 100;
      invoices += number + ",20240403,000001," + Amount(base) + "," + Amount(tax) + "," + Amount(base + tax) + "\r\n";
    }
    Import("facturas", invoices);
    Import("lineasfac", lines);
  }
  void Import(const std::string& file, const std::string& csv) {
    folder_.write(file + ".csv", csv);
    const CliRun r = RunCli({"data", "import", Dict(), folder_.native(file + ".csv"), "--file", file, "--cmdline", CommandLine()});
    ASSERT_EQ(r.status, 0) << r.err;
  }
  std::string Dict() const { return folder_.native("ABDICC.DAT"); }
  std::string CommandLine() const { return "DATABASE='" + folder_.native("ventas.db") + "'"; }
  CliRun Print(const std::vector<std::string>& more, const std::string& document = kDemo + "FACTURA.PDC") {
    std::vector<std::string> args{"print", document, "--dict", Dict(), "--cmdline", CommandLine()};
    args.insert(args.end(), more.begin(), more.end());
    return RunCli(args);
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  ScratchFolder folder_;
};

TEST_F(CliPrint, ThePdfReadBackMatchesTheTextLineByLine) {
  struct Case {
    const char* key;
    size_t pages;
  };
  for (const Case c : {Case{"F0000000", 1}, Case{"F0000001", 1}, Case{"F0000004", 1}, Case{"F0000060", 2}}) {
    SCOPED_TRACE(c.key);
    const CliRun text = Print({"--key", c.key, "--format", "text"});
    ASSERT_EQ(text.status, 0) << text.err;
    const CliRun pdf = Print({"--key", c.key, "-o", folder_.native("f.pdf")});
    ASSERT_EQ(pdf.status, 0) << pdf.err;
    EXPECT_EQ(pdf.out, "");
    EXPECT_EQ(ReadFileBytes(folder_.native("f.pdf")).substr(0, 5), "%PDF-");
    const CliRun back = ReadBack(folder_.native("f.pdf"));
    ASSERT_EQ(back.status, 0) << back.err;
    const auto expected = PagesOf(text.out), read = WithoutMargin(PagesOf(back.out));
    ASSERT_EQ(expected.size(), c.pages);
    EXPECT_EQ(read, expected);
    // Accents come through both.
    EXPECT_NE(back.out.find("Pe\xf1" "alver Mu\xf1oz, \xc1ngela"), std::string::npos);
    EXPECT_NE(back.out.find("Art\xed" "culo    Descripci\xf3n"), std::string::npos);
  }
}

TEST_F(CliPrint, SeveralDocumentsGoIntoOneFileAndHtmlShowsThePages) {
  const CliRun pdf = Print({"--where", "TOTAL{3}>0", "-o", folder_.native("all.pdf")});
  ASSERT_EQ(pdf.status, 0) << pdf.err;
  const CliRun back = ReadBack(folder_.native("all.pdf"));
  EXPECT_EQ(PagesOf(back.out).size(), 4u);  // invoices of 1, 4 and 60 lines
  const CliRun html = Print({"--where", "TOTAL{3}>0", "--format", "html"});
  ASSERT_EQ(html.status, 0) << html.err;
  size_t pages = 0;
  for (size_t at = html.out.find("<pre class=\"page\">"); at != std::string::npos; at = html.out.find("<pre class=\"page\">", at + 1)) ++pages;
  EXPECT_EQ(pages, 4u);
  EXPECT_NE(html.out.find("charset=\"windows-1252\""), std::string::npos);
}

TEST_F(CliPrint, FaultsAndMissingRecordsWriteNothing) {
  folder_.write("BAD.PDC", " 1  1|NUMFAC{3}|\r\n 2  1\x19|CODART{2}|\r\n");
  const std::string out = folder_.native("out.pdf");
  const CliRun bad = Print({"--key", "F0000001", "-o", out}, folder_.native("BAD.PDC"));
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("BAD.PDC, row 2, column 2: no relation links the loop's data file articulos to the main file facturas"),
            std::string::npos)
      << bad.err;
  const CliRun missing = Print({"--key", "F0000099", "-o", out});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("no record of facturas has the key \"F0000099\""), std::string::npos) << missing.err;
  EXPECT_FALSE(std::filesystem::exists(out));
  const CliRun usage = Print({});
  EXPECT_EQ(usage.status, 2);
}

TEST_F(CliPrint, AFailedWriteLeavesTheOldFileAndNoPartOfTheNewOne) {
  // A hundred more invoices of 60 lines: a PDF far larger than the limit below, which leaves room
  // for reading the database (its shared-memory file takes 32 KiB).
  std::string invoices = "NUMFAC,TOTAL\r\n", lines = "NUMFAC,N_LINE,CODART,IMPORTE\r\n";
  for (int i = 100; i < 200; ++i) {
    invoices += "F0000" + std::to_string(i) + ",1.00\r\n";
    for (int n = 1; n <= 60; ++n) lines += "F0000" + std::to_string(i) + "," + std::to_string(n) + ",A1,1.00\r\n";
  }
  Import("facturas", invoices);
  Import("lineasfac", lines);
  folder_.write("old.pdf", "old");
  const std::vector<std::string> before = Files();
  {
    const FileSizeLimit limit(64 * 1024);
    const CliRun r = Print({"--where", "TOTAL{3}>0", "-o", folder_.native("old.pdf")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("old.pdf"), std::string::npos) << r.err;
  }
  EXPECT_EQ(ReadFileBytes(folder_.native("old.pdf")), "old");
  EXPECT_EQ(Files(), before);
}

}  // namespace
