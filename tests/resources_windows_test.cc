// The resources the build puts into each Windows program (version, icon,
// manifest), read back from the built program files; and the manifest's
// settings in force in a process that carries one: this test program, whose
// manifest is made as the window's.

#include "platform/resources_windows.h"
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "text/utf16.h"

namespace cubegen {
namespace {

struct Program {
  const char* path;
  const char* description;
  bool window;  // carries the window's manifest
};

// One row for each program given resources (tests/CMakeLists.txt).
const Program kPrograms[] = {
#include "windows_resource_programs.inc"
};

std::wstring Wide(const std::string& utf8) {
  const std::u16string utf16 = Utf16FromUtf8(utf8);
  return std::wstring(utf16.begin(), utf16.end());
}

std::string Narrow(const wchar_t* wide) {
  const std::wstring_view view(wide);
  return Utf8FromUtf16(std::u16string(view.begin(), view.end()));
}

// A program file opened for its resources only: nothing of it runs.
class ResourceFile {
 public:
  explicit ResourceFile(const std::string& path)
      : module_(::LoadLibraryExW(Wide(path).c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
  ~ResourceFile() {
    if (module_) ::FreeLibrary(module_);
  }
  ResourceFile(const ResourceFile&) = delete;
  ResourceFile& operator=(const ResourceFile&) = delete;

  HMODULE module() const { return module_; }

  /// The bytes of resource `id` of `type` (an RT_ number); empty when there
  /// is none.
  std::string Bytes(LPCSTR type, int id) const {
    HRSRC found = ::FindResourceA(module_, MAKEINTRESOURCEA(id), type);
    if (!found) return {};
    const void* data = ::LockResource(::LoadResource(module_, found));
    return std::string(static_cast<const char*>(data), ::SizeofResource(module_, found));
  }

 private:
  HMODULE module_;
};

#pragma pack(push, 2)
// An icon group as resources store it: a header, then one entry per image.
struct GroupIconHeader {
  WORD reserved, type, count;
};
struct GroupIconEntry {
  BYTE width, height, colors, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

void PrintTo(const Program& program, std::ostream* out) { *out << program.path; }

class WindowsResourcesTest : public testing::TestWithParam<Program> {};

TEST_P(WindowsResourcesTest, VersionResourceNamesTheProgramAndTheProjectVersion) {
  const Program& program = GetParam();
  const std::wstring path = Wide(program.path);
  DWORD ignored = 0;
  std::vector<char> block(::GetFileVersionInfoSizeW(path.c_str(), &ignored));
  ASSERT_FALSE(block.empty()) << program.path;
  ASSERT_TRUE(
      ::GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(block.size()), block.data()));

  unsigned parts[4] = {};
  std::sscanf(CUBEGEN_PROJECT_VERSION, "%u.%u.%u.%u", &parts[0], &parts[1], &parts[2], &parts[3]);
  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(::VerQueryValueW(block.data(), L"\\", &value, &length));
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwFileVersionMS, parts[0] << 16 | parts[1]);
  EXPECT_EQ(fixed->dwFileVersionLS, parts[2] << 16 | parts[3]);
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

  // The texts are read from the block that the translation names, as the
  // shell reads them: US English in UTF-16.
  ASSERT_TRUE(::VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length));
  ASSERT_EQ(length, 4u);
  const WORD* translation = static_cast<const WORD*>(value);
  EXPECT_EQ(translation[0], 0x409);
  EXPECT_EQ(translation[1], 1200);
  wchar_t prefix[64];
  std::swprintf(prefix, 64, L"\\StringFileInfo\\%04x%04x\\", translation[0], translation[1]);
  const auto text = [&](const wchar_t* name) -> std::string {
    if (!::VerQueryValueW(block.data(), (prefix + std::wstring(name)).c_str(), &value, &length)) {
      return "(none)";
    }
    return Narrow(static_cast<const wchar_t*>(value));
  };
  const std::filesystem::path file(Wide(program.path));
  // The short name the shell shows for a running program.
  const std::string stem = Narrow(file.stem().c_str());
  EXPECT_EQ(text(L"FileDescription"), stem == "cubegen-cli" ? "cubegen command" : stem) << stem;
  EXPECT_EQ(text(L"FileDescription"), program.description);
  EXPECT_EQ(text(L"ProductName"), "cubegen");
  EXPECT_EQ(text(L"FileVersion"), CUBEGEN_PROJECT_VERSION);
  EXPECT_EQ(text(L"ProductVersion"), CUBEGEN_PROJECT_VERSION);
  EXPECT_EQ(text(L"OriginalFilename"), Narrow(file.filename().c_str()));
  EXPECT_EQ(text(L"InternalName"), Narrow(file.stem().c_str()));
  EXPECT_TRUE(text(L"LegalCopyright").ends_with("License: GPL-3.0-or-later"))
      << text(L"LegalCopyright");
  EXPECT_EQ(text(L"CompanyName"), "(none)");
}

TEST_P(WindowsResourcesTest, IconGroupHoldsEverySizeAndLoadsAtSmallAndLarge) {
  const ResourceFile file(GetParam().path);
  ASSERT_TRUE(file.module()) << GetParam().path;
  const std::string group = file.Bytes(RT_GROUP_ICON, CUBEGEN_ICON);
  ASSERT_GE(group.size(), sizeof(GroupIconHeader));
  const auto* header = reinterpret_cast<const GroupIconHeader*>(group.data());
  EXPECT_EQ(header->type, 1);  // icons, not cursors
  ASSERT_EQ(group.size(), sizeof(GroupIconHeader) + header->count * sizeof(GroupIconEntry));
  const auto* entries = reinterpret_cast<const GroupIconEntry*>(header + 1);
  std::set<int> sizes;
  for (int i = 0; i < header->count; ++i) {
    const int width = entries[i].width ? entries[i].width : 256;  // 0 stands for 256
    EXPECT_EQ(entries[i].height, entries[i].width);
    EXPECT_EQ(entries[i].bitCount, 32);  // with an alpha channel
    EXPECT_EQ(file.Bytes(RT_ICON, entries[i].id).size(), entries[i].bytes);
    sizes.insert(width);
  }
  EXPECT_EQ(sizes, (std::set<int>{16, 20, 24, 32, 40, 48, 64, 256}));

  // 32 is stored as a bitmap, 256 as PNG: both must decode, and what they
  // show is the drawing (opaque pixels), not an empty square.
  for (const int size : {32, 256}) {
    SCOPED_TRACE(size);
    HICON icon = static_cast<HICON>(
        ::LoadImageW(file.module(), MAKEINTRESOURCEW(CUBEGEN_ICON), IMAGE_ICON, size, size, 0));
    ASSERT_TRUE(icon);
    ICONINFO info{};
    ASSERT_TRUE(::GetIconInfo(icon, &info));
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = size;
    format.bmiHeader.biHeight = -size;  // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(size * size);
    HDC screen = ::GetDC(nullptr);
    EXPECT_EQ(::GetDIBits(screen, info.hbmColor, 0, size, pixels.data(), &format, DIB_RGB_COLORS),
              size);
    ::ReleaseDC(nullptr, screen);
    size_t opaque = 0;
    for (const DWORD pixel : pixels) opaque += (pixel >> 24) == 0xFF;
    EXPECT_GT(opaque, pixels.size() / 4);
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    ::DestroyIcon(icon);
  }
}

TEST_P(WindowsResourcesTest, ManifestAsksForDpiAwarenessUtf8AndNoMoreRights) {
  const ResourceFile file(GetParam().path);
  ASSERT_TRUE(file.module()) << GetParam().path;
  // Id 1 (CREATEPROCESS_MANIFEST_RESOURCE_ID): the one the loader reads when
  // it starts the program.
  const std::string manifest = file.Bytes(RT_MANIFEST, 1);
  ASSERT_FALSE(manifest.empty());
  for (const char* setting : {
           ">true/pm</dpiAware>",
           ">PerMonitorV2, PerMonitor</dpiAwareness>",
           ">UTF-8</activeCodePage>",
           "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>",
           "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",
       }) {
    EXPECT_NE(manifest.find(setting), std::string::npos) << setting;
  }
  EXPECT_EQ(manifest.find("name=\"Microsoft.Windows.Common-Controls\"") != std::string::npos,
            GetParam().window);
}

INSTANTIATE_TEST_SUITE_P(Programs, WindowsResourcesTest, testing::ValuesIn(kPrograms),
                         [](const testing::TestParamInfo<Program>& info) {
                           std::string name =
                               std::filesystem::path(info.param.path).stem().string();
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// A setting of this process's manifest as the loader holds it (the system
// reads it there when it needs it); "(none)" when there is none.
std::string ManifestSetting(const wchar_t* schema, const wchar_t* name) {
  wchar_t value[128] = L"";
  SIZE_T length = 0;
  if (!::QueryActCtxSettingsW(0, nullptr, schema, name, value, 128, &length)) return "(none)";
  return Narrow(value);
}

// What the loader made of this program's own manifest: the settings reach
// the process. A manifest the loader rejects (a malformed version, an
// unknown element) or a wrong identity of the common controls leaves the
// system's defaults instead.
TEST(WindowsManifestTest, SettingsAreInForceInTheProcess) {
  // Without the manifest, the ANSI code page is the locale's (1252 under
  // this build's Wine).
  EXPECT_EQ(::GetACP(), static_cast<UINT>(CP_UTF8));
  // The DPI awareness is read when the first window is made. Under Wine a
  // process reports itself per-monitor aware with no manifest too, so what
  // the loader holds is what shows the manifest's part.
  EXPECT_EQ(
      ManifestSetting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"),
      "PerMonitorV2, PerMonitor");
  EXPECT_EQ(ManifestSetting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"),
            "true/pm");

  // Version 6 of the common controls is a side-by-side assembly: loaded from
  // the system's store, not from system32 (Wine's reports version 5.81 either
  // way, so its place is what tells).
  HMODULE controls = ::LoadLibraryW(L"comctl32.dll");
  ASSERT_TRUE(controls);
  wchar_t path[MAX_PATH] = L"";
  ASSERT_GT(::GetModuleFileNameW(controls, path, MAX_PATH), 0u);
  ::FreeLibrary(controls);
  std::string place = Narrow(path);
  for (char& c : place) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_NE(place.find("\\winsxs\\amd64_microsoft.windows.common-controls_6595b64144ccf1df_6.0."),
            std::string::npos)
      << place;
}

}  // namespace
}  // namespace cubegen
