#pragma once
// TForm on Win32: a main window laid out by absolute positions. Its outer
// rectangle (frame and title bar included) is the designed one scaled by
// its monitor's dots per inch over 96 and moved to lie whole on the
// monitor's work area; its controls keep their designed places at that
// scale, also when the window moves to a monitor of another scale. On a work
// area too small for it, the client area is laid out smaller (PlaceForm),
// every control and its font in proportion.
// No layout moves or resizes them. The form owns its controls and dialogs,
// routes their notices, and moves the focus between them by Tab in the
// order they were made; the first of them has it when the window opens. Its
// commands' keys are an accelerator table, which the message loop asks
// first (TakeShortcut).
// The window is never made smaller than that fitted frame, so no control is
// ever cut off.

#include <windows.h>

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "widgets/form_description.h"

namespace cubegen {

class TApplication;
class TButton;
class TMemo;

/// What a form owns, and what a handler's Sender is.
class TObject {
 public:
  virtual ~TObject() = default;
};

class TForm : public TObject {
 public:
  /// A main window as `form` describes it (name, caption, place), not yet
  /// shown, whose handlers show their errors through `application`.
  TForm(TApplication& application, const FormDescription& form);
  ~TForm() override;
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  HWND Handle() const { return window_; }

  /// Shows the window and gives the first control the focus.
  void Show();

  /// Runs a handler of the form (nothing when empty), as a button's click
  /// does: RunHandlerOver on the form's memos, with the wait cursor.
  void RunHandler(const std::function<void()>& handler);

  /// The form's dots per inch (96 at a scale of 100%).
  UINT Dpi() const;

  /// The font the form's buttons write with, at the form's scale.
  HFONT Font() const { return font_.get(); }

  // For the controls, as they are made:
  /// Takes ownership of `component`, destroyed with the form.
  void InsertComponent(TObject* component);
  /// Makes a child window of the form of `windowClass`, at `bounds` (at 96
  /// dots per inch) scaled, next in tab order.
  HWND CreateControl(const wchar_t* windowClass, DWORD style, DWORD extendedStyle,
                     const ScreenRect& bounds, std::string_view text);
  void AddMemo(TMemo* memo) { memos_.push_back(memo); }
  void AddButton(TButton* button) { buttons_.push_back(button); }

  /// Binds the keys of `commands` in an accelerator table, once the
  /// controls are made: a memo command runs on the memo that has the focus,
  /// a button's clicks it from anywhere in the form while it is enabled.
  /// Raises Exception when a command names a button the form does not have,
  /// or the system makes no table.
  void AddCommands(std::span<const CommandDescription> commands);

  /// Whether a handler is running (the form shows the wait cursor).
  bool Busy() const { return busy_; }

  /// Runs the command whose key `message` is, when it is a key of the form
  /// it was sent to (the message loop asks before it dispatches a message);
  /// true when it was.
  static bool TakeShortcut(MSG& message);

  /// Moves the focus from `control` to the next control in tab order, or to
  /// the one before it.
  void FocusNext(HWND control, bool back);

 private:
  struct Control {
    HWND window;
    ScreenRect bounds;  // as designed, at 96 dots per inch
  };
  struct FontDeleter {
    void operator()(HFONT font) const { ::DeleteObject(font); }
  };

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  // The designed outer rectangle at the window's scale placed on the work
  // area of `monitor` with the window's frame; the monitor the designed
  // place lies on by default.
  FormPlacement Placement(HMONITOR monitor = nullptr) const;
  // Places every control, gives the buttons the font and the memos their
  // zoom, at the form's scale.
  void ScaleControls();
  // Runs the command numbered `index` in the table AddCommands was given.
  void RunCommand(std::size_t index);

  struct Command {
    MemoCommand memoCommand;
    TButton* button;  // for a command that is not a memo's
  };
  struct AcceleratorsDeleter {
    void operator()(HACCEL table) const { ::DestroyAcceleratorTable(table); }
  };

  TApplication& application_;
  ScreenRect outer_;
  double scale_ = 1;  // the layout's, below the dots per inch: 1 as designed
  HWND window_ = nullptr;
  std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter> font_;
  std::vector<Control> controls_;  // in tab order
  std::vector<TMemo*> memos_;
  std::vector<TButton*> buttons_;
  std::vector<Command> commands_;  // in the order they were added
  std::vector<ACCEL> keys_;        // the accelerator table's rows
  std::unique_ptr<std::remove_pointer_t<HACCEL>, AcceleratorsDeleter> accelerators_;
  bool busy_ = false;
  std::vector<std::unique_ptr<TObject>> components_;
  HWND focused_ = nullptr;  // the control to give the focus back to
};

/// `bounds` at `dpi` dots per inch.
ScreenRect ScaledRect(const ScreenRect& bounds, UINT dpi);

}  // namespace cubegen
