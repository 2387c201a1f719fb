/*
 * Starts a template set by copying four example files into a folder, and builds the text that
 * tells the user what to run next. The copy goes in stages: look for names already taken, read
 * every example into memory, make the folder, then write. A refusal or failed read therefore comes
 * before the first change on disk, and a failed write is undone file by file.
 */
#include "cli/init_set.h"

#include <array>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "generator/script.h"
#include "platform/folders.h"
#include "platform/open_input_file.h"
#include "platform/path.h"
#include "platform/safe_file.h"

namespace cubegen {

namespace {

// The texts read later are matched to these names by index, so both loops must walk this one
// array.
constexpr std::array<std::string_view, 4> kSetNames = {
    kPlainTemplateNames[kTemplate1], kPlainTemplateNames[kTemplate2],
    kPlainTemplateNames[kTemplate3], kCubeTemplateName};

std::string ReadWhole(const std::string& path) {
  const std::unique_ptr<InputFile> file = OpenInputFile(path);
  std::string bytes;
  char piece[1 << 16];
  while (const std::size_t read = file->Read(piece, sizeof piece)) bytes.append(piece, read);
  return bytes;
}

// `path` as a shell takes it as one word.
std::string Quoted(const std::string& path) {
  // An empty path is not plain: it comes out as a quoted empty word instead of vanishing from the
  // command line.
  bool plain = !path.empty();
  for (const char c : path) {
    const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      std::string_view("/\\._-:+").find(c) != std::string_view::npos;
    plain = plain && safe;
  }
  if (plain) return path;
  // Windows' shells take double quotes; POSIX shells single ones, a single
  // quote inside written as '\''.
  if (PathSeparator() == '\\') return "\"" + path + "\"";
  // For example, it's becomes 'it'\''s'.
  std::string quoted = "'";
  for (const char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

void InitTemplateSet(const std::string& examples, const std::string& folder) {
  std::string taken;
  for (const std::string_view name : kSetNames) {
    // Gathers every clash before raising, so one message can name them all, as in "1.s, 4.s".
    if (NameTaken(JoinPath(folder, name))) taken += (taken.empty() ? "" : ", ") + std::string(name);
  }
  if (!taken.empty()) {
    throw Exception("Not starting a set in " + folder + ": it holds " + taken +
                    " already; nothing was changed");
  }
  // Every example is read before anything is made.
  std::vector<std::string> texts;
  for (const std::string_view name : kSetNames) {
    texts.push_back(ReadWhole(JoinPath(examples, name)));
  }
  MakeFolders(folder);
  std::vector<std::string> made;
  try {
    for (std::size_t i = 0; i < kSetNames.size(); ++i) {
      const std::string path = JoinPath(folder, kSetNames[i]);
      WriteFileAtomically(path, texts[i]);
      // Noted only once its write has returned, so the cleanup removes just the files this call
      // wrote. Folders made above stay.
      made.push_back(path);
    }
  } catch (...) {
    for (const std::string& path : made) RemoveFile(path);
    throw;
  }
}

std::string InitReport(const std::string& examples, const std::string& folder) {
  return "Started a template set in " + folder + ": 1.s to 4.s from " + examples +
         ".\nEdit them, then check them and write the script:\n  cubegen-cli --check -t " +
         Quoted(folder) + "\n  cubegen-cli -t " + Quoted(folder) + " -o script.s\n";
}

}  // namespace cubegen
