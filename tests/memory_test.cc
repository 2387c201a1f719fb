#include "platform/memory.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace cubegen {
namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

// The kernel's setting for transparent large pages, e.g. "always [madvise]
// never"; empty where there is none.
std::string LargePageSetting() {
  std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string setting;
  std::getline(in, setting);
  return setting;
}

// The kB of large pages backing the mapping that holds `address`, from
// /proc/self/smaps; -1 when no mapping holds it.
long LargePageKilobytesAt(const void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    std::uintptr_t from = 0, to = 0;
    char dash = 0;
    std::istringstream range(line);
    if (range >> std::hex >> from >> dash >> to && dash == '-') {
      inside = at >= from && at < to;
    } else if (inside && line.rfind("AnonHugePages:", 0) == 0) {
      return std::stol(line.substr(line.find_first_of("0123456789")));
    }
  }
  return -1;
}

TEST(LargePageRegionTest, StartsOnALargePageThatTheKernelBacksWithOne) {
  constexpr std::size_t kBytes = 2 * kLargePage;
  auto* region = static_cast<char*>(ReserveLargePageRegion(kBytes));
  if (region == nullptr) GTEST_SKIP() << "this system reserves no large-page regions";
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(region) % kLargePage, 0u);
  // Both ends are usable (a region short of kBytes would fault here), and
  // the first touch is what makes the kernel back the page.
  region[0] = 'a';
  region[kBytes - 1] = 'z';
  const std::string setting = LargePageSetting();
  if (setting.find("[never]") != std::string::npos || setting.empty()) {
    GTEST_SKIP() << "the kernel grants no transparent large pages here (" << setting << ")";
  }
  // Touched, the region's first large page is one page, not 512 small ones.
  EXPECT_GE(LargePageKilobytesAt(region), static_cast<long>(kLargePage >> 10));
}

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
