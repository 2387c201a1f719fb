// The vertex declarations, checked against whole blocks written out by hand.

#include "generator/vertices.h"

#include <gtest/gtest.h>

#include "test_util.h"

namespace cubegen {
namespace {

using testing::Block;
using testing::LineCount;
using testing::LinesOf;

// Generates the vertex declarations once and compares the opening, one whole cube and the last
// lines with hand-written text.
TEST(VerticesTest, OpeningAndBlocksOfCubes5And10) {
  TStrings script;
  AppendVertexDeclarations(script);
  // Fatal on a mismatch, since the indexing from kVertexLines below relies on this count.
  ASSERT_EQ(LineCount(script), kVertexLines);
  EXPECT_EQ(Block(script, 0, 3), "\n%sasami\n\n");
  // Three opening lines, then ten per cube counted from 1, so cube 5 starts at index 3 + 4 * 10 =
  // 43.
  EXPECT_EQ(Block(script, 3 + 4 * 10, 10), R"(vertex c5_blf c5_blf_x c5_blf_y c5_blf_z
vertex c5_brf c5_brf_x c5_brf_y c5_brf_z
vertex c5_trf c5_trf_x c5_trf_y c5_trf_z
vertex c5_tlf c5_tlf_x c5_tlf_y c5_tlf_z

vertex c5_blb c5_blb_x c5_blb_y c5_blb_z
vertex c5_brb c5_brb_x c5_brb_y c5_brb_z
vertex c5_trb c5_trb_x c5_trb_y c5_trb_z
vertex c5_tlb c5_tlb_x c5_tlb_y c5_tlb_z

)");
  EXPECT_EQ(LinesOf(script)[3 + 9 * 10], "vertex c10_blf c10_blf_x c10_blf_y c10_blf_z");
  // The last cube's block also ends in an empty line, which puts its final vertex second to last.
  EXPECT_EQ(LinesOf(script)[kVertexLines - 2], "vertex c27_tlb c27_tlb_x c27_tlb_y c27_tlb_z");
  EXPECT_EQ(LinesOf(script)[kVertexLines - 1], "");
}

}  // namespace
}  // namespace cubegen
