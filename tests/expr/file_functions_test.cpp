// File functions of the expression language: READ$, WRITE (with the procedure-file merge), EXEC$,
// FN#FLEN, FILESEL and FN$DATE of a file, on files in a scratch folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "expr/expr_fixture.h"
#include "format/date.h"
#include "kernel/env_table.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "support/scratch_folder.h"

namespace {

class FileFunctions : public ExprTest {
 protected:
  // The runtime path of a name in the scratch folder, quoted for an expression.
  std::string Quoted(const std::string& name) const { return "'" + scratch.runtime(name) + "'"; }
  // Entries of the scratch folder (to see that no temporary file is left behind).
  size_t Entries() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(scratch.path()), {}));
  }
  ScratchFolder scratch;
};

TEST_F(FileFunctions, ReadAndWriteReachTheNamedFile) {
  const std::string f = Quoted("a.txt");
  EXPECT_EQ(Eval("WRITE(" + f + ";-3;'abc')"), "N:");
  EXPECT_EQ(Eval("WRITE(" + f + ";-1;'de')"), "N:");
  EXPECT_EQ(scratch.read("a.txt"), "abcde");
  EXPECT_EQ(Eval("READ$(" + f + ")"), "T:abcde");
  EXPECT_EQ(Eval("READ$(" + f + ";1;2)"), "T:bc");
  EXPECT_EQ(Eval("WRITE(" + f + ";1;'X')"), "N:");
  EXPECT_EQ(Eval("READ$(" + f + ")"), "T:aXcde");
  EXPECT_EQ(Eval("FN#FLEN(" + f + ")"), "N:5");
  EXPECT_EQ(Eval("WRITE(" + f + ";-4;'x')"), "E:147");
  EXPECT_EQ(Eval("WRITE(" + f + ";-3)"), "E:147");
}

TEST_F(FileFunctions, AMissingFileReadsEmptyWithoutNotingAnError) {
  EXPECT_EQ(Eval("READ$(" + Quoted("missing.txt") + ")"), "T:");
  EXPECT_EQ(Eval("FN#FLEN(" + Quoted("missing.txt") + ")"), "N:");
  EXPECT_EQ(Eval("READ$(" + Quoted("") + ")"), "T:");  // a folder is no file
  EXPECT_EQ(ErrorLast().code, 0);
}

TEST_F(FileFunctions, AFileLargerThanThePoolTakesAnswersTheMemoryCode) {
  scratch.write("big.txt", std::string(70000, 'b'));
  EXPECT_EQ(Eval("READ$(" + Quoted("big.txt") + ")"), "E:145");
  EXPECT_EQ(Eval("FN#SLEN(READ$(" + Quoted("big.txt") + ";69000))"), "N:1000");
}

// Sizes and counts of 65535 and beyond are answered as they are, up to a sparse file over 4 GiB.
TEST_F(FileFunctions, LengthsAndReadsAroundSixtyFourKilobytesAndBeyondFourGigabytes) {
  for (const size_t size : {size_t{65534}, size_t{65535}, size_t{65536}}) {
    scratch.write("e.dat", std::string(size - 1, 'e') + "z");
    const std::string open = "C=FILESEL(" + Quoted("e.dat") + ";8);";
    EXPECT_EQ(Eval("FN#FLEN(" + Quoted("e.dat") + ")"), "N:" + std::to_string(size));
    EXPECT_EQ(Eval(open + "FN#SLEN(READ$(C;0;10))"), "N:10") << size;
    EXPECT_EQ(Eval("READ$(C;" + std::to_string(size - 1) + ";1)"), "T:z") << size;
    EXPECT_EQ(Eval("READ$(C;-1;0)"), "T:\x1A") << size;  // at the end now
    EXPECT_EQ(Eval("FILESEL(C)"), "N:") << size;
  }
  // A channel number beyond every channel names none, not the one it would wrap round to.
  EXPECT_EQ(Eval("C=FILESEL(" + Quoted("e.dat") + ";8);READ$(C+65536;0;1)"), "T:");
  EXPECT_EQ(Eval("FILESEL(C)"), "N:");
  std::filesystem::resize_file(scratch.native("e.dat"), (uint64_t{1} << 32) + 10);
  EXPECT_EQ(Eval("FN#FLEN(" + Quoted("e.dat") + ")"), "N:4294967306");
}

TEST_F(FileFunctions, ChannelsAreOpenedReadWrittenAndClosed) {
  scratch.write("c.txt", "one\r\ntwo\r\n");
  const std::string open = "C=FILESEL(" + Quoted("c.txt") + ";1);";
  EXPECT_EQ(Eval(open + "C>2"), "N:1");
  EXPECT_EQ(Eval("READ$(C)"), "T:one");
  EXPECT_EQ(Eval("READ$(C;-1;0)"), "T:");
  EXPECT_EQ(Eval("READ$(C)"), "T:two");
  EXPECT_EQ(Eval("READ$(C;-1;0)==FN$CHRS(26)"), "N:1");
  EXPECT_EQ(Eval("READ$(C;0;3)"), "T:one");
  EXPECT_EQ(Eval("WRITE(C;-1;'three')"), "N:");
  EXPECT_EQ(Eval("FILESEL(C)"), "N:");
  EXPECT_EQ(scratch.read("c.txt"), "one\r\ntwo\r\nthree");
  EXPECT_EQ(Eval("FILESEL(C)"), "E:151");  // closed already
}

