// TMemo on Win32: what screen readers are told of the memos, Ctrl+Z after
// Go, any bytes kept, the clipboard's bytes, what handlers see of what was
// typed, Memo1's scroll bars, and a long Go that paints and answers while
// input waits.

#include <oleacc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

#include "platform/wide_windows.h"
#include "win32_window_test.h"

namespace cubegen::testing {
namespace {

using namespace std::string_literals;

// What a screen reader asks of a control: the name and role the system's
// accessible object of its window reports.
struct Accessible {
  std::wstring name;
  long role = 0;
};

Accessible AccessibleOf(HWND control) {
  Accessible found;
  IAccessible* object = nullptr;
  if (FAILED(::AccessibleObjectFromWindow(control, OBJID_CLIENT, __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object)))) {
    ADD_FAILURE() << "no accessible object";
    return found;
  }
  VARIANT self;
  ::VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  if (object->get_accName(self, &name) == S_OK && name) {
    found.name.assign(name, ::SysStringLen(name));
    ::SysFreeString(name);
  }
  VARIANT role;
  ::VariantInit(&role);
  if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4) found.role = role.lVal;
  object->Release();
  return found;
}

// Whether the system's store of accessible properties takes them (Wine's
// answers setting and clearing them with E_NOTIMPL).
bool SystemTakesAccessibleProperties(HWND window) {
  IAccPropServices* properties = nullptr;
  if (FAILED(::CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&properties)))) {
    return false;
  }
  const MSAAPROPID name = PROPID_ACC_NAME;
  const bool takes =
      properties->ClearHwndProps(window, OBJID_CLIENT, CHILDID_SELF, &name, 1) != E_NOTIMPL;
  properties->Release();
  return takes;
}

TEST_F(Win32WindowTest, ScreenReadersReadTheMemosNames) {
  if (!SystemTakesAccessibleProperties(form_->Handle())) {
    GTEST_SKIP() << "this system keeps no accessible properties";
  }
  const struct {
    TMemo* memo;
    const wchar_t* name;
  } memos[] = {{form_->Memo1, L"Script"}, {form_->Memo2, L"Template being read"}};
  for (const auto& [memo, name] : memos) {
    const Accessible seen = AccessibleOf(memo->Handle());
    EXPECT_EQ(seen.name, name);
    EXPECT_EQ(seen.role, ROLE_SYSTEM_TEXT) << Narrow(name);
  }
}

// A stand-in for the system's store of accessible properties, registered in
// this process for the store's class: it keeps what each window's accessible
// object is to report, as the store does, and fails the test on any call a
// memo should not make.
class PropertyRecorder final : public IAccPropServices, public IClassFactory {
 public:
  struct Told {
    std::wstring name;
    std::wstring description;
    long role = 0;
    std::vector<std::string> cleared;
  };
  std::map<HWND, Told> told;

