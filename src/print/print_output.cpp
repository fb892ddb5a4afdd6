// print_output.cpp - the text and HTML forms of printed pages.
#include "print/print_output.h"
#include "print/print_text.h"

#include <utility>

namespace {

// The page's rows up to its last one that is not blank.
size_t RowsShown(const std::vector<std::string>& rows) {
  // Counting back from the end keeps the blank rows between filled ones: rows "A", "", "B", "  "
  // give 3, and a page of blank rows gives 0.
  size_t count = rows.size();
  while (count > 0 && PrintTrimEnd(rows[count - 1]).empty()) --count;
  return count;
}

class TextOutput final : public PrintOutput {
 public:
  explicit TextOutput(PrintBytesOut out) : out_(std::move(out)) {}
  ResultCode Page(const std::vector<std::string>& rows) override {
    // The count is tested before it goes up, so the first page (count 0) gets no form feed and
    // each later one does, even a blank page.
    std::string page = pages_++ ? "\f" : "";
    for (size_t r = 0; r < RowsShown(rows); ++r) (page += PrintTrimEnd(rows[r])) += "\r\n";
    return out_(page);
  }
  ResultCode Finish() override { return 0; }

 private:
  PrintBytesOut out_;
  size_t pages_ = 0;
};

class HtmlOutput final : public PrintOutput {
 public:
  HtmlOutput(PrintBytesOut out, std::string title) : out_(std::move(out)), title_(std::move(title)) {}
  ResultCode Page(const std::vector<std::string>& rows) override {
    std::string page;
    // The head and the opening of the body go out with the first page only; later pages add just
    // their own block.
    if (!pages_++)
      page = "<!DOCTYPE html>\r\n<html><head><meta charset=\"windows-1252\"><title>" + Escaped(title_) +
             "</title>\r\n<style>pre.page{font-family:\"DejaVu Sans Mono\",monospace;page-break-after:always;"
             "border-bottom:1px dashed #999;padding-bottom:1em}</style></head><body>\r\n";
    page += "<pre class=\"page\">";
    for (size_t r = 0; r < RowsShown(rows); ++r) (page += Escaped(PrintTrimEnd(rows[r]))) += "\r\n";
    page += "</pre>\r\n";
    return out_(page);
  }
  // Without a page the body was never opened, so no closing tags are due; the writer is still
  // called, with no bytes.
  ResultCode Finish() override { return out_(pages_ ? "</body></html>\r\n" : ""); }

 private:
  // Reads each byte once, so an added "&amp;" is not escaped again: "a<b" becomes "a&lt;b".
  static std::string Escaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
      if (c == '&') escaped += "&amp;";
      else if (c == '<') escaped += "&lt;";
      else if (c == '>') escaped += "&gt;";
      else if (c == '"') escaped += "&quot;";
      else escaped += c;
    }
    return escaped;
  }

  PrintBytesOut out_;
  std::string title_;
  size_t pages_ = 0;
};

}  // namespace

std::unique_ptr<PrintOutput> PrintTextOutput(PrintBytesOut out) { return std::make_unique<TextOutput>(std::move(out)); }

std::unique_ptr<PrintOutput> PrintHtmlOutput(PrintBytesOut out, std::string title) {
  return std::make_unique<HtmlOutput>(std::move(out), std::move(title));
}
