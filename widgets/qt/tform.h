#pragma once
// TForm: a main window laid out by absolute positions. Its outer rectangle
// (frame and title bar included) is set as designed, moved and if need be
// shortened to lie whole on a screen too small for it; no layout moves or
// resizes its controls, and the first control in tab order gets the focus.
// It is never made smaller than that placed frame, which would cut controls
// off.

#include <QMargins>
#include <QRect>
#include <QWidget>
#include <functional>

#include "widgets/form_description.h"

namespace cubegen {

class TApplication;

/// What a handler's Sender is.
using TObject = QObject;

class TForm : public QWidget {
  Q_OBJECT

 public:
  /// A form whose handlers show their errors through `application`.
  explicit TForm(TApplication& application, QWidget* parent = nullptr);

  /// A main window as `form` describes it: name, caption and place.
  TForm(TApplication& application, const FormDescription& form);

  /// The designed outer rectangle, frame included.
  QRect OuterGeometry() const { return outer_; }

  /// Places the window so that its frame covers `outer`, or as much of it
  /// as the screen's work area holds (FitOnScreen); the client area is
  /// fitted again once the window system reports the frame.
  void SetOuterGeometry(const QRect& outer);

  /// Shows the window; the first control in tab order gets the focus.
  void Show() { show(); }

  /// Runs a handler of the form (nothing when empty), as a button's click
  /// does: RunHandlerOver on the form's memos, with the wait cursor.
  void RunHandler(const std::function<void()>& handler);

 protected:
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  // Sizes the client area so that client plus frame is the designed size,
  // whenever the frame differs from the one last fitted.
  void FitFrame();

  // The designed outer rectangle fitted into the work area of its screen.
  QRect PlacedOuterGeometry() const;

  // Sizes the client area, and the least it may be made, so that with
  // `frame` around it the window is as large as `placed`.
  void SizeClient(const QRect& placed, const QMargins& frame);

  TApplication& application_;
  QRect outer_;
  QMargins fitted_;
  bool shown_ = false;
};

}  // namespace cubegen
