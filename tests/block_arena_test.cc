#include "platform/block_arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/memory.h"

namespace cubegen {
namespace {

class BlockArenaTest : public ::testing::Test {
 protected:
  static constexpr std::size_t kRegion = 1024;
  alignas(BlockArena::kAlignment) char region_[kRegion];
  BlockArena arena_{region_, kRegion};

  std::size_t Offset(const void* block) const {
    return static_cast<std::size_t>(static_cast<const char*>(block) - region_);
  }
};

TEST_F(BlockArenaTest, BlocksAreAlignedDisjointAndInsideTheRegion) {
  std::vector<char*> blocks;
  for (const std::size_t bytes : {0, 1, 64, 65, 100}) {
    auto* block = static_cast<char*>(arena_.Allocate(bytes));
    ASSERT_NE(block, nullptr) << bytes;
    EXPECT_EQ(Offset(block) % BlockArena::kAlignment, 0u);
    EXPECT_TRUE(arena_.Owns(block));
    for (const char* earlier : blocks) EXPECT_NE(block, earlier) << "two live blocks at one place";
    std::memset(block, 'x', bytes);
    blocks.push_back(block);
  }
  // 64 + 64 + 64 + 128 + 128 bytes taken: 576 of 1024 are left.
  EXPECT_EQ(arena_.Allocate(577), nullptr);
  char* last = static_cast<char*>(arena_.Allocate(576));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(Offset(last), 448u);
  EXPECT_EQ(arena_.Allocate(1), nullptr) << "the region is full";

  int outside = 0;
  EXPECT_FALSE(arena_.Owns(&outside));
  EXPECT_FALSE(arena_.Owns(region_ + kRegion));
}

TEST_F(BlockArenaTest, RoomComesBackFromTheLatestBlockOrOnceNoneIsLeft) {
  void* first = arena_.Allocate(256);
  void* second = arena_.Allocate(256);
  void* third = arena_.Allocate(256);

  // A block freed out of order keeps its room: the next block goes after
  // every block that may still live.
  arena_.Free(second);
  void* fourth = arena_.Allocate(128);
  EXPECT_EQ(Offset(fourth), 768u);

  // The latest block's room comes back, and only its own.
  arena_.Free(fourth);
  EXPECT_EQ(arena_.Allocate(256), fourth);
  arena_.Free(fourth);
  arena_.Free(third);  // no longer the latest: its room stays taken
  EXPECT_EQ(Offset(arena_.Allocate(64)), 768u);

  // With every block given back, the region starts over.
  arena_.Free(region_ + 768);
  arena_.Free(first);
  EXPECT_EQ(arena_.Allocate(kRegion), region_);
}

TEST(LargePageRegionTest, StartsOnALargePageAndCanBeWrittenWhereTheSystemGivesOne) {
  constexpr std::size_t kBytes = std::size_t{4} << 20;
  auto* region = static_cast<char*>(ReserveLargePageRegion(kBytes));
  if (region == nullptr) GTEST_SKIP() << "this system reserves no large-page regions";
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(region) % (std::size_t{2} << 20), 0u);
  region[0] = 'a';
  region[kBytes - 1] = 'z';
  EXPECT_EQ(region[0] + region[kBytes - 1], 'a' + 'z');
}

}  // namespace
}  // namespace cubegen
