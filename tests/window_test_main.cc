// The window tests run inside one QApplication on Qt's offscreen platform
// (unless QT_QPA_PLATFORM names another), so they need no display. They get
// a settings folder and a temporary folder of their own, so they neither read
// nor change the user's, and a test can tell that the window wrote nothing
// into either.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <filesystem>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  char home[] = "/tmp/window_tests_home.XXXXXX";
  if (!mkdtemp(home)) return 2;
  const std::filesystem::path root = home;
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
