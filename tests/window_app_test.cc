// The application object: the program's icon, and the error
// box that every click handler's error ends in.

#include <QMessageBox>
#include <algorithm>
#include <new>
#include <stdexcept>
#include <thread>

#include "app/program_icon.h"
#include "core/errors.h"
#include "window_test_util.h"

namespace cubegen::testing {
namespace {

class BusyTest : public WindowTest {};

class BoxTest : public WindowTest {
 protected:
  // Clicks Go with a handler that raises `error`.
  template <typename E>
  void ClickRaising(const E& error) {
    form_->Go->OnClick = [error] { throw error; };
    Click(form_->Go);
  }
};

// A handler that writes a long script into Memo1 lets the event loop run
// between its pieces, so the window paints and answers the window manager;
// the clicks and keys that come meanwhile wait for the run to end and then
// act in order, as typed ahead: a click on Go mid-Go runs Go again after it.
TEST_F(BusyTest, ALongHandlerRunsTheEventLoopAndHoldsTheInputUntilItEnds) {
  testing::Watchdog watchdog(60);
  form_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  const std::string piece(5 << 20, 'x');  // each passed on to the editor at once
  int goes = 0, saves = 0;
  bool timerRan = false, timerRanDuringRun = false;
  std::string typedDuringRun;
  const auto click = [](QWidget* button) {
    const QPoint centre = button->rect().center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QCoreApplication::postEvent(
          button, new QMouseEvent(type, centre, button->mapToGlobal(centre), Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier));
    }
  };
  form_->Save->OnClick = [&] { ++saves; };
  form_->Go->OnClick = [&] {
    if (++goes > 1) return;  // the click held meanwhile
    click(form_->Go);
    click(form_->Save);
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QCoreApplication::postEvent(form_->Memo1,
                                  new QKeyEvent(type, Qt::Key_Q, Qt::NoModifier, "q"));
    }
    QTimer::singleShot(0, form_.get(), [&] { timerRan = true; });
    form_->Memo1->Lines.Clear();
    for (int i = 0; i < 3; ++i) {
      // Longer than the loop is ever kept waiting.
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      form_->Memo1->Lines.Add(piece);
    }
    timerRanDuringRun = timerRan;
    typedDuringRun = form_->Memo1->Text().substr(0, 1);
    form_->Memo1->Lines.Add("last");
  };
  form_->Memo1->setFocus();
  Click(form_->Go);
  EXPECT_TRUE(timerRanDuringRun);
  EXPECT_EQ(typedDuringRun, "x");
  EXPECT_EQ(saves, 0);
  // The held input comes in order: the click on Save runs its handler,
  // which holds the key after it until it ends in turn.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(goes, 2);
  EXPECT_EQ(saves, 1);
  const std::string line = piece + "\r\n";
  EXPECT_TRUE(form_->Memo1->Text() == "q" + line + line + line + "last\r\n");
}

TEST(ProgramIconTest, IsBuiltInAtEverySizeAWindowSystemAsksFor) {
  const QIcon icon = ProgramIcon();
  ASSERT_FALSE(icon.isNull());
  std::vector<int> sides;
  for (const QSize size : icon.availableSizes()) {
    EXPECT_EQ(size.width(), size.height());
    sides.push_back(size.width());
  }
  std::sort(sides.begin(), sides.end());
  EXPECT_EQ(sides, (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));
  // Drawn, not blank: the cube's dark outline in the middle, the corners clear.
  for (int side : {16, 256}) {
    const QImage image = icon.pixmap(QSize(side, side), 1.0).toImage();
    ASSERT_EQ(image.size(), QSize(side, side));
    EXPECT_EQ(qAlpha(image.pixel(side / 2, side / 2)), 255) << side;
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << side;
  }
}

