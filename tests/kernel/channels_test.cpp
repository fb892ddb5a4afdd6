// File channels: record rules, open modes and their failures, the channel limit, writes.
#include "kernel/channels.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "support/kernel_fixture.h"
#include "support/scratch_folder.h"

namespace {

class Channels : public KernelTest {
 protected:
  // The runtime name of a scratch file.
  std::string Name(const std::string& file) const { return scratch.runtime(file); }
  static TextRef Ref(const std::string& s) { return TextRef(s.data(), static_cast<uint16_t>(s.size())); }

  // Every record of a file, read with ChanReadRecord until the end.
  std::vector<std::string> Records(const std::string& file) {
    const uint16_t channel = ChanOpen(Ref(Name(file)), chanmode::kNoUpdate);
    // ChanOpen answers a channel or a failure code in the same 16 bits, and a channel lies below
    // kFirstError. EXPECT is used because ASSERT needs a function that returns void.
    EXPECT_LT(channel, rc::kFirstError);
    std::vector<std::string> records;
    PoolScope scope;
    // A failed read ends the loop, an empty record does not: a blank line is an ok text of length
    // 0.
    for (TextRef r = ChanReadRecord(channel, kChanHere, kChanLine); r.ok(); r = ChanReadRecord(channel, kChanHere, kChanLine))
      records.push_back(Bytes(r));
    EXPECT_EQ(ChanReadRecord(channel, kChanHere, kChanLine).code(), rc::kDiskIo);
    (void)ChanClose(channel);
    return records;
  }

