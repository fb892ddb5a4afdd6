// Growable block buffers: made, grown with their content, refused beyond 16 bits, checked and freed.
#include "kernel/block_buffer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "kernel/memory.h"
#include "kernel/result_codes.h"
#include "support/kernel_fixture.h"

namespace {

class BlockBuffers : public KernelTest {};

TEST_F(BlockBuffers, GrowKeepsTheContentAndTheOldBlockIsGone) {
  BlockBuffer buffer;
  ASSERT_EQ(BlockBufferInit(buffer, owner::kListBuffers, 4), 0);
  std::memcpy(buffer.data, "abcd", 4);
  buffer.used = 4;
  const char* old = buffer.data;
  ASSERT_EQ(BlockBufferGrow(buffer, owner::kListBuffers, 8), 0);
  EXPECT_EQ(std::string(buffer.data, buffer.used), "abcd");
  EXPECT_EQ(buffer.capacity, 8);
  EXPECT_TRUE(BlockBufferIsLive(buffer.data, owner::kListBuffers, 8));
  // old is only looked up as an address here, not read: growing gave its block back, so the
  // pointer must not be followed any more.
  EXPECT_FALSE(BlockBufferIsLive(old, owner::kListBuffers, 4));
  EXPECT_FALSE(BlockBufferIsLive(buffer.data, owner::kScreens, 8));  // another owner's
  EXPECT_FALSE(BlockBufferIsLive(buffer.data, owner::kListBuffers, 9));  // larger than the block
  // Shrinking to 2 would cut the 4 bytes in use, so the call is refused and the same code stays in
  // buffer.code.
  EXPECT_EQ(BlockBufferGrow(buffer, owner::kListBuffers, 2), rc::kOutOfMemory);  // less than used
  EXPECT_EQ(buffer.code, rc::kOutOfMemory);
  const char* grown = buffer.data;
  EXPECT_EQ(BlockBufferFree(buffer, owner::kListBuffers), 0);
  EXPECT_EQ(buffer.data, nullptr);
  // Freeing clears buffer.data, hence the address saved beforehand. One byte is asked for so that
  // the false comes from the missing block and not from its size.
  EXPECT_FALSE(BlockBufferIsLive(grown, owner::kListBuffers, 1));
}

}  // namespace
