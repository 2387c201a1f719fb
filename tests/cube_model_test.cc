#include "generator/cube_model.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace cubegen {
namespace {

TEST(CubeModelTest, FaceNames) {
  const char* names[] = {"front", "back", "left", "right", "top", "bottom"};
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(FaceName(i), names[i - 1]);
  EXPECT_EQ(FaceName(0), "");
  EXPECT_EQ(FaceName(7), "");
}

// The sticker number worked out from a cube's placement and the face views,
// independently of the stored table: each face view maps the cube's layer,
// row and column (1..3 each) to a sticker row and column.
int StickerFromPlacement(int n, int face) {
  const int layer = (n - 1) / 9 + 1;    // 1 front .. 3 back
  const int row = (n - 1) / 3 % 3 + 1;  // 1 top .. 3 bottom
  const int column = (n - 1) % 3 + 1;   // 1 right .. 3 left
  int stickerRow = 0;
  int stickerColumn = 0;
  bool onFace = false;
  switch (face) {
    case 1:
      onFace = layer == 1;
      stickerRow = row;
      stickerColumn = 4 - column;
      break;
    case 2:
      onFace = layer == 3;
      stickerRow = row;
      stickerColumn = column;
      break;
    case 3:
      onFace = column == 3;
      stickerRow = row;
      stickerColumn = 4 - layer;
      break;
    case 4:
      onFace = column == 1;
      stickerRow = row;
      stickerColumn = layer;
      break;
    case 5:
      onFace = row == 1;
      stickerRow = 4 - layer;
      stickerColumn = 4 - column;
      break;
    case 6:
      onFace = row == 3;
      stickerRow = layer;
      stickerColumn = 4 - column;
      break;
  }
  return onFace ? 3 * (stickerRow - 1) + stickerColumn : 0;
}

TEST(CubeModelTest, FaceStickerMatchesPlacement) {
  for (int i = 1; i <= 6; ++i) {
    for (int n = 1; n <= 27; ++n) {
      EXPECT_EQ(FaceSticker[i - 1][n - 1], StickerFromPlacement(n, i))
          << "face " << i << " cube " << n;
    }
  }
}

TEST(CubeModelTest, StickerTexVertexFollowsTheGridRule) {
  for (int s = 1; s <= 9; ++s) {
    const int r = (s - 1) / 3 + 1;
    const int c = (s - 1) % 3 + 1;
    const int expected[] = {10 * c + r + 1, 10 * (c + 1) + r + 1, 10 * (c + 1) + r, 10 * c + r};
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(StickerTexVertex[s - 1][k - 1], expected[k - 1]);
  }
}

TEST(CubeModelTest, FaceCornersCarryTheirFaceLetter) {
  // Position of the face's letter in a corner code, and the letter.
  const std::pair<int, char> letter[] = {{2, 'f'}, {2, 'b'}, {1, 'l'},
                                         {1, 'r'}, {0, 't'}, {0, 'b'}};
  for (int i = 1; i <= 6; ++i) {
    for (int k = 1; k <= 4; ++k) {
      const std::string_view code = FaceCorners[i - 1][k - 1];
      EXPECT_EQ(code[letter[i - 1].first], letter[i - 1].second) << FaceName(i) << " " << code;
    }
  }
  EXPECT_EQ(FaceCorners[1][0], "brb");  // back begins at the bottom left of its face view
}

TEST(CubeModelTest, TexVertexNames) {
  EXPECT_EQ(TexVertexName(1, 1, 1), "t32");
  EXPECT_EQ(TexVertexName(5, 1, 1), "t23");
  EXPECT_EQ(TexVertexName(5, 1, 2), "t33");
  EXPECT_EQ(TexVertexName(5, 1, 3), "t32");
  EXPECT_EQ(TexVertexName(5, 1, 4), "t22");
  EXPECT_EQ(TexVertexName(19, 2, 1), "t12");
  EXPECT_EQ(TexVertexName(25, 6, 2), "t44");
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(TexVertexName(1, 2, k), "t0");
  for (int i = 1; i <= 6; ++i) {
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(TexVertexName(14, i, k), "t0");
  }
}

TEST(CubeModelTest, EveryFaceUsesTheWholeGrid) {
  int inner = 0;
  for (int i = 1; i <= 6; ++i) {
    std::map<std::string, int> uses;
    for (int n = 1; n <= 27; ++n) {
      for (int k = 1; k <= 4; ++k) {
        const std::string name = TexVertexName(n, i, k);
        if (name == "t0") {
          ++inner;
        } else {
          ++uses[name];
        }
      }
    }
    ASSERT_EQ(uses.size(), 16u) << FaceName(i);
    for (const auto& [name, count] : uses) {
      const bool edgeColumn = name[1] == '1' || name[1] == '4';
      const bool edgeRow = name[2] == '1' || name[2] == '4';
      const int expected = edgeColumn && edgeRow ? 1 : edgeColumn || edgeRow ? 2 : 4;
      EXPECT_EQ(count, expected) << FaceName(i) << " " << name;
    }
  }
  EXPECT_EQ(inner, 432);
}

TEST(CubeModelTest, CubesMeetingAtACornerShareItsGridPoint) {
  // On the front face, blf of cube 1 and trf of cube 5 are the same point.
  EXPECT_EQ(TexVertexName(1, 1, 1), TexVertexName(5, 1, 3));
}

}  // namespace
}  // namespace cubegen
