// Where the running program looks for templates on Windows: the user's
// folder in %APPDATA%, the example set from the program's folder.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "frontend/template_folder.h"
#include "platform/path.h"
#include "platform/program_file.h"

namespace cubegen {
namespace {

TEST(TemplateFolderWindowsTest, PlacesOfTheRunningProgram) {
  wchar_t old[32768];
  const DWORD oldLength = ::GetEnvironmentVariableW(L"APPDATA", old, 32768);
  ::SetEnvironmentVariableW(L"APPDATA", L"C:\\Users\\J\u00f6rg\\AppData\\Roaming");
  const TemplatePlaces places = ProgramTemplatePlaces();
  EXPECT_EQ(places.user, "C:\\Users\\J\xc3\xb6rg\\AppData\\Roaming\\cubegen\\templates");
  EXPECT_EQ(places.program, ProgramDirectory());
  // The installation's relative path, its ".." taken off the folder and its
  // parts joined by backslashes.
  ASSERT_STREQ(CUBEGEN_INSTALLED_TEMPLATES, "../share/cubegen/templates");
  EXPECT_EQ(places.installed, ParentFolder(ProgramDirectory()) + "\\share\\cubegen\\templates");

  ::SetEnvironmentVariableW(L"APPDATA", nullptr);
  EXPECT_EQ(ProgramTemplatePlaces().user, "");
  ::SetEnvironmentVariableW(L"APPDATA", oldLength ? old : nullptr);
}

}  // namespace
}  // namespace cubegen
