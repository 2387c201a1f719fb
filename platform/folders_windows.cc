#include <windows.h>

#include <shlobj.h>

#include "platform/folders.h"
#include "platform/path.h"
#include "platform/system_reason.h"
#include "platform/wide_windows.h"

namespace cubegen {

namespace {

// The folder that the environment variable `name` holds, or "".
std::string FolderFromEnvironment(const wchar_t* name) {
  const DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0);
  if (size <= 1) return {};
  std::wstring folder(size, L'\0');
  const DWORD length = ::GetEnvironmentVariableW(name, folder.data(), size);
  if (length == 0 || length >= size) return {};
  folder.resize(length);
  return Narrow(folder);
}

}  // namespace

// The roaming application-data folder the system sets for every account.
std::string UserDataFolder() { return FolderFromEnvironment(L"APPDATA"); }

// The local one, which does not follow the user to other machines.
std::string UserCacheFolder() { return FolderFromEnvironment(L"LOCALAPPDATA"); }

std::string UserDocumentsFolder() {
  wchar_t folder[MAX_PATH];
  if (::SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder) != S_OK) {
    return {};
  }
  return Narrow(folder);
}

bool IsRegularFile(const std::string& path) {
  // A folder or a device in the place of 1.s is no template set.
  const DWORD attributes = ::GetFileAttributesW(SystemPath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

std::string WhyNoFolder(const std::string& path) {
  // A folder named like a device (nul) is the folder its templates are
  // read from, as a name inside it reaches it: its system path is taken
  // from one.
  std::wstring folder = SystemPath(path);
  if (!folder.starts_with(L"\\\\?\\")) {
    const std::wstring inside = SystemPath(JoinPath(path, "x"));
    if (inside.starts_with(L"\\\\?\\")) folder = inside.substr(0, inside.size() - 2);
  }
  const DWORD attributes = ::GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return SystemReason(::GetLastError());
  return attributes & FILE_ATTRIBUTE_DIRECTORY ? std::string() : SystemReason(ERROR_DIRECTORY);
}

bool NameTaken(const std::string& path) {
  return ::GetFileAttributesW(SystemPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

unsigned long MakeFolder(const std::string& path) {
  return ::CreateDirectoryW(SystemPath(path).c_str(), nullptr) ? 0 : ::GetLastError();
}

bool RemoveFile(const std::string& path) { return ::DeleteFileW(SystemPath(path).c_str()) != 0; }

}  // namespace cubegen
