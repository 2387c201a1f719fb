#pragma once
// The cube model: how the 27 small cubes, their faces and corners are
// numbered, and the fixed tables that tie each outer face to its place on
// the texture grid. Everything here is names and positions; the tool
// computes no coordinates.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace cubegen {

inline constexpr int kCubeCount = 27;
inline constexpr int kFaceCount = 6;
inline constexpr int kStickerCount = 9;
inline constexpr int kFaceCornerCount = 4;

/// The eight corner codes in declaration order: front corners from the
/// bottom left counter-clockwise, then the back corners in the same order.
inline constexpr std::array<std::string_view, 8> kCornerCodes = {"blf", "brf", "trf", "tlf",
                                                                 "blb", "brb", "trb", "tlb"};

/// The axes in the order every block takes them.
inline constexpr std::array<std::string_view, 3> kAxes = {"x", "y", "z"};

/// What follows the cube prefix in the name of a corner's coordinate on an
/// axis: "_blf_x" for corner blf and axis x.
inline std::string CornerCoordinateSuffix(std::string_view corner, std::string_view axis) {
  return "_" + std::string(corner) + "_" + std::string(axis);
}

/// FaceSticker[i - 1][n - 1]: the sticker number 1..9 of face i of cube n,
/// or 0 when that face is inner. Stored face by face.
extern const std::array<std::array<std::int32_t, kCubeCount>, kFaceCount> FaceSticker;

/// StickerTexVertex[s - 1][k - 1]: the texture grid point (tens digit the
/// grid column, units digit the grid row) at corner k of sticker s.
extern const std::array<std::array<std::int32_t, kFaceCornerCount>, kStickerCount> StickerTexVertex;

/// FaceCorners[i - 1][k - 1]: the corner code of corner k of face i, from
/// the bottom left of the face seen from outside, counter-clockwise.
extern const std::array<std::array<std::string_view, kFaceCornerCount>, kFaceCount> FaceCorners;

/// The name of face i (1..6): front, back, left, right, top, bottom; empty
/// for any other number.
std::string_view FaceName(int i);

/// "t" and the texture grid point at corner k (1..4) of face i (1..6) of
/// cube n (1..27): "t0" for an inner face. Arguments are not checked.
std::string TexVertexName(int n, int i, int k);

}  // namespace cubegen