TEST_F(BoxTest, TheMessageGetsAPeriodUnlessItEndsAtOrBelowPeriod) {
  const std::pair<std::string, std::string> cases[] = {
      {"Cannot open file /x/1.s", "Cannot open file /x/1.s."},
      {"ends in a digit 7", "ends in a digit 7."},
      {"ends in a slash/", "ends in a slash/."},  // "/" comes right after "."
      {"already.", "already."},
      {"bracket)", "bracket)"},
      {"bang!", "bang!"},
      {"space ", "space "},
      {"dash-", "dash-"},
      {"", ""},
      {"caf\xC3\xA9", "caf\xC3\xA9."},
      // A byte that is not UTF-8 (a Latin-1 file name) shows as Qt shows it.
      {"Cannot open file /x/caf\xE9.s", "Cannot open file /x/caf\xEF\xBF\xBD.s."},
  };
  for (const auto& [message, shown] : cases) {
    boxes_.clear();
    ClickRaising(Exception(message));
    ASSERT_EQ(boxes_.size(), 1u) << message;
    EXPECT_EQ(boxes_[0].text, QString::fromUtf8(shown)) << message;
    EXPECT_EQ(boxes_[0].caption, "Gen");
  }
}

TEST_F(BoxTest, AnErrorEndsTheHandlerAndTheWindowGoesOn) {
  int reached = 0;
  form_->Go->OnClick = [&] {
    form_->Memo1->Lines.Clear();
    form_->Memo1->Lines.Add("before the error");
    throw EFOpenError("/x/2.s", "No such file or directory");
    ++reached;
  };
  Click(form_->Go);
  EXPECT_EQ(reached, 0);
  // What the handler did before the error is shown.
  EXPECT_EQ(form_->Memo1->Text(), "before the error\r\n");
  ASSERT_EQ(boxes_.size(), 1u);
  // The message stays the box's text; the reason goes under it.
  EXPECT_EQ(boxes_[0].text, "Cannot open file /x/2.s.");
  EXPECT_EQ(boxes_[0].reason, "No such file or directory.");

  // Any standard error is caught at the same edge.
  ClickRaising(std::runtime_error("out of order"));
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].text, "out of order.");
  EXPECT_EQ(boxes_[1].reason, "");

  form_->Go->OnClick = [&] { ++reached; };
  Click(form_->Go);
  EXPECT_EQ(reached, 1);
  EXPECT_EQ(boxes_.size(), 2u);
}

TEST_F(BoxTest, ExhaustedMemoryShowsOutOfMemoryAndTheWindowGoesOn) {
  // The library names these by their type; the box says what happened.
  ClickRaising(std::bad_alloc());
  ClickRaising(std::bad_array_new_length());
  ASSERT_EQ(boxes_.size(), 2u);
  for (const Box& box : boxes_) {
    EXPECT_EQ(box.caption, "Gen");
    EXPECT_EQ(box.text, "Out of memory.");
  }

  form_->Go->OnClick = [&] { form_->Memo1->Lines.Add("after"); };
  Click(form_->Go);
  EXPECT_EQ(form_->Memo1->Text(), "Memo1\r\nafter\r\n");
  EXPECT_EQ(boxes_.size(), 2u);
}

TEST_F(BoxTest, TheRealBoxIsCriticalModalWithOnlyOk) {
  application_.SetErrorDisplay(nullptr);
  form_->show();
  struct Seen {
    bool found = false;
    QString caption, text, informative;
    QMessageBox::Icon icon{};
    QMessageBox::StandardButtons buttons;
    bool modal = false;
  } seen;
  // The box runs its own loop; look at it from there and press OK (the
  // events may run once before it opens, as the handler ends).
  QTimer look;
  look.setInterval(10);
  QObject::connect(&look, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    look.stop();
    seen = {true,        box->windowTitle(),     box->text(),   box->informativeText(),
            box->icon(), box->standardButtons(), box->isModal()};
    box->button(QMessageBox::Ok)->click();
  });
  look.start();
  ClickRaising(EFCreateError("/x/out.s", "Permission denied"));
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(seen.caption, "Gen");
  EXPECT_EQ(seen.text, "Cannot create file /x/out.s.");
  EXPECT_EQ(seen.informative, "Permission denied.");
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_TRUE(seen.modal);
}

}  // namespace
}  // namespace cubegen::testing
