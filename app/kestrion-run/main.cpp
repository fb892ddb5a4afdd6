// main.cpp - kestrion-run: an application designed with Kestrion run for its end users.
//
//   kestrion-run APPFILE.ZRA [ID] [OPTION=VALUE...]
#include <cstdio>

#include "data/postgres/pg_connection.h"
#include "data/postgres/pg_login.h"
#include "data/sql_connection.h"
#include "platform/application.h"
#include "os/dialog_host.h"
#include "run_front.h"
#include "shell/connection_form.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  const RunArguments arguments = RunArgumentsOf(argc, argv);
  if (!arguments.usable) {
    std::fputs("uso: kestrion-run APLICACION.ZRA [ID] [OPCION=VALOR...]\n", stderr);
    return kRunExitUsage;
  }
  PlatformInit(argc, argv);
  // HOST selects a PostgreSQL server; a missing password is asked with the connection form.
  SqlServerBackendInstall(PgOpen);
  (void)PgLoginAskInstall(ConnectionFormAsk);
  int status = kRunExitOk;
  StartupHooks hooks;
  hooks.runMainWindow = [&] { status = RunFront(arguments); };
  hooks.showBox = [](std::string_view text, std::string_view title, int kind) { HostMessageBox(text, title, kind); };
  if (KestrionAppRun(ProcessCommandLine(argc, argv), hooks) != 0 && status == kRunExitOk) status = kRunExitFailed;
  PlatformShutdown();
  return status;
}
