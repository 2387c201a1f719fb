// The window tests run inside one QApplication on Qt's offscreen platform
// (unless QT_QPA_PLATFORM names another), so they need no display. Qt's file
// dialog keeps its history in the user's settings: the tests give it a
// settings folder of their own, so they neither read nor change the user's.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <filesystem>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  char home[] = "/tmp/window_tests_home.XXXXXX";
  if (!mkdtemp(home)) return 2;
  qputenv("XDG_CONFIG_HOME", home);
  qputenv("XDG_RUNTIME_DIR", home);
  int result;
  {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();
  }
  std::filesystem::remove_all(home);
  return result;
}