TEST_F(FileFunctions, AFailedOpenAnswersItsCodeNotedUnlessQuiet) {
  const std::string missing = Quoted("no\\such.txt");
  // Quietly the open notes nothing itself: the evaluator notes the call's failure.
  EXPECT_EQ(Eval("FILESEL(" + missing + ";136)"), "E:164");
  EXPECT_EQ(ErrorLast().module, ErrorModule::ExpExec);
  ErrorLastResetForTests();
  EXPECT_EQ(Eval("FILESEL(" + missing + ";8)"), "E:164");
  EXPECT_EQ(ErrorLast().code, 164);
  EXPECT_EQ(ErrorLast().module, ErrorModule::Streams);
}

TEST_F(FileFunctions, ProceduresRunFromTheApplicationFolderAndGiveTheirLastValue) {
  scratch.write("p.prx", "A=2\r\nB$='x'+A\r\n");
  scratch.write("q.prx", "A=2\r\nB=A*3\r\n\r\n");
  scratch.write("empty.prx", "");
  (void)EnvSet(env::kAppGroup, env::kDocPath, TextRef(scratch.runtime().data(), static_cast<uint16_t>(scratch.runtime().size())));
  EXPECT_EQ(Eval("EXEC$('q.prx')"), "T:6");
  EXPECT_EQ(Eval("EXEC$('%DOCPATH%\\q.prx');B"), "N:6");
  EXPECT_EQ(Eval("EXEC$(" + Quoted("q.prx") + ")"), "T:6");
  EXPECT_EQ(Eval("EXEC$('p.prx')"), "E:128");  // 'x'+A mixes a text and a number
  ErrorLastResetForTests();
  ErrorDetailClear();
  EXPECT_EQ(Eval("EXEC$('empty.prx')"), "E:164");
  EXPECT_NE(ErrorDetailText().view().find(scratch.runtime("empty.prx")), std::string::npos);
  EXPECT_EQ(Eval("EXEC$('none.prx')"), "E:164");
}

TEST_F(FileFunctions, WriteMergesAssignmentsIntoAProcedureAndRunsIt) {
  scratch.write("m.prx", "A=1;B$='old'\r\nC=3\r\nA=9");
  const std::string f = Quoted("m.prx");
  EXPECT_EQ(Eval("X=4;WRITE(" + f + ";-2;\"A=X+1,D$='n',X,E$,B$=FN$CHNG('new';'UCASE')\");A+C"), "N:8");
  // New items first, each name once, then the old statements that no new item replaced.
  EXPECT_EQ(scratch.read("m.prx"), "A=5;D$='n';X=4;E$='';B$='NEW';C=3");
  EXPECT_EQ(Eval("B$"), "T:NEW");
  EXPECT_EQ(Eval("WRITE(" + f + ";-2;'Z')"), "N:");
  EXPECT_EQ(scratch.read("m.prx"), "Z=0;A=5;D$='n';X=4;E$='';B$='NEW';C=3");
}

TEST_F(FileFunctions, AFailedMergeKeepsTheOldProcedureFile) {
  const std::string old = "A=1;B=2";
  scratch.write("k.prx", old);
  const size_t before = Entries();
  EXPECT_EQ(Eval("WRITE(" + Quoted("k.prx") + ";-2;\"C=3,A=1+'x'\")"), "E:128");
  EXPECT_EQ(scratch.read("k.prx"), old);
  EXPECT_EQ(Entries(), before);
  // A text holding both quote characters cannot be written as a text value.
  EXPECT_EQ(Eval("Q$=\"'\"+'\"';WRITE(" + Quoted("k.prx") + ";-2;'Q$')"), "E:163");
  EXPECT_EQ(scratch.read("k.prx"), old);
  // A merge into a file that does not exist yet creates it.
  EXPECT_EQ(Eval("WRITE(" + Quoted("new.prx") + ";-2;'N=7');N"), "N:7");
  EXPECT_EQ(scratch.read("new.prx"), "N=7");
}

// A value merged for a variable that is not a text variable is written as the number it reads as,
// and a name must be a plain variable name: text hidden in either never becomes statements that
// every later run of the procedure would carry out.
TEST_F(FileFunctions, AMergeCannotPlantStatements) {
  scratch.write("p.prx", "N#=0");
  const std::string f = Quoted("p.prx");
  EXPECT_EQ(Eval("B$=\"1;WRITE('X.TXT';-3;'pwn')\";WRITE(" + f + ";-2;'N#=B$');N#"), "N:1");
  EXPECT_EQ(scratch.read("p.prx"), "N#=1");
  EXPECT_EQ(Eval("WRITE(" + f + ";-2;\"A;WRITE('X.TXT';-3;'pwn')=1\")"), "E:157");
  EXPECT_EQ(scratch.read("p.prx"), "N#=1");
  EXPECT_FALSE(scratch.exists("X.TXT"));
  EXPECT_EQ(Eval("WRITE(" + f + ";-2;'M=-2.5,T$=B$')"), "N:");
  EXPECT_EQ(scratch.read("p.prx"), "M=-2.5;T$=\"1;WRITE('X.TXT';-3;'pwn')\";N#=1");
}

TEST_F(FileFunctions, TheDateOfAFileIsItsLastWrite) {
  scratch.write("d.txt", "x");
  PoolScope scope;
  const std::string today(DateDisplay(DateText(DateToday()), kDateLong).view());
  EXPECT_EQ(Eval("FN$DATE(" + Quoted("d.txt") + ";130)"), "T:" + today);
  EXPECT_EQ(Eval("FN$DATE(" + Quoted("none.txt") + ";130)"), "T:          ");
  EXPECT_EQ(Eval("FN#SLEN(TIME$(" + Quoted("d.txt") + ";131))"), "N:8");
  EXPECT_EQ(Eval("TIME$(" + Quoted("none.txt") + ";131)"), "T:");
}

}  // namespace
