// file_lock.h - an advisory lock held over a read-modify-write of one file.
//
// Two runs that read a file, change part of it and replace it as a whole would each write their
// change over the other's. The lock is taken on the file itself (flock); since a replacement puts
// a new file under the name, a lock taken on a file that was replaced meanwhile is dropped and
// taken again on the new one. A file not made yet is locked through its folder.
#pragma once

#include <string_view>

class OsFileLock {
 public:
  // Waits until the lock on `runtimePath` (where its links lead) is held.
  explicit OsFileLock(std::string_view runtimePath);
  ~OsFileLock();
  OsFileLock(const OsFileLock&) = delete;
  OsFileLock& operator=(const OsFileLock&) = delete;

  // False when neither the file nor its folder could be opened or locked (errno set).
  [[nodiscard]] bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};
