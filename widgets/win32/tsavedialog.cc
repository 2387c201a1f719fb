#include "widgets/win32/tsavedialog.h"
#include <windows.h>

#include <commdlg.h>

#include "platform/wide_windows.h"

namespace cubegen {

TSaveDialog::TSaveDialog(TForm* owner) : owner_(owner) { owner->InsertComponent(this); }

bool TSaveDialog::Execute() {
  const std::optional<std::string> chosen = runner_ ? runner_(FileName) : AskSystem(FileName);
  if (!chosen || chosen->empty()) return false;
  FileName = *chosen;
  return true;
}

std::optional<std::string> TSaveDialog::AskSystem(const std::string& proposed) const {
  // Room for the longest path the system's file calls take.
  std::wstring path(32768, L'\0');
  const std::wstring last = Wide(proposed);
  last.copy(path.data(), path.size() - 1);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner_->Handle();
  dialog.lpstrFilter = L"All files (*.*)\0*.*\0";
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = static_cast<DWORD>(path.size());
  const std::wstring initial = Wide(InitialDir);
  if (proposed.empty() && !initial.empty()) dialog.lpstrInitialDir = initial.c_str();
  // No question before replacing a file, no extension added (lpstrDefExt
  // stays empty), and the program's current folder left as it was.
  dialog.Flags =
      OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_ENABLESIZING;
  if (!::GetSaveFileNameW(&dialog)) return std::nullopt;
  path.resize(path.find(L'\0'));
  return Narrow(path);
}

}  // namespace cubegen