  HRESULT WINAPI QueryInterface(REFIID id, void** object) override {
    if (id == __uuidof(IUnknown) || id == IID_IAccPropServices) {
      *object = static_cast<IAccPropServices*>(this);
    } else if (id == __uuidof(IClassFactory)) {
      *object = static_cast<IClassFactory*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    return S_OK;
  }
  // It lives as long as the test.
  ULONG WINAPI AddRef() override { return 2; }
  ULONG WINAPI Release() override { return 1; }

  HRESULT WINAPI CreateInstance(IUnknown* outer, REFIID id, void** object) override {
    return outer ? CLASS_E_NOAGGREGATION : QueryInterface(id, object);
  }
  HRESULT WINAPI LockServer(BOOL) override { return S_OK; }

  HRESULT WINAPI SetHwndProp(HWND window, DWORD object, DWORD child, MSAAPROPID property,
                             VARIANT value) override {
    if (!OfTheWindowItself(object, child) || property != PROPID_ACC_ROLE || value.vt != VT_I4) {
      ADD_FAILURE() << "a property other than the role, or not a number";
      return E_INVALIDARG;
    }
    told[window].role = value.lVal;
    return S_OK;
  }
  HRESULT WINAPI SetHwndPropStr(HWND window, DWORD object, DWORD child, MSAAPROPID property,
                                LPCWSTR text) override {
    if (!OfTheWindowItself(object, child) ||
        (property != PROPID_ACC_NAME && property != PROPID_ACC_DESCRIPTION)) {
      ADD_FAILURE() << "a text other than the name or the description";
      return E_INVALIDARG;
    }
    (property == PROPID_ACC_NAME ? told[window].name : told[window].description) = text;
    return S_OK;
  }
  HRESULT WINAPI ClearHwndProps(HWND window, DWORD object, DWORD child,
                                const MSAAPROPID* properties, int count) override {
    if (!OfTheWindowItself(object, child)) return E_INVALIDARG;
    for (int i = 0; i < count; ++i) {
      told[window].cleared.push_back(properties[i] == PROPID_ACC_NAME          ? "name"
                                     : properties[i] == PROPID_ACC_ROLE        ? "role"
                                     : properties[i] == PROPID_ACC_DESCRIPTION ? "description"
                                                                               : "other");
    }
    return S_OK;
  }

  HRESULT WINAPI SetPropValue(const BYTE*, DWORD, MSAAPROPID, VARIANT) override { return Unused(); }
  HRESULT WINAPI SetPropServer(const BYTE*, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                               AnnoScope) override {
    return Unused();
  }
  HRESULT WINAPI ClearProps(const BYTE*, DWORD, const MSAAPROPID*, int) override {
    return Unused();
  }
  HRESULT WINAPI SetHwndPropServer(HWND, DWORD, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                   AnnoScope) override {
    return Unused();
  }
  HRESULT WINAPI ComposeHwndIdentityString(HWND, DWORD, DWORD, BYTE**, DWORD*) override {
    return Unused();
  }
  HRESULT WINAPI DecomposeHwndIdentityString(const BYTE*, DWORD, HWND*, DWORD*, DWORD*) override {
    return Unused();
  }
  HRESULT WINAPI SetHmenuProp(HMENU, DWORD, MSAAPROPID, VARIANT) override { return Unused(); }
  HRESULT WINAPI SetHmenuPropStr(HMENU, DWORD, MSAAPROPID, LPCWSTR) override { return Unused(); }
  HRESULT WINAPI SetHmenuPropServer(HMENU, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                    AnnoScope) override {
    return Unused();
  }
  HRESULT WINAPI ClearHmenuProps(HMENU, DWORD, const MSAAPROPID*, int) override { return Unused(); }
  HRESULT WINAPI ComposeHmenuIdentityString(HMENU, DWORD, BYTE**, DWORD*) override {
    return Unused();
  }
  HRESULT WINAPI DecomposeHmenuIdentityString(const BYTE*, DWORD, HMENU*, DWORD*) override {
    return Unused();
  }

 private:
  static bool OfTheWindowItself(DWORD object, DWORD child) {
    const bool itself = static_cast<LONG>(object) == OBJID_CLIENT && child == CHILDID_SELF;
    if (!itself) ADD_FAILURE() << "a property of a part of the window";
    return itself;
  }
  static HRESULT Unused() {
    ADD_FAILURE() << "a call the memos do not make";
    return E_NOTIMPL;
  }
};

class Win32AccessibleNameTest : public Win32WindowTest {
 protected:
  void SetUp() override {
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ASSERT_EQ(::CoRegisterClassObject(CLSID_AccPropServices, static_cast<IClassFactory*>(&store_),
                                      CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie_),
              S_OK);
    Win32WindowTest::SetUp();
  }
  void TearDown() override {
    Win32WindowTest::TearDown();
    ::CoRevokeClassObject(cookie_);
    ::CoUninitialize();
  }

