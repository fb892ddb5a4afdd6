// Print benchmarks: `kestrion-cli print` of the demo's invoice for 100 and 1,000 invoices of 10
// lines into one PDF, beside the same invoices' text laid out by enscript and made into a PDF by
// ps2pdf (what a user would do with the text output), all as whole processes (wall clock). The
// printing process's peak memory is a counter, to show that it stays flat in the invoices.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_ratio.h"

extern char** environ;

namespace {

constexpr int kLinesPerInvoice = 10;

struct Run {
  bool ok = false;
  long peakKiB = 0;
};

// Runs a program to its end with standard output to `out` (or /dev/null).
Run Start(std::vector<std::string> args, const std::string& out = "/dev/null") {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t child = 0;
  const int spawned = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  Run run;
  if (spawned != 0) return run;
  int status = 0;
  rusage usage{};
  run.ok = ::wait4(child, &status, 0, &usage) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  run.peakKiB = usage.ru_maxrss;
  return run;
}

// The demo's dictionary and a SQLite database of `invoices` invoices of 10 lines, made through
// kestrion-cli, and the invoices' text as kestrion-cli prints it.
struct Invoices {
  explicit Invoices(int invoices) {
    std::string pattern = "/tmp/kestrion-bench-XXXXXX";
    if (::mkdtemp(pattern.data())) folder = pattern;
    const std::string demo = KESTRION_SOURCE_DIR "/examples/demo/";
    std::filesystem::copy_file(demo + "ABDICC.DAT", folder + "/ABDICC.DAT");
    std::filesystem::copy_file(demo + "ABREL.DAT", folder + "/ABREL.DAT");
    {
      std::ofstream clients(folder + "/c.csv", std::ios::binary), bills(folder + "/f.csv", std::ios::binary),
          lines(folder + "/l.csv", std::ios::binary);
      clients << "CODCLI,NOMBRE,DIRECCION,POBLACION,CPOSTAL\r\n000001,Pe\xf1" "alver Mu\xf1oz,Calle Mayor 1,C\xe1" "ceres,10001\r\n";
      bills << "NUMFAC,FECHA,CODCLI,BASE,CUOTAIVA,TOTAL\r\n";
      lines << "NUMFAC,N_LINE,CODART,DESCRIP,CANTIDAD,PRECIO,IMPORTE\r\n";
      for (int i = 1; i <= invoices; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "F%07d", i);
        for (int n = 1; n <= kLinesPerInvoice; ++n)
          lines << number << ',' << n << ",A" << n << ",Art\xed" "culo " << n << ',' << n << ",1.50," << n * 3 / 2 << '.' << (n % 2 ? "50" : "00") << "\r\n";
        bills << number << ",20240403,000001,82.50,17.33,99.83\r\n";
      }
    }
    const std::string db = "DATABASE='" + folder + "/v.db'", dict = folder + "/ABDICC.DAT";
    ok = Start({KESTRION_CLI, "data", "create", dict, "--cmdline", db}).ok;
    for (const char* file : {"clientes", "facturas", "lineasfac"})
      ok = ok && Start({KESTRION_CLI, "data", "import", dict, folder + "/" + std::string(1, file[0]) + ".csv", "--file", file, "--cmdline", db}).ok;
    print = {KESTRION_CLI, "print", demo + "FACTURA.PDC", "--dict", dict, "--cmdline", db, "--where", "TOTAL{3}>0"};
    std::vector<std::string> text = print;
    text.insert(text.end(), {"--format", "text", "-o", folder + "/f.txt"});
    ok = ok && Start(text).ok;
  }
  ~Invoices() { std::filesystem::remove_all(folder); }
  std::string folder;
  std::vector<std::string> print;
  bool ok = false;
};

const Invoices& InvoicesOf(int count) {
  static const Invoices hundred(100), thousand(1000);
  return count == 100 ? hundred : thousand;
}

void BM_KestrionPrintPdf(benchmark::State& state) {
  const Invoices& invoices = InvoicesOf(static_cast<int>(state.range(0)));
  if (!invoices.ok) return state.SkipWithError("the invoices could not be made");
  std::vector<std::string> args = invoices.print;
  args.insert(args.end(), {"-o", invoices.folder + "/f.pdf"});
  long peak = 0;
  for (auto _ : state) {
    const Run run = Start(args);
    if (!run.ok) return state.SkipWithError("kestrion-cli print failed");
    peak = std::max(peak, run.peakKiB);
  }
  state.counters["peak_KiB"] = static_cast<double>(peak);
}
BENCHMARK(BM_KestrionPrintPdf)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EnscriptPs2pdf(benchmark::State& state) {
  const Invoices& invoices = InvoicesOf(static_cast<int>(state.range(0)));
  if (!invoices.ok) return state.SkipWithError("the invoices could not be made");
  const std::string& f = invoices.folder;
  for (auto _ : state) {
    if (!Start({"enscript", "-q", "-B", "-M", "A4", "-p", f + "/e.ps", f + "/f.txt"}).ok ||
        !Start({"ps2pdf", f + "/e.ps", f + "/e.pdf"}).ok)
      return state.SkipWithError("enscript or ps2pdf failed");
  }
}
BENCHMARK(BM_EnscriptPs2pdf)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

KESTRION_BENCH_RATIO("print of 1,000 invoices of 10 lines into one PDF vs enscript + ps2pdf of their text", "BM_KestrionPrintPdf/1000/real_time",
                     "BM_EnscriptPs2pdf/1000/real_time", RatioClock::kWall);

}  // namespace
