// The window on Win32, through its real widgets under a display: layout,
// the keyboard, Go and Save, the error box, the memo's bytes and the
// clipboard. Keys are sent to the controls as the message loop would hand
// them over.

#include <windows.h>

#include <Scintilla.h>
#include <gtest/gtest.h>
#include <oleacc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/form1.h"
#include "app/tform1.h"
#include "core/errors.h"
#include "generator/window_run.h"
#include "platform/system_reason.h"
#include "platform/wide_windows.h"
#include "test_util.h"

namespace cubegen::testing {
namespace {

using namespace std::string_literals;

// Runs a real form on the test's own thread over four small templates in a fresh folder. Input
// goes in as window messages sent straight to the controls, and each send returns after its
// handler has run, so a test can check the outcome on its next line without pumping a message
// loop. Results are read back from the memos, from saved files and from the list of recorded error
// boxes. A second fixture builds on the first and puts a recording COM object in place of the
// system's accessibility store; it has to be registered before the form is created and revoked
// after the form is gone.
struct Box {
  std::string caption, text, reason;
};

class Win32WindowTest : public TempDirTest {
 protected:
  // The folder comes first, because both the templates and the form need its path. The four
  // templates end in CR LF, LF, no break and CR, so a run over them meets each kind of ending.
  void SetUp() override {
    TempDirTest::SetUp();
    WriteTemplates(dir_, "one\r\n", "two\n", "three", "four\r");
    // Errors are collected in the order they are shown, so a test can check their wording and also
    // that there were none.
    application_.SetErrorDisplay(
        [this](const std::string& caption, const std::string& text, const std::string& reason) {
          boxes_.push_back({caption, text, reason});
        });
    form_ = std::make_unique<TForm1>(application_, dir_);
    form_->Show();
  }
  // The form goes before its folder is removed. A test may already have destroyed it; resetting an
  // empty pointer does nothing.
  void TearDown() override {
    form_.reset();
    TempDirTest::TearDown();
  }

  // A key pressed and let go on `control`, with the character it types.
  static void Key(HWND control, WPARAM key, wchar_t typed = 0) {
    ::SendMessageW(control, WM_KEYDOWN, key, 1);
    // A sent key does not pass through the loop's translation into characters, so the character
    // message is sent by hand between key down and key up. Zero means the key types nothing, as
    // with Delete. In the key-up message bits 30 and 31 say that the key was down and is now being
    // released.
    if (typed) ::SendMessageW(control, WM_CHAR, typed, 1);
    ::SendMessageW(control, WM_KEYUP, key, 1 | (3u << 30));
  }

  // The button's click handler has finished when this returns.
  static void Click(TButton* button) { ::SendMessageW(button->Handle(), BM_CLICK, 0, 0); }

  // Carries both Scintilla's own messages and standard ones such as WM_COPY to a memo's window.
  static std::intptr_t Send(TMemo* memo, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return ::SendMessageW(memo->Handle(), message, wParam, lParam);
  }

