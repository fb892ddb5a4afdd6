// x_session.h - a private X server (Xvfb) for benchmarks that start windowed programs as whole
// processes, and the wall time from a program's start until its first top-level window is mapped.
#pragma once

#include <sys/types.h>
#include <xcb/xcb.h>

#include <string>
#include <vector>

class XSession {
 public:
  // Starts Xvfb on a free display and connects to it; on failure `problem()` says why.
  XSession();
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  // Empty when the server is up; otherwise what went wrong (Xvfb missing, not answering).
  const std::string& problem() const { return problem_; }

  // Starts `argv` (argv[0] a path) in `folder` with this server as its display and the xcb
  // platform, waits until it maps a top-level window, then kills it. The seconds from the start to
  // the mapping, or a negative number when the program ended or did not map one in time.
  double SecondsToFirstWindow(const std::vector<std::string>& argv, const std::string& folder);

 private:
  void DiscardEvents();

  pid_t server_ = -1;
  std::string display_;
  xcb_connection_t* connection_ = nullptr;
  std::string problem_;
};