  PropertyRecorder store_;
  DWORD cookie_ = 0;
};

TEST_F(Win32AccessibleNameTest, MemosAreNamedAsEditableTextAndForgottenWithTheirWindows) {
  const HWND memo1 = form_->Memo1->Handle();
  const HWND memo2 = form_->Memo2->Handle();
  ASSERT_EQ(store_.told.size(), 2u);
  EXPECT_EQ(store_.told[memo1].name, L"Script");
  EXPECT_EQ(store_.told[memo2].name, L"Template being read");
  for (const HWND memo : {memo1, memo2}) {
    EXPECT_EQ(store_.told[memo].role, ROLE_SYSTEM_TEXT);
    EXPECT_TRUE(store_.told[memo].cleared.empty());
  }
  // Memo2 names the folder and, after Go, the template it last read.
  EXPECT_EQ(store_.told[memo2].description, Wide("Templates: " + dir_ + "\nLast read: none yet"));
  Click(form_->Go);
  EXPECT_EQ(store_.told[memo2].description,
            Wide("Templates: " + dir_ + "\nLast read: " + Path("4.s")));
  form_.reset();
  for (const HWND memo : {memo1, memo2}) {
    EXPECT_EQ(store_.told[memo].cleared, (std::vector<std::string>{"name", "role", "description"}));
  }
}

// Ctrl+Z right after Go gives back what Memo1 held before it, whole and in
// one step, also when the run failed.
TEST_F(Win32MemoTest, CtrlZRightAfterGoBringsBackTheTextBeforeIt) {
  TMemo* memo = form_->Memo1;
  Send(memo, SCI_DOCUMENTEND);
  for (wchar_t c : std::wstring(L"typed")) Key(memo->Handle(), c, c);
  Key(memo->Handle(), VK_RETURN, L'\r');
  const std::string typed = memo->Text();
  Click(form_->Go);
  const std::string script = memo->Text();
  ASSERT_NE(script, typed);
  CtrlKey(memo->Handle(), 'Z');
  EXPECT_EQ(memo->Text(), typed);
  CtrlKey(memo->Handle(), 'Z');  // what was typed before Go is no longer undone
  EXPECT_EQ(memo->Text(), typed);

  Click(form_->Go);
  ASSERT_EQ(memo->Text(), script);
  ::DeleteFileW(Wide(Path("1.s")).c_str());
  Click(form_->Go);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(memo->Text(), "");
  CtrlKey(memo->Handle(), 'Z');
  EXPECT_EQ(memo->Text(), script);
}

TEST_F(Win32MemoTest, AnyBytesComeBackAndAStrayLeadByteIsDeletedAlone) {
  std::string every;
  for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
  const std::string samples[] = {every, "a\0b\r\rc\n\r\n"s, "\xE2\x82", "\xF0\x9F\x98\x80\xC0\xAF"};
  for (const std::string& bytes : samples) {
    form_->Memo1->SetText(bytes);
    EXPECT_EQ(form_->Memo1->Text(), bytes);
  }
  form_->Memo1->SetText(
      "\xE2"
      "abc");
  Send(form_->Memo1, SCI_GOTOPOS, 0);
  Key(form_->Memo1->Handle(), VK_DELETE);
  EXPECT_EQ(form_->Memo1->Text(), "abc");
}

TEST_F(Win32MemoTest, TheClipboardCarriesTheBytesAndTakesOtherProgramsText) {
  const std::string bytes = "x\0\xFF\xE2\x82 \xC3\xA9\r\ny\rz"s;
  TMemo* from = form_->Memo1;
  TMemo* to = form_->Memo2;
  from->SetText(bytes);
  Send(from, SCI_SELECTALL);
  Send(from, WM_COPY);
  Send(to, SCI_SELECTALL);
  Send(to, WM_PASTE);
  EXPECT_EQ(to->Text(), bytes);

  // Cut, and the paste goes where the caret is.
  Send(from, SCI_SETSEL, 1, 3);
  Send(from, WM_CUT);
  EXPECT_EQ(from->Text(), "x" + bytes.substr(3));
  to->SetText("[]");
  Send(to, SCI_GOTOPOS, 1);
  Send(to, WM_PASTE);
  EXPECT_EQ(to->Text(), "[\0\xFF]"s);

  // Text another program put there arrives as UTF-8.
  const std::wstring other = L"caf\u00e9 \U0001F600";
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, (other.size() + 1) * sizeof(wchar_t));
  std::memcpy(::GlobalLock(block), other.c_str(), (other.size() + 1) * sizeof(wchar_t));
  ::GlobalUnlock(block);
  ::SetClipboardData(CF_UNICODETEXT, block);
  ::CloseClipboard();
  to->SetText("");
  Send(to, WM_PASTE);
  EXPECT_EQ(to->Text(), "caf\xC3\xA9 \xF0\x9F\x98\x80");
}

