// print_pdf.cpp - printed pages as a PDF through cairo: A4, one fixed-pitch font, a page at a time.
#include <cairo-pdf.h>
#include <cairo.h>

#include "kernel/result_codes.h"
#include "os/codepage.h"
#include "print/print_output.h"

namespace {

// Draws rows of text on a cairo PDF surface and passes the bytes cairo makes on to the byte
// writer. The first page opens the surface, and finishing closes it, which makes cairo write the
// rest of the PDF. Cairo hands its bytes back through a callback that gets the output object
// itself; a failure code from the writer is kept there, and the page and finish calls return it.
constexpr const char* kFontFamily = "DejaVu Sans Mono";

class PdfOutput final : public PrintOutput {
 public:
  PdfOutput(PrintBytesOut out, const PrintGeometry& geometry) : out_(std::move(out)), geometry_(geometry) {}
  // Cairo holds this object's address for its callbacks, and a copy would destroy the same cairo
  // handles a second time.
  PdfOutput(const PdfOutput&) = delete;
  PdfOutput& operator=(const PdfOutput&) = delete;
  ~PdfOutput() override { Close(); }

  ResultCode Page(const std::vector<std::string>& rows) override {
    if (!surface_ && !Open()) return Failed();
    cairo_set_source_rgb(cr_, 0, 0, 0);
    // Cairo places text by its baseline, so the first row sits one font size below the margin: 36
    // + 10 = 46 points at size 10.
    double baseline = kPageMargin + geometry_.fontSize;
    for (const std::string& row : rows) {
      if (row.find_first_not_of(' ') != std::string::npos) {
        cairo_move_to(cr_, kPageMargin, baseline);
        cairo_show_text(cr_, Utf16ToUtf8(WindowText(row)).c_str());
      }
      baseline += geometry_.pitch;
    }
    cairo_show_page(cr_);
    return Failed();
  }

  ResultCode Finish() override {
    if (!surface_) return 0;
    // Closing comes before the code is read, because the last bytes are written during it and can
    // still fail.
    Close();
    return written_;
  }

 private:
  bool Open() {
    surface_ = cairo_pdf_surface_create_for_stream(&PdfOutput::Write, this, kA4Width, kA4Height);
    cr_ = cairo_create(surface_);
    cairo_select_font_face(cr_, kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, geometry_.fontSize);
    return cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
  }
  void Close() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) {
      cairo_surface_finish(surface_);
      cairo_surface_destroy(surface_);
    }
    cr_ = nullptr;
    surface_ = nullptr;
  }
  ResultCode Failed() const {
    // The writer's own code goes first; cairo's status would only tell that a write failed.
    if (written_) return written_;
    return cr_ && cairo_status(cr_) == CAIRO_STATUS_SUCCESS ? 0 : rc::kWriteError;
  }
  static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length) {
    auto* self = static_cast<PdfOutput*>(closure);
    // After a first failure the writer is not called again, so its first code is the one reported.
    if (!self->written_) self->written_ = self->out_(std::string_view(reinterpret_cast<const char*>(data), length));
    return self->written_ ? CAIRO_STATUS_WRITE_ERROR : CAIRO_STATUS_SUCCESS;
  }

  PrintBytesOut out_;
  PrintGeometry geometry_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  ResultCode written_ = 0;
};

}  // namespace

std::unique_ptr<PrintOutput> PrintPdfOutput(PrintBytesOut out, const PrintGeometry& geometry) {
  return std::make_unique<PdfOutput>(std::move(out), geometry);
}
