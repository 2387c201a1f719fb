// The generated sections, checked against whole blocks written out by hand.

#include <gtest/gtest.h>

#include "generator/centres.h"
#include "generator/geometry.h"
#include "generator/handlers.h"
#include "generator/vertices.h"
#include "test_util.h"

namespace cubegen {
namespace {

using testing::Block;
using testing::LineCount;
using testing::LinesOf;

// Each test in this group has one generator function fill an empty script, checks the total line
// count, or goes straight to the text, and then compares slices found by arithmetic: lines before
// the blocks, plus (cube - 1) times the block length, plus an offset counted from 0. Here nothing
// comes before the blocks, so 27 cubes of 11 lines give 297. A line added to a block shifts every
// later block, so the counts and multipliers must change together.
TEST(CentresTest, BlocksOfCubes5And27) {
  TStrings script;
  AppendCentres(script);
  // Fatal on purpose: the test stops on a wrong count, before LinesOf is indexed at fixed
  // positions below.
  ASSERT_EQ(LineCount(script), 297);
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
  EXPECT_EQ(LinesOf(script)[8 * 11 + 1], "c9_x is (c9_blb_x+c9_trf_x)/2;");
}

TEST(VerticesTest, OpeningAndBlocksOfCubes5And10) {
  TStrings script;
  AppendVertexDeclarations(script);
  // Three opening lines and 27 blocks of 10: 3 + 270 = 273.
  ASSERT_EQ(LineCount(script), 273);
  EXPECT_EQ(Block(script, 0, 3), "\n%sasami\n\n");
  // Unlike a centres block, this one starts with text, so the raw string does too. The empty lines
  // are the fifth and the tenth.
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
  // Cube 27 starts at 3 + 26 * 10 = 263 and its last vertex is 8 lines on, at 271; the empty line
  // that ends its block is the script's last.
  EXPECT_EQ(LinesOf(script)[271], "vertex c27_tlb c27_tlb_x c27_tlb_y c27_tlb_z");
  EXPECT_EQ(LinesOf(script)[272], "");
}

TEST(GeometryTest, BlockOfCube5) {
  TStrings script;
  AppendGeometry(script);
  ASSERT_EQ(LineCount(script), 2025);
  // The 75 lines, counted from 0: heading 0 to 2, polygons 3 to 8, corners 10 to 33, texture
  // corners 34 to 57, materials 61 to 66, object 68 to 74. The block has no empty line at its end;
  // the next block's first line separates them.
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
  const std::vector<std::string> lines = LinesOf(script);
  std::string out;
  for (int line = 34; line < 58; ++line) {
    const std::string_view text = lines[(n - 1) * 75 + line];
    // Keeps the last word, so "poly_tex_vertex c5_front t23" gives "t23". The polygon name is
    // dropped, and only the order of the lines ties a row to its face.
    out += text.substr(text.rfind(' ') + 1);
    out += (line - 34) % 4 == 3 ? "\n" : " ";
  }
  return out;
}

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
  // The core gets its materials too, although all its texture corners are t0.
  EXPECT_EQ(LinesOf(script)[13 * 75 + 61], "poly_material c14_front front");
  EXPECT_EQ(LinesOf(script)[26 * 75 + 1], "# Cube 27 geometry");
  EXPECT_EQ(LinesOf(script)[26 * 75 + 10], "poly_geom_vertex c27_front c27_blf");
  EXPECT_EQ(LinesOf(script)[2024], "object_poly c27_cube c27_bottom");
}

TEST(HandlersTest, OpeningAndFirstProcedure) {
  TStrings script;
  AppendHandlers(script);
  // Five opening lines and 12 procedures of 141: 5 + 1692 = 1697. A procedure has 4 lines of head,
  // 27 cubes of 5 lines and 2 closing lines.
  ASSERT_EQ(LineCount(script), 1697);
  EXPECT_EQ(Block(script, 0, 5 + 4 + 5), R"(
%sasami
# Button handlers
%eden

proc ButtonXPlusCW_press : ButtonXPlusCW_mouse_1
{
 if (ButtonXPlusCW_mouse_1[2] == 4)
 {
  if (c1_on_xplusface)
  {
   xsina=-1;	xcosa=0;	ysina=0;	ycosa=1;	zsina=0;        zcosa=1;
   c1_rotate();
  }
)");
  // The gaps in the rotation line are tabs, except for eight spaces before zcosa. An editor that
  // converts tabs inside these raw strings would make the comparison fail.
  EXPECT_EQ(Block(script, 5 + 4 + 4 * 5, 5), R"(  if (c5_on_xplusface)
  {
   xsina=-1;	xcosa=0;	ysina=0;	ycosa=1;	zsina=0;        zcosa=1;
   c5_rotate();
  }
)");
  // The procedure closes and the next one follows directly.
  EXPECT_EQ(Block(script, 5 + 139, 3),
            " }\n}\nproc ButtonXPlusCCW_press : ButtonXPlusCCW_mouse_1\n");
}

TEST(HandlersTest, EveryProcedureTurnsEveryCube) {
  TStrings script;
  AppendHandlers(script);
  // Button, face predicate and rotation line, one row a procedure.
  const char* rows[][3] = {
      {"ButtonXPlusCW", "xplus",
       "xsina=-1;\txcosa=0;\tysina=0;\tycosa=1;\tzsina=0;        zcosa=1;"},
      {"ButtonXPlusCCW", "xplus",
       "xsina=1;\txcosa=0;\tysina=0;\tycosa=1;\tzsina=0;        zcosa=1;"},
      {"ButtonYPlusCW", "yplus",
       "xsina=0;\txcosa=1;\tysina=-1;\tycosa=0;\tzsina=0;        zcosa=1;"},
      {"ButtonYPlusCCW", "yplus",
       "xsina=0;\txcosa=1;\tysina=1;\tycosa=0;\tzsina=0;        zcosa=1;"},
      {"ButtonZPlusCW", "zplus",
       "xsina=0;\txcosa=1;\tysina=0;\tycosa=1;\tzsina=-1;        zcosa=0;"},
      {"ButtonZPlusCCW", "zplus",
       "xsina=0;\txcosa=1;\tysina=0;\tycosa=1;\tzsina=1;        zcosa=0;"},
      {"ButtonXMinusCW", "xminus",
       "xsina=-1;\txcosa=0;\tysina=0;\tycosa=1;\tzsina=0;        zcosa=1;"},
      {"ButtonXMinusCCW", "xminus",
       "xsina=1;\txcosa=0;\tysina=0;\tycosa=1;\tzsina=0;        zcosa=1;"},
      {"ButtonYMinusCW", "yminus",
       "xsina=0;\txcosa=1;\tysina=-1;\tycosa=0;\tzsina=0;        zcosa=1;"},
      {"ButtonYMinusCCW", "yminus",
       "xsina=0;\txcosa=1;\tysina=1;\tycosa=0;\tzsina=0;        zcosa=1;"},
      {"ButtonZMinusCW", "zminus",
       "xsina=0;\txcosa=1;\tysina=0;\tycosa=1;\tzsina=-1;        zcosa=0;"},
      {"ButtonZMinusCCW", "zminus",
       "xsina=0;\txcosa=1;\tysina=0;\tycosa=1;\tzsina=1;        zcosa=0;"},
  };
  for (int p = 0; p < 12; ++p) {
    const std::string b = rows[p][0];
    std::string expected =
        "proc " + b + "_press : " + b + "_mouse_1\n{\n if (" + b + "_mouse_1[2] == 4)\n {\n";
    // All 27 cubes appear in each procedure, since which of them lie on the face is decided by the
    // predicate when the script runs.
    for (int n = 1; n <= 27; ++n) {
      const std::string c = "c" + std::to_string(n);
      expected += "  if (" + c + "_on_" + rows[p][1] + "face)\n  {\n   " + rows[p][2] + "\n   " +
                  c + "_rotate();\n  }\n";
    }
    expected += " }\n}\n";
    EXPECT_EQ(Block(script, 5 + 141 * p, 141), expected) << b;
  }
}

}  // namespace
}  // namespace cubegen