  // Where `control` lies in the form's client area.
  RECT ClientRectOf(HWND control) const {
    // The window's rectangle comes in screen coordinates. It is then mapped as two points, its top
    // left and bottom right corners, into the form's client area, which is what the controls'
    // designed bounds are compared with.
    RECT r;
    ::GetWindowRect(control, &r);
    ::MapWindowPoints(nullptr, form_->Handle(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  // The title in error boxes comes from this file name: GEN.EXE gives "Gen".
  TApplication application_{"C:\\tools\\GEN.EXE"};
  std::vector<Box> boxes_;
  // Declared last, so it is destroyed before the box list and the application it was built with.
  std::unique_ptr<TForm1> form_;
};

// RECT has no comparison of its own. The tests write EXPECT_TRUE(a == b) because EXPECT_EQ
// compares inside gtest, where lookup for the global type RECT would not find this operator.
bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Turns position and size into edges: x 10, y 20, width 100, height 50 becomes left 10, top 20,
// right 110, bottom 70.
RECT RectOf(const ScreenRect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

TEST_F(Win32WindowTest, OpensAsDesignedWithTheFocusInMemo1) {
  wchar_t caption[32];
  ::GetWindowTextW(form_->Handle(), caption, 32);
  EXPECT_EQ(std::wstring(caption), L"Form1");
  RECT outer;
  ::GetWindowRect(form_->Handle(), &outer);
  EXPECT_TRUE(outer == RectOf(kForm1.outer));
  EXPECT_TRUE(ClientRectOf(form_->Memo1->Handle()) == RectOf(kMemo1.bounds));
  EXPECT_TRUE(ClientRectOf(form_->Go->Handle()) == RectOf(kGo.bounds));
  EXPECT_TRUE(ClientRectOf(form_->Memo2->Handle()) == RectOf(kMemo2.bounds));
  EXPECT_TRUE(ClientRectOf(form_->Save->Handle()) == RectOf(kSave.bounds));
  EXPECT_EQ(form_->Memo1->Text(), "Memo1\r\n");
  EXPECT_EQ(form_->Memo2->Text(), "Memo2\r\n");
  // Room for seven characters and the terminator, so a caption that merely begins with "Save"
  // still compares unequal.
  wchar_t text[8];
  ::GetWindowTextW(form_->Save->Handle(), text, 8);
  EXPECT_EQ(std::wstring(text), L"Save");
  // GetFocus answers for the calling thread's windows, so this relies on the form having been
  // created on the test's thread.
  EXPECT_EQ(::GetFocus(), form_->Memo1->Handle());
}

TEST_F(Win32WindowTest, ResizingMovesNoControlAndCannotCutOneOff) {
  const ScreenRect designed = kForm1.outer;
  // Asked for a size, and the frame it gets: larger freely, never smaller
  // than designed along either side, whether the program or the user's drag
  // (which the same limits bound) asks.
  struct Case {
    SIZE asked;
    SIZE frame;
  };
  // Each side is the larger of the asked and the designed length, on its own: 900 by 300 gives 900
  // by 480, and 500 by 700 gives 696 by 700. Each case starts from the frame the one before it
  // left.
  const Case cases[] = {
      {{1000, 800}, {1000, 800}}, {{200, 150}, {696, 480}}, {{900, 300}, {900, 480}},
      {{500, 700}, {696, 700}},   {{696, 480}, {696, 480}},
  };
  for (const Case& c : cases) {
    ::SetWindowPos(form_->Handle(), nullptr, 0, 0, c.asked.cx, c.asked.cy,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT outer;
    ::GetWindowRect(form_->Handle(), &outer);
    // The position is expected unchanged because the resize is asked for with SWP_NOMOVE.
    EXPECT_TRUE(outer == RectOf({designed.x, designed.y, c.frame.cx, c.frame.cy}))
        << c.asked.cx << "x" << c.asked.cy << " gave " << outer.right - outer.left << "x"
        << outer.bottom - outer.top;
    EXPECT_TRUE(ClientRectOf(form_->Memo1->Handle()) == RectOf(kMemo1.bounds));
    EXPECT_TRUE(ClientRectOf(form_->Go->Handle()) == RectOf(kGo.bounds));
    EXPECT_TRUE(ClientRectOf(form_->Memo2->Handle()) == RectOf(kMemo2.bounds));
    EXPECT_TRUE(ClientRectOf(form_->Save->Handle()) == RectOf(kSave.bounds));
  }
  // Asks the form directly for the limits that Windows applies while a user drags the frame.
  MINMAXINFO limits{};
  ::SendMessageW(form_->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(limits.ptMinTrackSize.x, designed.width);
  EXPECT_EQ(limits.ptMinTrackSize.y, designed.height);
}

// A form designed three times the window's size, which no test screen
// holds: laid out smaller, whole on the work area, every control inside the
// client area, the buttons' font and the memo's text smaller too.
TEST_F(Win32WindowTest, AFormTooLargeForTheScreenIsLaidOutSmallerAndWhole) {
  constexpr int k = 3;
  const auto large = [](const ScreenRect& r) {
    return ScreenRect{r.x * k, r.y * k, r.width * k, r.height * k};
  };
  TForm form(application_, {"TLarge", "Large", large(kForm1.outer)});
  auto* memo = new TMemo(&form, {"Memo1", large(kMemo1.bounds), "Script", "Memo1", true, true});
  auto* save = new TButton(&form, {"Save", large(kSave.bounds), "Save"});
  form.Show();

  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ASSERT_TRUE(
      ::GetMonitorInfoW(::MonitorFromWindow(form.Handle(), MONITOR_DEFAULTTONEAREST), &monitor));
  RECT outer;
  ::GetWindowRect(form.Handle(), &outer);
  RECT inside;
  EXPECT_TRUE(::IntersectRect(&inside, &outer, &monitor.rcWork) && inside == outer);
  // The side that decides fills the work area.
  EXPECT_TRUE(outer.bottom - outer.top == monitor.rcWork.bottom - monitor.rcWork.top ||
              outer.right - outer.left == monitor.rcWork.right - monitor.rcWork.left);
  RECT client;
  ::GetClientRect(form.Handle(), &client);
  for (HWND control : {memo->Handle(), save->Handle()}) {
    RECT at;
    ::GetWindowRect(control, &at);
    ::MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&at), 2);
    EXPECT_TRUE(::IntersectRect(&inside, &at, &client) && inside == at);
  }
  // In proportion: the Save button as high as the client area's share.
  RECT button;
  ::GetWindowRect(save->Handle(), &button);
  const int frameHeight = (outer.bottom - outer.top) - client.bottom;
  const double scale = static_cast<double>(client.bottom) / (kForm1.outer.height * k - frameHeight);
  EXPECT_LT(scale, 1);
  EXPECT_NEAR(button.bottom - button.top, kSave.bounds.height * k * scale, 2);
  LOGFONTW scaledFont{};
  LOGFONTW designedFont{};
  ::GetObjectW(form.Font(), sizeof scaledFont, &scaledFont);
  ::GetObjectW(form_->Font(), sizeof designedFont, &designedFont);
  EXPECT_LT(std::abs(scaledFont.lfHeight), std::abs(designedFont.lfHeight));
  EXPECT_LT(Send(memo, SCI_GETZOOM), 0);
}

TEST_F(Win32WindowTest, TabGoesRoundInOrderEnterPressesAButtonAndBreaksALineInAMemo) {
  // Memo1 stands at both ends, so the fourth Tab has to close the circle.
  const HWND order[] = {form_->Memo1->Handle(), form_->Go->Handle(), form_->Memo2->Handle(),
                        form_->Save->Handle(), form_->Memo1->Handle()};
  for (int i = 0; i + 1 < 5; ++i) {
    // Stops the test here, since further keys would go to a control that does not have the focus.
    ASSERT_EQ(::GetFocus(), order[i]) << i;
    Key(order[i], VK_TAB, L'\t');
    EXPECT_EQ(::GetFocus(), order[i + 1]) << i;
  }
  // Tab typed nothing into a memo.
  EXPECT_EQ(form_->Memo1->Text(), "Memo1\r\n");

  int clicks = 0;
  // Replaces the form's own handler, so the presses are counted and no script is generated into
  // Memo1, whose text is checked below.
  form_->Go->OnClick = [&] { ++clicks; };
  Key(form_->Go->Handle(), VK_RETURN, L'\r');
  Key(form_->Go->Handle(), VK_SPACE, L' ');
  EXPECT_EQ(clicks, 2);

  Key(form_->Memo1->Handle(), VK_RETURN, L'\r');
  // The caret is still at the start of the text, so the break lands before "Memo1".
  EXPECT_EQ(form_->Memo1->Text(), "\r\nMemo1\r\n");
}

TEST_F(Win32WindowTest, GoShowsTheScriptAndSaveWritesItByteForByte) {
  // The expected script is generated separately from the same templates, before the click.
  TStrings script, staging;
  GenerateScript(script, staging, dir_);
  Click(form_->Go);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(form_->Memo1->Text(), script.Text());
  // Memo2 is left with the last template read, 4.s, whose lone CR comes back as CR LF.
  EXPECT_EQ(form_->Memo2->Text(), "four\r\n");

  // What the user then typed goes into the file too.
  Key(form_->Memo1->Handle(), 'X', L'x');
  std::vector<std::string> proposed;
  // Answers in place of the dialog and notes the path it was offered, empty on the first Save and
  // the chosen file on the second.
  form_->SaveDialog1->SetRunner([&](const std::string& last) {
    proposed.push_back(last);
    return std::optional<std::string>(Path("out.s"));
  });
  Click(form_->Save);
  Click(form_->Save);
  EXPECT_EQ(ReadBytes(Path("out.s")), "x" + script.Text());
  // The last path is proposed again.
  EXPECT_EQ(proposed, (std::vector<std::string>{"", Path("out.s")}));

  // A cancelled dialog writes nothing.
  form_->SaveDialog1->SetRunner([](const std::string&) { return std::nullopt; });
  // Changes the memo first, so a file written despite the cancel would differ from the one saved
  // before.
  Key(form_->Memo1->Handle(), 'Y', L'y');
  Click(form_->Save);
  EXPECT_EQ(ReadBytes(Path("out.s")), "x" + script.Text());
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(Win32WindowTest, ErrorsShowInTheBoxCaptionedWithTheProgramsTitle) {
  ::DeleteFileW(Wide(Path("2.s")).c_str());
  TStrings left, staged;
  EXPECT_THROW(GenerateScript(left, staged, dir_), EFOpenError);
  Click(form_->Go);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "Gen");
  EXPECT_EQ(boxes_[0].text, "Cannot open file " + Path("2.s") + ".");
  EXPECT_EQ(boxes_[0].reason, SystemReason(ERROR_FILE_NOT_FOUND) + ".\nTemplates are read from " +
                                  dir_ + "; cubegen -t DIR reads them from another folder.");
  // The memo shows what the run appended before it stopped.
  EXPECT_EQ(form_->Memo1->Text(), left.Text());

  // A Save that cannot create its file leaves the old one as it was.
  WriteBytes(Path("kept.s"), "old");
  form_->SaveDialog1->SetRunner(
      [&](const std::string&) { return std::optional<std::string>(Path("no folder\\x.s")); });
  Click(form_->Save);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].text.rfind("Cannot create file " + Path("no folder\\x.s"), 0), 0u);
  EXPECT_EQ(ReadBytes(Path("kept.s")), "old");
}

// What a screen reader asks of a control: the name and role the system's
// accessible object of its window reports.
struct Accessible {
  std::wstring name;
  long role = 0;
};

// Asks for the window's client object, as assistive programs do. The caller owns the returned
// object and the name string, hence the release and the free. On failure the test is marked failed
// and an empty result is returned.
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
  // The object can also stand for child elements, so each query has to say that it means the
  // object itself.
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  if (object->get_accName(self, &name) == S_OK && name) {
    found.name.assign(name, ::SysStringLen(name));
    ::SysFreeString(name);
  }
  VARIANT role;
  ::VariantInit(&role);
  // A role may also be given as text; that form is not taken and the role stays 0.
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
  // Indexing adds an entry, so the map's size is the number of windows the store was told about,
  // even if just to clear them.
  std::map<HWND, Told> told;

  // Both bases derive from IUnknown, so each answer must be cast to the exact interface asked for.
  // IUnknown itself is answered through one fixed base, as COM's identity rule requires.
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
  // The count is a constant because the object is a member of the fixture and must not delete
  // itself.
  ULONG WINAPI Release() override { return 1; }

  // Hands out this same object to each caller, so calls made through separately created instances
  // land in one map.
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
    // The parameter is unsigned while OBJID_CLIENT is a negative LONG, so the cast compares values
    // of like sign.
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
    // From here on, creating the store's class in this process yields the recorder. This must
    // precede the base set-up, which creates the form and with it the memos that look the store
    // up.
    ASSERT_EQ(::CoRegisterClassObject(CLSID_AccPropServices, static_cast<IClassFactory*>(&store_),
                                      CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie_),
              S_OK);
    Win32WindowTest::SetUp();
  }
  void TearDown() override {
    // The form is destroyed while the recorder is still registered and COM still initialised, so
    // clearing the properties can reach it.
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

class Win32MemoTest : public Win32WindowTest {
 protected:
  // A key pressed on `control` with Ctrl held down, as the keyboard state
  // the memo and the editor read it says.
  // The messages already posted (the memo gives the text of an undone Go
  // back by one) are handled, as the message loop would.
  static void CtrlKey(HWND control, WPARAM key) {
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] |= 0x80;
    ::SetKeyboardState(keys);
    Key(control, key);
    keys[VK_CONTROL] &= ~0x80;
    ::SetKeyboardState(keys);
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
  }
};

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

// The text of the line that names the origin in the Go to line dialog that
// Ctrl+G opens on `memo` with the caret on line `line`; the dialog is
// cancelled once read.
std::string OriginInGoToLine(TMemo* memo, std::intptr_t line) {
  static std::string shown;
  shown = "no dialog";
  ::SendMessageW(memo->Handle(), SCI_GOTOLINE, static_cast<WPARAM>(line - 1), 0);
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = ::GetActiveWindow();
    wchar_t title[32] = {};
    if (!dialog || !::GetWindowTextW(dialog, title, 32) || std::wstring(title) != L"Go to Line") {
      return;
    }
    wchar_t origin[200] = {};
    ::GetDlgItemTextW(dialog, 102, origin, 200);
    shown = Narrow(origin);
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  BYTE keys[256];
  ::GetKeyboardState(keys);
  keys[VK_CONTROL] |= 0x80;
  ::SetKeyboardState(keys);
  ::SendMessageW(memo->Handle(), WM_KEYDOWN, 'G', 1);
  keys[VK_CONTROL] &= ~0x80;
  ::SetKeyboardState(keys);
  ::KillTimer(nullptr, timer);
  return shown;
}

// The templates of one line each: 1.s is line 1, the copies of 4.s lines
// 2600 to 2626.
TEST_F(Win32MemoTest, GoToLineTellsWhereTheCaretsLineCameFromUntilTheScriptIsEdited) {
  Click(form_->Go);
  ASSERT_TRUE(boxes_.empty());
  TMemo* memo = form_->Memo1;
  EXPECT_EQ(OriginInGoToLine(memo, 1), "Line 1: 1.s:1");
  EXPECT_EQ(OriginInGoToLine(memo, 2626), "Line 2626: 4.s:1 (cube 27)");
  EXPECT_EQ(OriginInGoToLine(memo, 2627), "Line 2627: generated (handler heading)");
  Key(memo->Handle(), 'X', L'x');
  EXPECT_EQ(OriginInGoToLine(memo, 1), "");

  // A Go that fails at 3.s wrote the script up to it: 2,598 lines.
  ::DeleteFileW(Wide(Path("3.s")).c_str());
  Click(form_->Go);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(OriginInGoToLine(memo, 572), "Line 572: 2.s:1");
  EXPECT_EQ(OriginInGoToLine(memo, 2598), "Line 2598: generated (empty line before 3.s)");
  EXPECT_EQ(OriginInGoToLine(memo, 2599), "");
}

TEST_F(Win32MemoTest, AnyBytesComeBackAndAStrayLeadByteIsDeletedAlone) {
  std::string every;
  for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
  // The s suffix gives the literal its full length; without it the text would end at the NUL.
  const std::string samples[] = {every, "a\0b\r\rc\n\r\n"s, "\xE2\x82", "\xF0\x9F\x98\x80\xC0\xAF"};
  for (const std::string& bytes : samples) {
    form_->Memo1->SetText(bytes);
    EXPECT_EQ(form_->Memo1->Text(), bytes);
  }
  // The literal is split because a, b and c are hex digits and would be read as part of the
  // escape. The byte E2 announces a three-byte character, yet "a" cannot continue one, so Delete
  // has to remove one byte.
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
  // Selects the old text first, so that the paste replaces it.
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
  // The clipboard needs a movable block that includes the terminating NUL. Once it is handed over
  // the system owns it, so it is not freed here.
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
  std::vector<std::string> seen;
  // The handler reads the typed lines through Lines, then adds one. The memo's last line "c" had
  // no break yet, so the added line also gives it its CR LF.
  form_->Go->OnClick = [&] {
    for (int i = 0; i < form_->Memo1->Lines.Count(); ++i) seen.emplace_back(form_->Memo1->Lines[i]);
    form_->Memo1->Lines.Add("added");
  };
  Click(form_->Go);
  EXPECT_EQ(seen, (std::vector<std::string>{"ab", "c"}));
  EXPECT_EQ(form_->Memo1->Text(), "ab\r\nc\r\nadded\r\n");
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