TEST_F(Win32MemoTest, HandlersSeeWhatWasTypedAndTheirLinesShowAfterwards) {
  form_->Memo1->SetText("");
  for (wchar_t c : std::wstring(L"ab")) Key(form_->Memo1->Handle(), c, c);
  Key(form_->Memo1->Handle(), VK_RETURN, L'\r');
  Key(form_->Memo1->Handle(), 'C', L'c');
  std::string seen;
  form_->Go->OnClick = [&] {
    seen = form_->Memo1->Lines.Text();
    form_->Memo1->Lines.Add("added");
  };
  Click(form_->Go);
  EXPECT_EQ(seen, "ab\r\nc\r\n");
  EXPECT_EQ(form_->Memo1->Text(), "ab\r\nc\r\nadded\r\n");
}

// Memo1 shows both scroll bars whatever its text, greyed while the text
// fits; Memo2 shows none, also with a text it cannot show whole.
TEST_F(Win32MemoTest, Memo1ShowsBothScrollBarsAlwaysAndMemo2None) {
  const auto shown = [](TMemo* memo, LONG bar) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    return ::GetScrollBarInfo(memo->Handle(), bar, &info) &&
           !(info.rgstate[0] & STATE_SYSTEM_INVISIBLE);
  };
  std::string tall;
  for (int i = 0; i < 200; ++i) tall += std::string(300, 'x') + "\r\n";
  for (const std::string& text : {std::string(), std::string("one line"), tall}) {
    for (TMemo* memo : {form_->Memo1, form_->Memo2}) {
      memo->SetText(text);
      ::UpdateWindow(memo->Handle());
    }
    EXPECT_TRUE(shown(form_->Memo1, OBJID_VSCROLL)) << text.size();
    EXPECT_TRUE(shown(form_->Memo1, OBJID_HSCROLL)) << text.size();
    EXPECT_FALSE(shown(form_->Memo2, OBJID_VSCROLL)) << text.size();
    EXPECT_FALSE(shown(form_->Memo2, OBJID_HSCROLL)) << text.size();
  }
}

// A handler that writes a long script into Memo1 lets the windows paint
// and answers what other threads send between its pieces, while what is
// posted to the memo (as the user's keys are queued) waits and arrives,
// in order, once the handler is done.
TEST_F(Win32MemoTest, ALongGoPaintsAndAnswersWhileItsInputWaitsUntilItEnds) {
  TMemo* memo = form_->Memo1;
  memo->SetText("");
  const HWND staging = form_->Memo2->Handle();
  std::string piece;
  while (piece.size() < (std::size_t{4} << 20)) piece += "a line of the script\r\n";
  std::atomic<bool> answered{false};
  bool paintedMeanwhile = false;
  bool typedMeanwhile = false;
  std::thread asker;
  form_->Go->OnClick = [&] {
    memo->Lines.Clear();
    ::PostMessageW(memo->Handle(), WM_CHAR, L'x', 1);
    ::PostMessageW(memo->Handle(), WM_CHAR, L'y', 1);
    ::InvalidateRect(staging, nullptr, TRUE);
    asker = std::thread([&] {
      DWORD_PTR result = 0;
      answered =
          ::SendMessageTimeoutW(form_->Handle(), WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result) != 0;
    });
    for (int i = 0; i < 4; ++i) {
      ::Sleep(150);
      memo->Lines.AddText(piece);
    }
    RECT left{};
    paintedMeanwhile = !::GetUpdateRect(staging, &left, FALSE);
    typedMeanwhile = memo->Text().find_first_of("xy") != std::string::npos;
    for (int i = 0; i < 50 && !answered; ++i) {
      ::Sleep(20);
      memo->Lines.AddText("one more\r\n");
      memo->Lines.AddText(piece);
    }
  };
  Click(form_->Go);
  asker.join();
  EXPECT_TRUE(paintedMeanwhile);
  EXPECT_TRUE(answered);
  EXPECT_FALSE(typedMeanwhile);
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
  EXPECT_EQ(memo->Text().substr(0, 2), "xy");
}

}  // namespace
}  // namespace cubegen::testing
