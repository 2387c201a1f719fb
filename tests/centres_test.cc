// The centres and face predicates, checked against whole blocks written out by hand.

#include "generator/centres.h"

#include <gtest/gtest.h>

#include "test_util.h"

namespace cubegen {
namespace {

using testing::Block;
using testing::LineCount;
using testing::LinesOf;

TEST(CentresTest, BlocksOfCubes5And27) {
  TStrings script;
  AppendCentres(script);
  // A wrong count ends the test here, because the checks below find their lines by position alone.
  ASSERT_EQ(LineCount(script), kCentreLines);
  // Cube n starts at index (n - 1) * 11, so cube 5 at 44. Its 11 lines are an empty one, nine
  // clauses and another empty one.
  EXPECT_EQ(Block(script, 4 * 11, 11), R"(
c5_x is (c5_blb_x+c5_trf_x)/2;
c5_y is (c5_blb_y+c5_trf_y)/2;
c5_z is (c5_blb_z+c5_trf_z)/2;
c5_on_xplusface is (c5_x>0);
c5_on_xminusface is (c5_x<0);
c5_on_yplusface is (c5_y>0);
c5_on_yminusface is (c5_y<0);
c5_on_zplusface is (c5_z>0);
c5_on_zminusface is (c5_z<0);

)");
  EXPECT_EQ(Block(script, 26 * 11, 11), R"(
c27_x is (c27_blb_x+c27_trf_x)/2;
c27_y is (c27_blb_y+c27_trf_y)/2;
c27_z is (c27_blb_z+c27_trf_z)/2;
c27_on_xplusface is (c27_x>0);
c27_on_xminusface is (c27_x<0);
c27_on_yplusface is (c27_y>0);
c27_on_yminusface is (c27_y<0);
c27_on_zplusface is (c27_z>0);
c27_on_zminusface is (c27_z<0);

)");
  // Index 88 is the empty line that opens cube 9's block, so the + 1 lands on its first clause.
  EXPECT_EQ(LinesOf(script)[8 * 11 + 1], "c9_x is (c9_blb_x+c9_trf_x)/2;");
}

}  // namespace
}  // namespace cubegen
