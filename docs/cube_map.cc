// cubegen-map: draws the cube map, the unfolded net of the puzzle's six
// faces with the cube and sticker number of every square and the texture
// grid point names, straight from the cube model's tables, so the picture
// template authors read cannot drift from what the generator writes.
//
//   cubegen-map [FILE]   writes the SVG to FILE, or to standard output

#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "generator/cube_model.h"

namespace cubegen {
namespace {

constexpr int kMargin = 24;
constexpr int kCell = 72;  // one sticker square
constexpr int kFace = 3 * kCell;
constexpr int kGapX = 36;  // room for the grid names on both sides of an edge
constexpr int kGapY = 44;  // room for a face's title above it
constexpr int kWidth = 2 * kMargin + 4 * kFace + 3 * kGapX;
constexpr int kHeight = 2 * kMargin + 3 * kFace + 3 * kGapY;

// Where each face sits in the net, as (column, row) of a 4 x 3 layout: the
// four side faces in a row, the top above the front, the bottom below it.
// Each face view then meets its neighbours along the edges they share.
struct FacePlace {
  int column;
  int row;
  const char* tint;
};
constexpr std::array<FacePlace, kFaceCount> kPlaces = {{
    {1, 1, "#d4f0dc"},  // front
    {3, 1, "#d6e4f7"},  // back
    {0, 1, "#fde3c8"},  // left
    {2, 1, "#f6d2d2"},  // right
    {1, 0, "#ffffff"},  // top
    {1, 2, "#fff3c2"},  // bottom
}};

int FaceLeft(int i) { return kMargin + kPlaces[i - 1].column * (kFace + kGapX); }
int FaceTop(int i) { return kMargin + kGapY + kPlaces[i - 1].row * (kFace + kGapY); }

// The cube that carries sticker s on face i, or 0 when the table has none.
int CubeAt(int i, int s) {
  for (int n = 1; n <= kCubeCount; ++n) {
    if (FaceSticker[i - 1][n - 1] == s) return n;
  }
  return 0;
}

std::string Text(int x, int y, const std::string& cls, const std::string& text) {
  return "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" class=\"" + cls +
         "\">" + text + "</text>\n";
}

std::string DrawFace(int i) {
  const int left = FaceLeft(i);
  const int top = FaceTop(i);
  std::string out = "<g id=\"" + std::string(FaceName(i)) + "\">\n";

  std::string corners;
  for (std::string_view code : FaceCorners[i - 1]) corners += " " + std::string(code);
  out += Text(left, top - 10, "face",
              std::to_string(i) + " " + std::string(FaceName(i)) +
                  "<tspan class=\"corners\" dx=\"8\">" + "corners" + corners + "</tspan>");

  // Corner k of sticker s lies, in the face view, at the bottom left,
  // bottom right, top right and top left of its square for k = 1..4.
  constexpr std::array<std::pair<int, int>, kFaceCornerCount> kCornerOffset = {
      {{0, 1}, {1, 1}, {1, 0}, {0, 0}}};
  std::map<std::pair<int, int>, std::set<std::string>> gridNames;
  for (int s = 1; s <= kStickerCount; ++s) {
    const int column = (s - 1) % 3;
    const int row = (s - 1) / 3;
    const int x = left + column * kCell;
    const int y = top + row * kCell;
    out += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
           std::to_string(kCell) + "\" height=\"" + std::to_string(kCell) + "\" fill=\"" +
           kPlaces[i - 1].tint + "\" class=\"square\"/>\n";
    const int cube = CubeAt(i, s);
    out += Text(x + kCell / 2, y + kCell / 2 + 6, "cube", cube == 0 ? "?" : std::to_string(cube));
    out += Text(x + kCell / 2, y + kCell / 2 + 22, "sticker", "sticker " + std::to_string(s));
    for (int k = 1; k <= kFaceCornerCount; ++k) {
      const auto [dx, dy] = kCornerOffset[k - 1];
      gridNames[{column + dx, row + dy}].insert("t" +
                                                std::to_string(StickerTexVertex[s - 1][k - 1]));
    }
  }
  // One label per grid point; names that disagree about a point all show.
  for (const auto& [point, names] : gridNames) {
    std::string label;
    for (const std::string& name : names) label += (label.empty() ? "" : "/") + name;
    const int x = left + point.first * kCell;
    const int y = top + point.second * kCell;
    // A chip centred on the point keeps the name readable over the lines.
    const int width = 8 + 6 * static_cast<int>(label.size());
    out += "<rect x=\"" + std::to_string(x - width / 2) + "\" y=\"" + std::to_string(y - 7) +
           "\" width=\"" + std::to_string(width) + "\" height=\"14\" rx=\"4\" class=\"chip\"/>\n";
    out += Text(x, y + 4, "grid", label);
  }
  out += "</g>\n";
  return out;
}

std::string CubeMapSvg() {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      std::to_string(kWidth) + "\" height=\"" + std::to_string(kHeight) + "\" viewBox=\"0 0 " +
      std::to_string(kWidth) + " " + std::to_string(kHeight) +
      "\">\n"
      "<style>\n"
      "text { font-family: DejaVu Sans, Verdana, sans-serif; fill: #222; }\n"
      ".title { font-size: 22px; font-weight: bold; }\n"
      ".note { font-size: 12.5px; }\n"
      ".face { font-size: 14px; font-weight: bold; }\n"
      ".corners { font-size: 11px; font-weight: normal; fill: #555; }\n"
      ".cube { font-size: 24px; font-weight: bold; text-anchor: middle; }\n"
      ".sticker { font-size: 10px; text-anchor: middle; fill: #555; }\n"
      ".grid { font-size: 10px; text-anchor: middle; fill: #1a4f9c; }\n"
      ".square { stroke: #444; stroke-width: 1.5px; }\n"
      ".chip { fill: #fff; stroke: #1a4f9c; stroke-width: 1px; }\n"
      "</style>\n"
      "<rect width=\"100%\" height=\"100%\" fill=\"#fafafa\"/>\n";

  out += Text(kMargin, kMargin + 24, "title", "The cube map");
  out += Text(kMargin, kMargin + 48, "note", "cube numbers, sticker numbers");
  out += Text(kMargin, kMargin + 66, "note", "and texture grid points");

  const int noteLeft = kMargin + 2 * (kFace + kGapX);
  const char* notes[] = {
      "Each face of the puzzle as seen from outside: the four side",
      "faces upright, the top face from above with its back edge up,",
      "the bottom face from below with its front edge up.",
      "",
      "In each square: the number of the small cube there (large)",
      "and the sticker number of that face of it (1 to 9, row by row).",
      "At the grid points (in blue): the texture vertex names t11 to t44;",
      "every corner of an inner face takes t0.",
      "",
      "After each face's name: the corner codes of its four corners,",
      "k = 1 to 4, in every square of that face: bottom left,",
      "bottom right, top right, top left.",
  };
  int y = kMargin + 20;
  for (const char* line : notes) {
    if (*line != '\0') out += Text(noteLeft, y, "note", line);
    y += 18;
  }

  for (int i = 1; i <= kFaceCount; ++i) out += DrawFace(i);
  out += "</svg>\n";
  return out;
}

}  // namespace
}  // namespace cubegen

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: cubegen-map [FILE]\n";
    return 2;
  }
  const std::string svg = cubegen::CubeMapSvg();
  if (argc == 1) {
    std::cout << svg;
    return std::cout.flush() ? 0 : 2;
  }
  std::ofstream file(argv[1], std::ios::binary);
  file << svg;
  file.close();
  if (!file) {
    std::cerr << "cubegen-map: cannot write " << argv[1] << "\n";
    return 2;
  }
  return 0;
}
