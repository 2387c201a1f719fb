/*
 * Holds the fixed tables and the lookups that the generators share. A texture name takes two
 * steps: face and cube give a sticker number, then sticker and corner give a grid point. The
 * arrays count from 0 while faces, cubes, stickers and corners count from 1, hence the
 * subtractions.
 */
#include "generator/cube_model.h"

namespace cubegen {

// clang-format off
const std::array<std::array<std::int32_t, kCubeCount>, kFaceCount> FaceSticker = {{
    // cubes 1..9 (front layer), 10..18 (middle), 19..27 (back)
    {3, 2, 1, 6, 5, 4, 9, 8, 7,  0, 0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0},  // front
    {0, 0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0,  1, 2, 3, 4, 5, 6, 7, 8, 9},  // back
    {0, 0, 3, 0, 0, 6, 0, 0, 9,  0, 0, 2, 0, 0, 5, 0, 0, 8,  0, 0, 1, 0, 0, 4, 0, 0, 7},  // left
    {1, 0, 0, 4, 0, 0, 7, 0, 0,  2, 0, 0, 5, 0, 0, 8, 0, 0,  3, 0, 0, 6, 0, 0, 9, 0, 0},  // right
    {9, 8, 7, 0, 0, 0, 0, 0, 0,  6, 5, 4, 0, 0, 0, 0, 0, 0,  3, 2, 1, 0, 0, 0, 0, 0, 0},  // top
    {0, 0, 0, 0, 0, 0, 3, 2, 1,  0, 0, 0, 0, 0, 0, 6, 5, 4,  0, 0, 0, 0, 0, 0, 9, 8, 7},  // bottom
}};

// Corners run in the order of FaceCorners, bottom left first, and rows grow downwards: sticker 6
// fills column 3, row 2, so it starts at 33 and ends at 32.
const std::array<std::array<std::int32_t, kFaceCornerCount>, kStickerCount> StickerTexVertex = {{
    {12, 22, 21, 11}, {22, 32, 31, 21}, {32, 42, 41, 31},
    {13, 23, 22, 12}, {23, 33, 32, 22}, {33, 43, 42, 32},
    {14, 24, 23, 13}, {24, 34, 33, 23}, {34, 44, 43, 33},
}};

const std::array<std::array<std::string_view, kFaceCornerCount>, kFaceCount> FaceCorners = {{
    {"blf", "brf", "trf", "tlf"},  // front
    {"brb", "blb", "tlb", "trb"},  // back
    {"blb", "blf", "tlf", "tlb"},  // left
    {"brf", "brb", "trb", "trf"},  // right
    {"tlf", "trf", "trb", "tlb"},  // top
    {"blb", "brb", "brf", "blf"},  // bottom
}};
// clang-format on

std::string_view FaceName(int i) {
  static constexpr std::array<std::string_view, kFaceCount> kNames = {"front", "back", "left",
                                                                      "right", "top",  "bottom"};
  return i >= 1 && i <= kFaceCount ? kNames[i - 1] : std::string_view();
}

// Cube 1, face 1, corner 1: sticker 3, whose first point is 32, gives "t32".
std::string TexVertexName(int n, int i, int k) {
  const std::int32_t sticker = FaceSticker[i - 1][n - 1];
  // Zero must be caught first, as it would index the sticker table at -1.
  const std::int32_t vertex = sticker == 0 ? 0 : StickerTexVertex[sticker - 1][k - 1];
  return "t" + std::to_string(vertex);
}

}  // namespace cubegen
