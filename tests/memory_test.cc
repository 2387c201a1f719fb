#include "platform/memory.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdint>

namespace cubegen {
namespace {

#if !defined(_WIN32)
TEST(ReleasePagesTest, GivesBackTheWholePagesInsideAndNothingAround) {
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  constexpr std::size_t kPages = 8;
  void* mapped =
      ::mmap(nullptr, kPages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mapped, MAP_FAILED);
  auto* data = static_cast<unsigned char*>(mapped);
  std::fill(data, data + kPages * page, 0xAB);
  // From inside page 1 to inside page 6: pages 2 to 5 are wholly inside.
  ReleasePages(data + page + 1, 5 * page);
  unsigned char resident[kPages] = {};
  ASSERT_EQ(::mincore(mapped, kPages * page, resident), 0);
  for (std::size_t i = 0; i < kPages; ++i) {
    const bool released = i >= 2 && i <= 5;
    EXPECT_EQ((resident[i] & 1) == 0, released) << "page " << i;
  }
  // The bytes around them are kept, up to the first and from the last.
  EXPECT_EQ(data[2 * page - 1], 0xAB);
  EXPECT_EQ(data[6 * page], 0xAB);
  ::munmap(mapped, kPages * page);
}
#endif

}  // namespace
}  // namespace cubegen
