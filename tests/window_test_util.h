#pragma once
// What the window tests share: a template folder, a window reading from it
// with its error box replaced by a recorder, and files read back as bytes.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <ostream>
#include <string>
#include <vector>

#include "app/tform1.h"
#include "test_util.h"
#include "widgets/qt/qt_text.h"
#include "widgets/qt/tapplication.h"

// Rectangles in failure messages as x,y wxh rather than as bytes.
inline void PrintTo(const QRect& r, std::ostream* out) {
  *out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace cubegen::testing {

/// Types `text` into `widget` key by key, as a keyboard that has every
/// character would (QTest::keyClicks knows only ASCII keys).
inline void TypeText(QWidget* widget, const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QString key = text.mid(i, length);
    QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, key, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, key, Qt::NoModifier);
    i += length - 1;
  }
}

/// The test platform's screen called `name` ("large" or "small", see
/// window_test_main.cc); nullptr on a platform without it.
inline QScreen* ScreenNamed(const QString& name) {
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen->name() == name) return screen;
  }
  return nullptr;
}

/// One error box as the recorder saw it.
struct Box {
  QString caption;
  QString text;
  QString reason;  // the informative text
};

class WindowTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    application_.SetErrorDisplay(
        [this](const std::string& caption, const std::string& text, const std::string& reason) {
          boxes_.push_back({ToQString(caption), ToQString(text), ToQString(reason)});
        });
    form_ = std::make_unique<TForm1>(application_, dir_);
  }
  void TearDown() override {
    form_.reset();
    TempDirTest::TearDown();
  }

  void Templates(const std::string& t1, const std::string& t2, const std::string& t3,
                 const std::string& t4) {
    WriteTemplates(dir_, t1, t2, t3, t4);
  }

  /// Answers every save dialog by typing `path` into its name field and
  /// pressing Enter. A question the dialog might ask fails the test.
  void TypeInDialog(const std::string& path) {
    form_->SaveDialog1->SetRunner([path](QFileDialog& dialog) {
      dialog.show();
      dialog.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
      auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
      if (!name) {
        ADD_FAILURE() << "the dialog has no name field";
        return int{QDialog::Rejected};
      }
      name->setFocus();
      name->selectAll();
      QTest::keyClicks(name, QString::fromStdString(path));
      QTimer::singleShot(2000, &dialog, [] {
        if (QWidget* question = QApplication::activeModalWidget()) {
          ADD_FAILURE() << "the dialog asked: " << question->windowTitle().toStdString();
          question->close();
        }
      });
      QTest::keyClick(name, Qt::Key_Return);
      EXPECT_FALSE(dialog.isVisible()) << "Enter did not end the dialog";
      return dialog.result();
    });
  }

  /// Clicks `button` as the mouse does.
  static void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  TApplication application_{"/opt/tools/GEN.EXE"};
  std::vector<Box> boxes_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace cubegen::testing
