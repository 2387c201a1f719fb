// The face-turn handlers, checked against whole procedures written out by hand.

#include "generator/handlers.h"

#include <gtest/gtest.h>

#include <string>

#include "test_util.h"

namespace cubegen {
namespace {

using testing::Block;
using testing::LineCount;

// Fixes the layout that the offsets rely on: 5 heading lines, then for a procedure 4 opening
// lines, 5 for a cube and 2 closing ones.
TEST(HandlersTest, OpeningAndFirstProcedure) {
  TStrings script;
  AppendHandlers(script);
  ASSERT_EQ(LineCount(script), kHandlerLines);
  // The comparison is byte for byte, so the tabs between the assignments and the eight spaces
  // before zcosa must survive any reformatting of this literal.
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

// The rows stand in the order the script writes the procedures, since the row number also gives
// the offset. The turned axis has cosine 0 and sine -1 for CW or 1 for CCW; the other two keep
// sine 0 and cosine 1. Plus and minus faces of an axis share these signs, so CW is not mirrored on
// the minus side.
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
    // All 27 cubes appear in each procedure, whatever its face. The script picks the ones to turn
    // when it runs, through the predicate of that face.
    for (int n = 1; n <= 27; ++n) {
      const std::string c = "c" + std::to_string(n);
      expected += "  if (" + c + "_on_" + rows[p][1] + "face)\n  {\n   " + rows[p][2] + "\n   " +
                  c + "_rotate();\n  }\n";
    }
    expected += " }\n}\n";
    // A procedure takes 4 + 27 * 5 + 2 = 141 lines, so the second starts at 5 + 141 = 146. A
    // mismatch does not end the loop, and the button's name tells which procedure differs.
    EXPECT_EQ(Block(script, 5 + 141 * p, 141), expected) << b;
  }
}

}  // namespace
}  // namespace cubegen
