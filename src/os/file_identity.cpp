// file_identity.cpp - file identity by device and inode.
#include "os/file_identity.h"

#include <sys/stat.h>

#include "os/case_lookup.h"

// Stats both paths after NativeFileName has resolved them, so links are followed and two hard
// links to one inode count as the same file.
bool OsSameFile(std::string_view runtimePathA, std::string_view runtimePathB) {
  struct stat a {}, b {};
  if (stat(NativeFileName(runtimePathA).c_str(), &a) != 0 || stat(NativeFileName(runtimePathB).c_str(), &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
