#pragma once
// TForm: a main window laid out by absolute positions. Its outer rectangle
// (frame and title bar included) is set as designed and moved to lie whole
// on the screen; on a work area too small for it, the client area is laid
// out smaller (PlaceForm), every control and its font in proportion. No
// layout moves or resizes its controls otherwise, and the first control in
// tab order gets the focus. It is never made smaller than that placed
// frame, which would cut controls off.

#include <QFont>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <span>
#include <vector>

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

  /// Places the window so that its frame covers `outer`, moved onto the
  /// screen's work area, or laid out smaller to fit it (PlaceForm); the
  /// client area is fitted again once the window system reports the frame.
  void SetOuterGeometry(const QRect& outer);

  /// The scale the controls are laid out at: 1 as designed.
  double LayoutScale() const { return scale_; }

  /// Binds the keys of `commands`, once the controls are made: a memo
  /// command runs on the memo that has the focus, a button's clicks it from
  /// anywhere in the window while it is enabled. Raises Exception when a
  /// command names a button the form does not have.
  void AddCommands(std::span<const CommandDescription> commands);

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

  // The designed outer rectangle placed on the work area of its screen,
  // with the frame last fitted around the client area.
  FormPlacement Placement() const;

  // Sizes the client area, and the least it may be made, so that with
  // `frame` around it the window is as large as `placed`, and lays the
  // controls out at its scale.
  void SizeClient(const FormPlacement& placed, const QMargins& frame);

  // Lays every control out at `scale`: its designed place and font, which
  // it records the first time it meets the control, scaled.
  void LayOut(double scale);

  struct Designed {
    QPointer<QWidget> control;
    QRect bounds;
    QFont font;
    double scale = 1;  // the scale it is laid out at now
  };

  TApplication& application_;
  QRect outer_;
  QMargins fitted_;
  bool shown_ = false;
  double scale_ = 1;
  std::vector<Designed> designed_;
};

}  // namespace cubegen
