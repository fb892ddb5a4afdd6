// x_session.cpp - Xvfb started with posix_spawn, and the mapping of a program's first window seen
// through the server's SubstructureNotify events on the root window.
#include "x_session.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

// Runs a private Xvfb and times how long a spawned program takes to get its first window mapped.
// The constructor spawns the server, learns its display number through a pipe, connects and asks
// for events on the root window. Each measurement drains old events, spawns the program on that
// display and polls the connection until a map event, the program's exit or the time limit. A
// failed construction leaves its reason in problem_, which makes a measurement return -1 at once.
extern char** environ;

namespace {

constexpr int kServerStartMillis = 10000;
constexpr int kWindowWaitMillis = 30000;

// A null-ended vector of C strings over `texts` (which must outlive it).
std::vector<char*> CStrings(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (std::string& text : texts) out.push_back(text.data());
  out.push_back(nullptr);
  return out;
}

// Reads the display number that Xvfb writes to -displayfd once it accepts clients.
std::string ReadDisplayNumber(int fd) {
  std::string number;
  pollfd ready{fd, POLLIN, 0};
  // The limit applies to each wait for a byte. End of file also ends the loop, so a server that
  // exits early yields an empty string, which the constructor takes as failure.
  while (::poll(&ready, 1, kServerStartMillis) == 1) {
    char c;
    if (::read(fd, &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  return number;
}

// This process's environment with the display and the Qt platform replaced.
std::vector<std::string> ChildEnvironment(const std::string& display) {
  std::vector<std::string> out;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    // Dropped before the new values are appended, since a duplicate name could let the inherited
    // value win.
    if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("QT_QPA_PLATFORM=", 0) == 0) continue;
    out.push_back(entry);
  }
  out.push_back("DISPLAY=" + display);
  out.push_back("QT_QPA_PLATFORM=xcb");
  return out;
}

void EndProcess(pid_t pid) {
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

}  // namespace

XSession::XSession() {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) {
    problem_ = "no pipe for Xvfb";
    return;
  }
  std::vector<std::string> args = {"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", "1280x1024x24",
                                   "-nolisten", "tcp"};
  std::vector<char*> argv = CStrings(args);
  // The server inherits the pipe's write end under the number given in its arguments. Closing this
  // process's copy afterwards lets the server's exit show as end of file.
  const int spawned = ::posix_spawnp(&server_, "Xvfb", nullptr, nullptr, argv.data(), environ);
  ::close(pipeFds[1]);
  if (spawned != 0) {
    server_ = -1;
    ::close(pipeFds[0]);
    problem_ = "Xvfb is not installed (scripts/install-deps installs the package xvfb)";
    return;
  }
  const std::string number = ReadDisplayNumber(pipeFds[0]);
  ::close(pipeFds[0]);
  if (number.empty()) {
    problem_ = "Xvfb did not start";
    return;
  }
  display_ = ":" + number;
  connection_ = xcb_connect(display_.c_str(), nullptr);
  // xcb_connect returns an object even on failure, and the destructor still has to disconnect it.
  if (xcb_connection_has_error(connection_)) {
    problem_ = "cannot connect to Xvfb on " + display_;
    return;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
  const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection_, screen->root, XCB_CW_EVENT_MASK, &events);
  xcb_flush(connection_);
}

XSession::~XSession() {
  if (connection_) xcb_disconnect(connection_);
  if (server_ > 0) EndProcess(server_);
}

// A leftover map event would otherwise be timed as the next program's window.
void XSession::DiscardEvents() {
  // A round trip first, so that the events of a program just ended have all arrived.
  std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
}

double XSession::SecondsToFirstWindow(const std::vector<std::string>& command, const std::string& folder) {
  if (!problem_.empty()) return -1;
  DiscardEvents();
  std::vector<std::string> args = command;
  std::vector<char*> argv = CStrings(args);
  std::vector<std::string> environment = ChildEnvironment(display_);
  std::vector<char*> envp = CStrings(environment);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());

  // Taken before the spawn, so process creation and loading count.
  const auto start = std::chrono::steady_clock::now();
  pid_t child = -1;
  const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;

  double seconds = -1;
  bool ended = false;
  pollfd ready{xcb_get_file_descriptor(connection_), POLLIN, 0};
  for (;;) {
    // Events may already be queued inside the library, so the queue is emptied before sleeping on
    // the descriptor.
    std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(connection_), &std::free);
    if (!event) {
      const auto waited = std::chrono::steady_clock::now() - start;
      const int left = kWindowWaitMillis - static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count());
      if (left <= 0) break;
      // This reaps the child, so ended must stop EndProcess from signalling a pid that may be
      // reused.
      if (::waitpid(child, nullptr, WNOHANG) == child) {
        ended = true;
        break;
      }
      ::poll(&ready, 1, std::min(left, 100));
      continue;
    }
    // The top bit marks events sent by clients: 0x93 masks to 0x13, which is 19, a map event.
    if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
    // Menus, tooltips and similar windows that bypass the window manager do not count.
    if (reinterpret_cast<const xcb_map_notify_event_t*>(event.get())->override_redirect) continue;
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    break;
  }
  if (!ended) EndProcess(child);
  return seconds;
}
