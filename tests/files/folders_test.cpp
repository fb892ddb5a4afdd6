// Folder listing, search and creation, file times, temporary names and the working folder.
#include "files/folders.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <list>

#include "files/paths.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "support/kernel_fixture.h"
#include "support/scratch_folder.h"

namespace {

// Exercises the folder and file functions against real files in a scratch folder. Tests create
// files by native path, call the functions with runtime paths from Runtime, and compare what comes
// back or what is on disk. Listings pass through the accumulator, from which Listed copies them
// into sorted vectors. Some tests change the working folder of the process, so TearDown always
// returns to the one recorded at construction.
class Folders : public KernelTest {
 protected:
  // The process has to leave the scratch folder before the members, and with them the folder
  // object, are destroyed.
  void TearDown() override {
    std::filesystem::current_path(startFolder);
    KernelTest::TearDown();
  }
  // Returns a reference into names. The list never moves its elements, so earlier references stay
  // valid while more are added; in a vector, growth would move short strings together with their
  // characters.
  TextRef Runtime(const std::string& name = "") {
    names.push_back(scratch.runtime(name));
    return TextRef(names.back().data(), static_cast<uint16_t>(names.back().size()));
  }
  // The names FolderList leaves, sorted.
  std::vector<std::string> Listed(TextRef pattern) {
    // The inner scope gives back what FolderList pushed, so the names are copied into std::string
    // before it ends. A failed listing gives an empty vector.
    PoolScope scope;
    std::vector<std::string> out;
    if (FolderList(pattern) != 0) return out;
    const std::string all(AcumTop().view());
    // Names are separated by a zero byte with none after the last: "a", zero, "b" gives two names.
    // At the last name end is npos, and substr limits the oversized count to what is left.
    for (size_t start = 0;;) {
      const size_t end = all.find('\0', start);
      out.push_back(all.substr(start, end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    // A directory is read in no fixed order, so the names are sorted before they are compared.
    std::sort(out.begin(), out.end());
    return out;
  }

  std::filesystem::path startFolder = std::filesystem::current_path();
  ScratchFolder scratch;
  std::list<std::string> names;
  PoolScope scope;
};

TEST_F(Folders, CreateANestedPath) {
  EXPECT_EQ(FolderCreate(Runtime("a\\b\\c")), 0);
  EXPECT_TRUE(std::filesystem::is_directory(scratch.native("a/b/c")));
  EXPECT_EQ(FolderCreate(Runtime("A\\B\\c")), 0);  // exists already, in another case
  // The existing folders were matched without regard to case, so no second tree named A appears
  // beside a.
  EXPECT_FALSE(std::filesystem::exists(scratch.native("A")));
  scratch.write("file", "x");
  EXPECT_EQ(FolderCreate(Runtime("file")), kNone);  // a file stands in the way
  EXPECT_EQ(FolderCreate(Runtime("file\\sub")), kNone);
}

// "C:" has a drive but nothing to create. The caller learns of it from the return code and the
// detail text, while the last error stays 0.
TEST_F(Folders, CreateWithoutDirectoryOrNameSetsTheDetailOnly) {
  EXPECT_EQ(FolderCreate("C:"_t), rc::kDataError);
  EXPECT_EQ(Bytes(ErrorDetailText()), "C:");
  EXPECT_EQ(ErrorLast().code, 0);
}

TEST_F(Folders, ListWithWildcards) {
  scratch.write("uno.PPN", "");
  scratch.write("dos.ppn", "");
  scratch.write("tres.pan", "");
  EXPECT_EQ(Listed(Runtime("*.ppn")), (std::vector<std::string>{"dos.ppn", "uno.PPN"}));
  EXPECT_EQ(Listed(Runtime("*")), (std::vector<std::string>{".", "..", "dos.ppn", "tres.pan", "uno.PPN"}));
  EXPECT_EQ(Listed(Runtime("TRES.PAN")), (std::vector<std::string>{"tres.pan"}));
  const uint16_t before = AcumMark();
  EXPECT_EQ(FolderList(Runtime("*.dat")), rc::kFileNotFound);
  EXPECT_EQ(AcumMark(), before);  // nothing is left on a miss
}

// The path found carries the name as it was asked for, X.TXT, although the file is x.txt. A name
// with its own folder is found without the list, and a miss gives an empty text, not a failure.
TEST_F(Folders, SearchTriesTheNameThenEachFolder) {
  std::filesystem::create_directories(scratch.native("one"));
  std::filesystem::create_directories(scratch.native("two"));
  scratch.write("two/x.txt", "");
  const std::string list = scratch.runtime("one") + "," + scratch.runtime("two");
  const TextRef folders(list.data(), static_cast<uint16_t>(list.size()));
  EXPECT_EQ(Bytes(FileSearch(folders, "X.TXT"_t)), scratch.runtime("two") + "\\X.TXT");
  EXPECT_EQ(Bytes(FileSearch(folders, "none.txt"_t)), "");
  EXPECT_EQ(Bytes(FileSearch(folders, Runtime("two\\x.txt"))), scratch.runtime("two\\x.txt"));
}

TEST_F(Folders, StatAndTimes) {
  scratch.write("t.txt", "12345");
  FileFindRecord record;
  ASSERT_EQ(FileStat(Runtime("t.txt"), &record), 0);
  EXPECT_EQ(record.size, 5u);
  EXPECT_FALSE(record.attributes & FileFindRecord::kFolder);
  ASSERT_EQ(FileStat(Runtime(), &record), 0);
  EXPECT_TRUE(record.attributes & FileFindRecord::kFolder);
  // The record may be null when just the existence of the file is of interest.
  EXPECT_EQ(FileStat(Runtime("none"), nullptr), rc::kFileNotFound);

  // Set a known write time and read it back in both forms.
  std::tm when{};
  // tm_mon counts from 0, so 2 is March, and tm_year counts from 1900.
  when.tm_year = 2024 - 1900, when.tm_mon = 2, when.tm_mday = 7, when.tm_hour = 13, when.tm_min = 5, when.tm_sec = 9;
  // A negative value lets mktime work out daylight saving; a fixed one could shift the hour.
  when.tm_isdst = -1;
  const std::time_t stamp = std::mktime(&when);
  // utimensat takes the access time first and the write time second; both are the same here, so
  // either query gives one date.
  const timespec times[2] = {{stamp, 0}, {stamp, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, scratch.native("t.txt").c_str(), times, 0), 0);
  EXPECT_EQ(FileTimeText(Runtime("t.txt"), filetime::kLastWrite, filetime::kDate), 20240307);
  // The time of day is in milliseconds since midnight: 46800000 + 300000 + 9000 = 47109000.
  EXPECT_EQ(FileTimeText(Runtime("t.txt"), filetime::kLastWrite, filetime::kTimeOfDay), 13 * 3600000 + 5 * 60000 + 9000);
  EXPECT_EQ(FileTimeText(Runtime("t.txt"), filetime::kLastAccess, filetime::kDate), 20240307);
  EXPECT_EQ(FileTimeText(Runtime("none"), filetime::kLastWrite, filetime::kDate), -1);
}

TEST_F(Folders, WorkingFolder) {
  EXPECT_EQ(FolderChange(Runtime()), 0);
  std::string expected = std::filesystem::current_path().string();
  std::replace(expected.begin(), expected.end(), '/', '\\');
  EXPECT_EQ(Bytes(CurrentFolder()), expected);
  EXPECT_EQ(expected, scratch.runtime());
  EXPECT_EQ(FolderChange(Runtime("none")), kNone);
  // A path is accepted for its drive letter, and the current folder need not exist on such a
  // drive; a digit is refused.
  EXPECT_EQ(DriveChange("c:\\x"_t), 0);
  EXPECT_EQ(DriveChange("1"_t), kNone);
}

TEST_F(Folders, TempNamesAreFreshAndDotless) {
  ASSERT_EQ(FolderChange(Runtime()), 0);
  const std::string first = Bytes(TempName("txt"_t));
  const std::string second = Bytes(TempName("txt"_t));
  EXPECT_NE(first, second);
  // The first dot is the one of ".txt", four characters from the end, so the generated part holds
  // none. With an empty extension no dot is added at all.
  EXPECT_EQ(first.find('.'), first.size() - 4);
  EXPECT_EQ(first.substr(first.size() - 4), ".txt");
  EXPECT_EQ(first.find('\\'), std::string::npos);
  EXPECT_EQ(Bytes(TempName(""_t)).find('.'), std::string::npos);
}

}  // namespace
