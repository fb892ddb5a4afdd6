// main.cpp - the Kestrion designer.
#include "data/postgres/pg_connection.h"
#include "data/postgres/pg_login.h"
#include "data/sql_connection.h"
#include "os/dialog_host.h"
#include "platform/application.h"
#include "shell/connection_form.h"
#include "shell/main_window.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  PlatformInit(argc, argv);
  // HOST selects a PostgreSQL server; a missing password is asked with the connection form.
  SqlServerBackendInstall(PgOpen);
  (void)PgLoginAskInstall(ConnectionFormAsk);
  StartupHooks hooks;
  hooks.runMainWindow = [] {
    CKestrionDlg window;
    window.DoModal();
  };
  hooks.showBox = [](std::string_view text, std::string_view title, int kind) { HostMessageBox(text, title, kind); };
  KestrionAppRun(ProcessCommandLine(argc, argv), hooks);
  PlatformShutdown();
  return 0;
}
