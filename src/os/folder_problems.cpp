// folder_problems.cpp - a folder's entries read natively, each name tried as the runtime takes it.
#include "os/folder_problems.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>

#include "os/case_lookup.h"
#include "os/native_path.h"

// Reads the folder with readdir and puts each name through tests in a fixed order: UTF-8, then a
// fit in Windows-1252, then a stat that follows links. The first problem found ends the tests, so
// an entry is reported at most once. A folder that cannot be opened reports nothing.
void OsFolderProblems(std::string_view runtimeFolder, const std::function<void(const std::string&, OsFolderProblem)>& each) {
  const std::string folder = NativeFileName(runtimeFolder);
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
  if (!listing) return;
  while (const dirent* entry = ::readdir(listing.get())) {
    const std::string_view name = entry->d_name;
    std::string runtime;
    struct stat info;
    if (!IsValidUtf8(name)) {
      each(EscapedBytes(name), OsFolderProblem::kNotUtf8);
    } else if (!RuntimePathExact(name, runtime)) {
      each(EscapedBytes(name), OsFolderProblem::kNoWindows1252);
    } else if (::stat((folder + "/" + std::string(name)).c_str(), &info) != 0 && errno == ELOOP) {
      // Other stat failures are passed over: a link to a missing file gives ENOENT, not ELOOP.
      each(runtime, OsFolderProblem::kLinkLoop);
    }
  }
}
