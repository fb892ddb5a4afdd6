// program_follow.cpp - a timer per followed program, looking at it until it ends or the time is up.
#include "platform/program_follow.h"

#include <QCoreApplication>
#include <QTimer>

#include "os/process.h"

void ProgramFollow(int pid, std::function<void(int status)> ended) {
  auto* timer = new QTimer(QCoreApplication::instance());
  int waited = 0;
  QObject::connect(timer, &QTimer::timeout, [timer, pid, waited, ended = std::move(ended)]() mutable {
    int status = 0;
    const bool over = OsProcessEnded(pid, status);
    waited += kProgramFollowStepMillis;
    if (!over && waited < kProgramFollowMillis) return;
    // Stopped first: what `ended` shows may run the event loop, and this timer must not fire again.
    timer->stop();
    timer->deleteLater();
    if (over)
      ended(status);
    else
      OsProcessDetach(pid);
  });
  timer->start(kProgramFollowStepMillis);
}