  ScratchFolder scratch;
};

TEST_F(Channels, EveryLineEndAndATrailingCtrlZReadAsTheSameRecords) {
  // The doubled line end gives the empty second record, and the end after "4" opens no fifth. In
  // the mixed file CR LF closes "uno" and the lone CR after it closes the empty record, so LF
  // followed by CR counts as two ends.
  const std::vector<std::string> expected = {"uno", "", "dos tres", "4"};
  const struct {
    const char* label;
    std::string bytes;
  } files[] = {
      {"crlf", "uno\r\n\r\ndos tres\r\n4\r\n"},
      {"lf", "uno\n\ndos tres\n4\n"},
      {"cr", "uno\r\rdos tres\r4\r"},
      {"mixed", "uno\r\n\rdos tres\n4\r\n"},
      {"crlf + ctrl-z", std::string("uno\r\n\r\ndos tres\r\n4\r\n\x1A")},
      {"lf + ctrl-z", std::string("uno\n\ndos tres\n4\n\x1A")},
      {"cr + ctrl-z", std::string("uno\r\rdos tres\r4\r\x1A")},
      {"no last end", "uno\r\n\r\ndos tres\r\n4"},
  };
  for (const auto& f : files) {
    scratch.write("f.txt", f.bytes);
    EXPECT_EQ(Records("f.txt"), expected) << f.label;
  }
}

// Lines are taken from the stream's read-ahead block by block: line ends, a CR LF pair and long
// records fall on the 64 KB block edges and beyond them.
TEST_F(Channels, LinesAcrossTheStreamBlocksReadWhole) {
  // 30000 bytes, one LF and 35534 bytes make 65535, so the CR is the last byte of the first 64 KB
  // block and its LF the first of the next. Judging the CR by its own block alone would turn the
  // LF into an extra empty record.
  std::vector<std::string> expected = {std::string(30000, 'a'), std::string(35534, 'b')};
  std::string bytes = expected[0] + "\n" + expected[1] + "\r\n";  // the CR is byte 65535, the LF 65536
  const char* ends[] = {"\r\n", "\n", "\r"};
  for (int i = 0; bytes.size() < 400000; ++i) {
    // Lengths run 0, 2919, 838, 3757 and on, so line ends fall at scattered offsets in the blocks.
    // The order of the ends matters too: a lone CR is followed by text or by the CR of the next CR
    // LF, never directly by an LF that would join it.
    expected.push_back(std::string(static_cast<size_t>((i * 7919) % 5000), static_cast<char>('c' + i % 20)));
    bytes += expected.back() + ends[i % 3];
  }
  expected.push_back("last, with no end");
  bytes += expected.back();
  scratch.write("f.txt", bytes);

  const uint16_t channel = ChanOpen(Ref(Name("f.txt")), chanmode::kNoUpdate);
  std::vector<std::string> records;
  for (;;) {
    PoolScope scope;
    const TextRef record = ChanReadRecord(channel, kChanHere, kChanLine);
    if (record.failed()) break;
    records.push_back(Bytes(record));
  }
  EXPECT_EQ(ChanTell(channel), bytes.size());
  EXPECT_EQ(ChanClose(channel), 0);
  ASSERT_EQ(records.size(), expected.size());
  for (size_t i = 0; i < records.size(); ++i) ASSERT_EQ(records[i], expected[i]) << "record " << i;
}

TEST_F(Channels, CtrlZInsideTheTextIsData) {
  // Neither Ctrl-Z is the file's last byte, so both are kept. The literal is split because b is a
  // hex digit and would be read as part of the escape.
  scratch.write("f.txt", std::string("a\x1A\r\n\x1A" "b\n"));
  EXPECT_EQ(Records("f.txt"), (std::vector<std::string>{"a\x1A", "\x1A" "b"}));
}

TEST_F(Channels, PositionStandsPastTheLineEnd) {
  // Offsets: ab at 0, CR LF at 2 and 3, cd at 4, CR at 6, ef at 7. The returned count leaves the
  // line end out while the position goes past it, hence 2 and 4, then 2 and 7.
  scratch.write("f.txt", "ab\r\ncd\ref");
  const uint16_t channel = ChanOpen(Ref(Name("f.txt")), chanmode::kNoUpdate);
  char buffer[16];
  EXPECT_EQ(ChanRead(channel, kChanHere, kChanLine, buffer, sizeof buffer), 2);
  EXPECT_EQ(ChanTell(channel), 4u);
  EXPECT_EQ(ChanRead(channel, kChanHere, kChanLine, buffer, sizeof buffer), 2);
  EXPECT_EQ(ChanTell(channel), 7u);
  EXPECT_EQ(ChanRead(channel, 1, kChanLine, buffer, sizeof buffer), 1);  // explicit position
  EXPECT_EQ(buffer[0], 'b');
  EXPECT_EQ(ChanRead(channel, 7, kChanLine, buffer, sizeof buffer), 2);
  EXPECT_TRUE(ChanAtEnd(channel));
  EXPECT_EQ(ChanRead(channel, kChanHere, kChanLine, buffer, sizeof buffer), kChanNoCount);
  EXPECT_EQ(ChanRead(channel, 100, kChanLine, buffer, sizeof buffer), kChanNoCount);
  (void)ChanClose(channel);
}

TEST_F(Channels, ARecordLargerThanTheRoomFailsAndLeavesThePosition) {
  scratch.write("f.txt", std::string(300, 'x') + "\nshort\n");
  const uint16_t channel = ChanOpen(Ref(Name("f.txt")), chanmode::kNoUpdate);
  char small[100];
  // The line needs 300 bytes and 100 are offered. No shortened record is returned and the position
  // stays 0, so the same line can be read again.
  EXPECT_EQ(ChanRead(channel, kChanHere, kChanLine, small, sizeof small), kChanNoCount);
  EXPECT_EQ(ChanTell(channel), 0u);

  {
    PoolScope scope;
    // Fill the pool until less than the line is free.
    while (AcumRoom().len > 200) ASSERT_NE(AcumNew(std::min<uint16_t>(AcumRoom().len - 150, 60000)), nullptr);
    EXPECT_EQ(ChanReadRecord(channel, kChanHere, kChanLine).code(), rc::kDiskIo);
  }
  EXPECT_EQ(Bytes(ChanReadRecord(channel, kChanHere, kChanLine)), std::string(300, 'x'));
  EXPECT_EQ(Bytes(ChanReadRecord(channel, kChanHere, kChanLine)), "short");
  AcumRelease(0);
  (void)ChanClose(channel);
}

TEST_F(Channels, ARecordBeyondTheLimitFailsAndLeavesThePositionAcrossBlocks) {
  scratch.write("f.txt", std::string(70000, 'x') + "\nshort\n");
  const uint16_t channel = ChanOpen(Ref(Name("f.txt")), chanmode::kNoUpdate);
  {
    PoolScope scope;
    // 70000 bytes exceed the 16-bit length of a text. Finding that out takes the reader past the
    // first 64 KB block, and the position must still come back to 0.
    EXPECT_EQ(ChanReadRecord(channel, kChanHere, kChanLine).code(), rc::kDiskIo);
    EXPECT_EQ(ChanTell(channel), 0u);
    EXPECT_EQ(Bytes(ChanReadRecord(channel, 70001, kChanLine)), "short");
  }
  EXPECT_EQ(ChanClose(channel), 0);
}

TEST_F(Channels, CountedReadsAndWritesAtPositions) {
  const uint16_t channel = ChanOpen(Ref(Name("rw.dat")), chanmode::kReadWrite);
  ASSERT_LT(channel, rc::kFirstError);
  EXPECT_EQ(ChanSize(channel), 0u);  // mode 1 created it empty
  EXPECT_EQ(ChanWriteText(channel, kChanHere, "0123456789"_t), 0);
  EXPECT_EQ(ChanWrite(channel, 2, "ab", 2), 2);
  // The write at 2 replaced "23", yet this one does not continue at 4: the "!" lands at 10, after
  // the first ten bytes.
  EXPECT_EQ(ChanWriteText(channel, kChanHere, "!"_t), 0);
  EXPECT_EQ(ChanSize(channel), 11u);
  char buffer[8];
  EXPECT_EQ(ChanRead(channel, 1, 4, buffer, sizeof buffer), 4);
  EXPECT_EQ(std::string(buffer, 4), "1ab4");
  EXPECT_EQ(ChanRead(channel, 8, 5, buffer, sizeof buffer), 3);  // fewer at the end
  EXPECT_EQ(ChanRead(channel, 0, 9, buffer, sizeof buffer), kChanNoCount);  // does not fit
  EXPECT_EQ(Bytes(ChanReadRecord(channel, 3, 3)), "b45");
  EXPECT_EQ(ChanWriteText(channel, 0, TextRef::Fail(rc::kOutOfMemory)), rc::kOutOfMemory);
  AcumRelease(0);
  EXPECT_EQ(ChanClose(channel), 0);
  EXPECT_EQ(scratch.read("rw.dat"), "01ab456789!");
}

TEST_F(Channels, StreamModesFromTheBits) {
  // Bit 8 takes the "+" away: 1 gives rb+ but 9 gives rb, 2 gives wb+ but 10 gives wb. 137 is 128
  // + 8 + 1, and its 128 changes nothing in the stream mode. The longest answer, three characters
  // and the terminator, needs 4 bytes.
  const struct {
    uint16_t mode;
    const char* stream;
  } cases[] = {{1, "rb+"}, {2, "wb+"}, {4, "ab+"}, {8, "rb"}, {9, "rb"}, {137, "rb"}, {10, "wb"}};
  for (const auto& c : cases) {
    char mode[4];
    ChanStreamMode(c.mode, mode);
    EXPECT_STREQ(mode, c.stream) << c.mode;
  }
}

TEST_F(Channels, MissingFileIsNotedUnlessQuiet) {
  const std::string missing = Name("missing.txt");
  // The quiet open comes first, while nothing is noted yet, so that the 0 below proves it left no
  // trace. Bit 128 in 137 brings the failure back as its own code; without it the answer is
  // kChanFailed and the reason stands in ErrorLast and the detail.
  EXPECT_EQ(ChanOpen(Ref(missing), 137), rc::kFileNotFound);
  EXPECT_EQ(ErrorLast().code, 0);
  EXPECT_EQ(Bytes(ErrorDetailText()), "");

  EXPECT_EQ(ChanOpen(Ref(missing), chanmode::kNoUpdate), kChanFailed);
  EXPECT_EQ(ErrorLast().code, rc::kFileNotFound);
  EXPECT_EQ(ErrorLast().module, ErrorModule::Streams);
  EXPECT_EQ(Bytes(ErrorDetailText()), missing);
  EXPECT_FALSE(scratch.exists("missing.txt"));
}

TEST_F(Channels, BadNamesAndTheConsole) {
  EXPECT_EQ(ChanOpen(""_t, 128), rc::kDataError);
  const std::string tooLong(384, 'a');
  EXPECT_EQ(ChanOpen(Ref(tooLong), 128), rc::kDataError);
  // The length 3 is given by hand, since counting up to the NUL would stop at 1. The system would
  // take such a name as "a".
  EXPECT_EQ(ChanOpen(TextRef("a\0b", 3), 128), rc::kDataError);
  EXPECT_EQ(ErrorLast().code, 0);
  EXPECT_EQ(ChanOpen(""_t, 8), kChanFailed);
  EXPECT_EQ(ErrorLast().code, rc::kDataError);
  EXPECT_EQ(ChanOpen("CON"_t, 2), 1);
  EXPECT_EQ(ChanOpen("CON"_t, 34), 1);  // bits from 32 up do not count
  EXPECT_EQ(ChanOpen("CON"_t, 8), 0);
  EXPECT_EQ(ChanClose(1), 0);  // standard channels stay open
  EXPECT_EQ(ChanSize(1), kChanNoSize);
}

TEST_F(Channels, ThirtySevenFilesOpenAndTheThirtyEighthFails) {
  std::vector<uint16_t> open;
  for (int i = 0; i < 37; ++i) {
    const uint16_t channel = ChanOpen(Ref(Name("f" + std::to_string(i))), chanmode::kReadWrite);
    ASSERT_LT(channel, rc::kFirstError) << i;
    open.push_back(channel);
  }
  EXPECT_EQ(ChanOpen(Ref(Name("one-more")), 128 | chanmode::kReadWrite), rc::kDataOutBound);
  EXPECT_EQ(ErrorLast().code, 0);
  EXPECT_EQ(ChanOpen(Ref(Name("one-more")), chanmode::kReadWrite), kChanFailed);
  EXPECT_EQ(ErrorLast().code, rc::kDataOutBound);
  EXPECT_EQ(ErrorLast().module, ErrorModule::Streams);
  // The refusal comes before the file is made, although kReadWrite creates missing ones.
  EXPECT_FALSE(scratch.exists("one-more"));
  for (uint16_t channel : open) EXPECT_EQ(ChanClose(channel), 0);
  EXPECT_EQ(ChanClose(open.front()), kChanFailed);  // already closed
  // With the 37 closed, numbering starts again at the first file channel, so the number of a
  // closed channel can soon belong to another file.
  const uint16_t again = ChanOpen(Ref(Name("one-more")), chanmode::kReadWrite);
  EXPECT_EQ(again, kChanFirstFile);
  (void)ChanClose(again);
}

// 65535 is a real size, position and count like any other: it answers as itself, never as a
// failure or as "the current position".
TEST_F(Channels, SizesPositionsAndCountsAroundSixtyFourKilobytes) {
  for (const uint32_t size : {65534u, 65535u, 65536u, 65537u}) {
    std::string bytes(size, 'x');
    // The marked last byte would expose a cut position: for 65537 bytes it lies at 65536, which in
    // 16 bits would be 0 and read an "x".
    bytes[size - 1] = 'z';
    scratch.write("edge.dat", bytes);
    const uint16_t channel = ChanOpen(Ref(Name("edge.dat")), chanmode::kNoUpdate);
    ASSERT_LT(channel, rc::kFirstError);
    EXPECT_EQ(ChanSize(channel), size) << size;
    EXPECT_FALSE(ChanAtEnd(channel)) << size;
    char buffer[16];
    EXPECT_EQ(ChanRead(channel, 0, 10, buffer, sizeof buffer), 10u) << size;
    EXPECT_EQ(ChanRead(channel, size - 1, 1, buffer, sizeof buffer), 1u) << size;
    EXPECT_EQ(buffer[0], 'z') << size;
    EXPECT_EQ(ChanTell(channel), size) << size;
    EXPECT_TRUE(ChanAtEnd(channel)) << size;
    EXPECT_EQ(ChanRead(channel, size, 1, buffer, sizeof buffer), kChanNoCount) << size;
    if (size <= kMaxTextLength) {
      // The whole file is one line of that length, a text's full length included.
      const TextRef line = ChanReadRecord(channel, 0, kChanLine);
      EXPECT_EQ(line.len, size) << size;
      EXPECT_EQ(ChanReadRecord(channel, 0, size).len, size) << size;
      AcumRelease(0);
    }
    (void)ChanClose(channel);
  }
}

TEST_F(Channels, ASparseFileBeyondFourGigabytes) {
  // Cut to 32 bits this position would be 6, and a read of 8 there would return 8 zero bytes
  // instead of the 4 of "tail".
  constexpr uint64_t kTail = (uint64_t{1} << 32) + 6;
  {
    std::ofstream(scratch.native("sparse.dat"), std::ios::binary) << "head";
    std::filesystem::resize_file(scratch.native("sparse.dat"), kTail);
    // The in flag keeps the content, which this output stream would otherwise truncate; ate puts
    // the write at the end.
    std::ofstream(scratch.native("sparse.dat"), std::ios::binary | std::ios::in | std::ios::ate) << "tail";
  }
  const uint16_t channel = ChanOpen(Ref(Name("sparse.dat")), chanmode::kNoUpdate);
  ASSERT_LT(channel, rc::kFirstError);
  EXPECT_EQ(ChanSize(channel), kTail + 4);
  char buffer[8];
  EXPECT_EQ(ChanRead(channel, kTail, 8, buffer, sizeof buffer), 4u);
  EXPECT_EQ(std::string(buffer, 4), "tail");
  EXPECT_EQ(ChanTell(channel), kTail + 4);
  EXPECT_TRUE(ChanAtEnd(channel));
  EXPECT_EQ(ChanRead(channel, 0xFFFF, 2, buffer, sizeof buffer), 2u);  // a position like any other
  EXPECT_FALSE(ChanAtEnd(channel));
  (void)ChanClose(channel);
}

TEST_F(Channels, NamesAreFoundWithoutCase) {
  scratch.write("clientes.ppn", "linea\r\n");
  const uint16_t channel = ChanOpen(Ref(Name("CLIENTES.PPN")), chanmode::kNoUpdate);
  ASSERT_LT(channel, rc::kFirstError);
  EXPECT_EQ(Bytes(ChanReadRecord(channel, kChanHere, kChanLine)), "linea");
  AcumRelease(0);
  (void)ChanClose(channel);
}

// A file the process may not open is told from one that is not there.
TEST_F(Channels, NotAllowedHasACodeOfItsOwn) {
  EXPECT_EQ(ChanOpenFailureCode(EACCES), rc::kPermissionDenied);
  EXPECT_EQ(ChanOpenFailureCode(EPERM), rc::kPermissionDenied);
  EXPECT_EQ(ChanOpenFailureCode(EROFS), rc::kPermissionDenied);
  EXPECT_EQ(ChanOpenFailureCode(ENOENT), rc::kFileNotFound);
  EXPECT_EQ(ChanOpen(Ref(Name("none.txt")), chanmode::kNoUpdate | chanmode::kQuiet), rc::kFileNotFound);
  // Root is not held back by permission bits, so the open below would succeed. The skip comes
  // after the checks that hold for any user.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may open every file";
  scratch.write("locked.txt", "x");
  ::chmod(scratch.native("locked.txt").c_str(), 0);
  EXPECT_EQ(ChanOpen(Ref(Name("locked.txt")), chanmode::kNoUpdate | chanmode::kQuiet), rc::kPermissionDenied);
}

}  // namespace
