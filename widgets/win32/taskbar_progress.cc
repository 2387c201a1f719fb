#include "widgets/win32/taskbar_progress.h"

#include <objbase.h>
#include <shobjidl.h>

namespace cubegen {

TaskbarProgress::~TaskbarProgress() {
  Done();
  if (list_) list_->Release();
}

void TaskbarProgress::Busy(HWND window) {
  if (window_ == window) return;
  if (!tried_) {
    tried_ = true;
    // COM stays up on this thread for the list's life; a thread that has it
    // up already in the same model is told so, which is no failure.
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (SUCCEEDED(com) || com == RPC_E_CHANGED_MODE) {
      if (SUCCEEDED(::CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER,
                                       IID_ITaskbarList3, reinterpret_cast<void**>(&list_)))) {
        if (FAILED(list_->HrInit())) {
          list_->Release();
          list_ = nullptr;
        }
      }
    }
  }
  if (!list_) return;
  Done();
  if (SUCCEEDED(list_->SetProgressState(window, TBPF_INDETERMINATE))) window_ = window;
}

void TaskbarProgress::Done() {
  if (!window_) return;
  list_->SetProgressState(window_, TBPF_NOPROGRESS);
  window_ = nullptr;
}

}  // namespace cubegen
