// The window tests run inside one QApplication on Qt's offscreen platform
// (unless QT_QPA_PLATFORM names another), so they need no display. It has two
// screens: "large", 1280x1024, where the window has room to open as
// designed, and to its right "small", 1280x800 pixels at twice the scale,
// too small for the window. The tests get a settings folder and a temporary
// folder of their own, so they neither read nor change the user's, and a test
// can tell that the window wrote nothing into either.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
  char home[] = "/tmp/window_tests_home.XXXXXX";
  if (!mkdtemp(home)) return 2;
  const std::filesystem::path root = home;
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty() || platform == "offscreen") {
    // A logical DPI of twice the base one makes Qt scale that screen by 2.
    const std::filesystem::path screens = root / "screens.json";
    std::ofstream(screens) << R"({"screens": [
      {"name": "large", "x": 0, "y": 0, "width": 1280, "height": 1024,
       "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
      {"name": "small", "x": 1280, "y": 0, "width": 1280, "height": 800,
       "logicalDpi": 192, "logicalBaseDpi": 96, "dpr": 1}]})";
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QByteArray(screens.c_str()));
  }
  for (const char* folder : {"config", "runtime", "tmp"}) {
    std::filesystem::create_directory(root / folder);
  }
  std::filesystem::permissions(root / "runtime", std::filesystem::perms::owner_all);
  qputenv("XDG_CONFIG_HOME", (root / "config").c_str());
  qputenv("XDG_RUNTIME_DIR", (root / "runtime").c_str());
  qputenv("TMPDIR", (root / "tmp").c_str());
  int result;
  {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();
  }
  std::filesystem::remove_all(home);
  return result;
}
