// print_fixture.h - the demo's dictionary with a SQLite database made from it in a scratch folder,
// the engine over it installed as the data-file layer, and the demo's invoices put in it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/sql/data_engine.h"
#include "print/print_run.h"
#include "support/kernel_fixture.h"
#include "support/scratch_folder.h"

class PrintTest : public KernelTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A record put into file `file` (values of its first fields in order).
  void Put(uint16_t file, const std::vector<std::string>& values);
  // Client 000001 (an accented name), and invoice `number` of that client dated 2024-04-03 with
  // `lines` lines: line n is article An, "Artículo n", quantity n, price 1.50, amount n x 1.50.
  // Its base, tax (21 %) and total are stored with it.
  void Invoice(const std::string& number, int lines, const std::string& client = "000001");
  // The demo's FACTURA.PDC, or `document` (shown form) written as a PDC in the scratch folder.
  PrintRequest Request(const std::string& key, const std::string& document = "");
  // The run's output; `code` its answer.
  std::string Printed(const PrintRequest& request, ResultCode& code, PrintSummary* summary = nullptr);
  // The rows of the text output of `request`, split at CR LF (a form feed begins each page after the first).
  std::vector<std::string> Rows(const PrintRequest& request);

  ScratchFolder folder_;
  std::unique_ptr<SqlDataEngine> engine_;
  bool clientPut_ = false;
};

// The document file's detail noted for the last failure, as shown.
std::string NotedDetail();
