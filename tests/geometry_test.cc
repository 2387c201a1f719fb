// The face polygons, checked against a whole block written out by hand.

#include "generator/geometry.h"

#include <gtest/gtest.h>

#include <string>

#include "test_util.h"

namespace cubegen {
namespace {

using testing::Block;
using testing::LineCount;
using testing::LinesOf;

TEST(GeometryTest, BlockOfCube5) {
  TStrings script;
  AppendGeometry(script);
  // Stops the test on a wrong total, since the offsets below hold only while the blocks have their
  // full length.
  ASSERT_EQ(LineCount(script), kGeometryLines);
  EXPECT_EQ(Block(script, 4 * 75, 75), R"(
# Cube 5 geometry

polygon c5_front
polygon c5_back
polygon c5_left
polygon c5_right
polygon c5_top
polygon c5_bottom

poly_geom_vertex c5_front c5_blf
poly_geom_vertex c5_front c5_brf
poly_geom_vertex c5_front c5_trf
poly_geom_vertex c5_front c5_tlf
poly_geom_vertex c5_back c5_brb
poly_geom_vertex c5_back c5_blb
poly_geom_vertex c5_back c5_tlb
poly_geom_vertex c5_back c5_trb
poly_geom_vertex c5_left c5_blb
poly_geom_vertex c5_left c5_blf
poly_geom_vertex c5_left c5_tlf
poly_geom_vertex c5_left c5_tlb
poly_geom_vertex c5_right c5_brf
poly_geom_vertex c5_right c5_brb
poly_geom_vertex c5_right c5_trb
poly_geom_vertex c5_right c5_trf
poly_geom_vertex c5_top c5_tlf
poly_geom_vertex c5_top c5_trf
poly_geom_vertex c5_top c5_trb
poly_geom_vertex c5_top c5_tlb
poly_geom_vertex c5_bottom c5_blb
poly_geom_vertex c5_bottom c5_brb
poly_geom_vertex c5_bottom c5_brf
poly_geom_vertex c5_bottom c5_blf
poly_tex_vertex c5_front t23
poly_tex_vertex c5_front t33
poly_tex_vertex c5_front t32
poly_tex_vertex c5_front t22
poly_tex_vertex c5_back t0
poly_tex_vertex c5_back t0
poly_tex_vertex c5_back t0
poly_tex_vertex c5_back t0
poly_tex_vertex c5_left t0
poly_tex_vertex c5_left t0
poly_tex_vertex c5_left t0
poly_tex_vertex c5_left t0
poly_tex_vertex c5_right t0
poly_tex_vertex c5_right t0
poly_tex_vertex c5_right t0
poly_tex_vertex c5_right t0
poly_tex_vertex c5_top t0
poly_tex_vertex c5_top t0
poly_tex_vertex c5_top t0
poly_tex_vertex c5_top t0
poly_tex_vertex c5_bottom t0
poly_tex_vertex c5_bottom t0
poly_tex_vertex c5_bottom t0
poly_tex_vertex c5_bottom t0

# Materials

poly_material c5_front front
poly_material c5_back back
poly_material c5_left left
poly_material c5_right right
poly_material c5_top top
poly_material c5_bottom bottom

object c5_cube
object_poly c5_cube c5_front
object_poly c5_cube c5_back
object_poly c5_cube c5_left
object_poly c5_cube c5_right
object_poly c5_cube c5_top
object_poly c5_cube c5_bottom
)");
}

// The texture corner lines (block lines 35..58) of a cube, one face a row.
std::string TextureLines(const TStrings& script, int n) {
  // Held in a local for the whole loop, because the views taken below point into these strings.
  const std::vector<std::string> lines = LinesOf(script);
  std::string out;
  // Zero-based within the block: 24 lines, four corners for each of six faces. They follow 10
  // lines of heading and polygons and 24 of geometry vertices.
  for (int line = 34; line < 58; ++line) {
    const std::string_view text = lines[(n - 1) * 75 + line];
    // Keeps only the last word, the texture corner's name, so "poly_tex_vertex c5_front t23" gives
    // "t23".
    out += text.substr(text.rfind(' ') + 1);
    out += (line - 34) % 4 == 3 ? "\n" : " ";
  }
  return out;
}

// The three cubes cover the extremes. Cube 1 has texture corners on front, right and top, cube 27
// on the opposite three faces, and the core cube 14 has t0 throughout.
TEST(GeometryTest, TextureCornersOfCorner1Core14AndCorner27) {
  TStrings script;
  AppendGeometry(script);
  // Faces: front, back, left, right, top, bottom.
  EXPECT_EQ(
      TextureLines(script, 1),
      "t32 t42 t41 t31\nt0 t0 t0 t0\nt0 t0 t0 t0\nt12 t22 t21 t11\nt34 t44 t43 t33\nt0 t0 t0 t0\n");
  EXPECT_EQ(TextureLines(script, 14),
            "t0 t0 t0 t0\nt0 t0 t0 t0\nt0 t0 t0 t0\nt0 t0 t0 t0\nt0 t0 t0 t0\nt0 t0 t0 t0\n");
  EXPECT_EQ(
      TextureLines(script, 27),
      "t0 t0 t0 t0\nt34 t44 t43 t33\nt14 t24 t23 t13\nt0 t0 t0 t0\nt0 t0 t0 t0\nt14 t24 t23 t13\n");
  EXPECT_EQ(LinesOf(script)[13 * 75 + 61], "poly_material c14_front front");
  EXPECT_EQ(LinesOf(script)[26 * 75 + 1], "# Cube 27 geometry");
  EXPECT_EQ(LinesOf(script)[26 * 75 + 10], "poly_geom_vertex c27_front c27_blf");
  // The last line of cube 27's block must also be the last of the whole geometry, index 26 * 75 +
  // 74 = 2024, with nothing appended after it.
  EXPECT_EQ(LinesOf(script)[kGeometryLines - 1], "object_poly c27_cube c27_bottom");
}

}  // namespace
}  // namespace cubegen
