// Go and Save in the window: what the memos show after a run or a failed
// one, what Save writes, and the error boxes both raise.

#include <sys/resource.h>
#include <sys/stat.h>

#include <QHeaderView>
#include <QTreeView>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "core/errors.h"
#include "generator/window_run.h"
#include "platform/process.h"
#include "platform/system_reason.h"
#include "window_test_util.h"

namespace cubegen::testing {
namespace {

int CountBreaks(const std::string& text) {
  int breaks = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos;
       at = text.find("\r\n", at + 2)) {
    ++breaks;
  }
  return breaks;
}

class ClickTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Templates("one\r\n", "two\n", "three", "four\r");
  }
  // The script the generator makes from the templates now in the folder.
  std::string Script() {
    TStrings script, staging;
    GenerateScript(script, staging, dir_, LoaderFor(OpenInputFile));
    return script.Text();
  }
};

TEST_F(ClickTest, GoShowsTheScriptAndTheLastTemplate) {
  const std::string script = Script();
  // Memo2 names the folder and the template it last read, to the mouse and
  // to screen readers alike.
  const auto described = [&](const std::string& last) {
    const QString text = ToQString("Templates: " + dir_ + "\nLast read: " + last);
    EXPECT_EQ(form_->Memo2->toolTip(), text);
    EXPECT_EQ(form_->Memo2->accessibleDescription(), text);
  };
  described("none yet");
  Click(form_->Go);
  described(Path("4.s"));
  EXPECT_TRUE(boxes_.empty());
  const std::string shown = form_->Memo1->Text();
  EXPECT_EQ(shown, script);
  // The generated lines, one from each of 1.s to 3.s and 27 copies of 4.s.
  EXPECT_EQ(CountBreaks(shown), kGeneratedLines + 3 + 27);
  EXPECT_EQ(shown.substr(0, 5), "one\r\n");
  EXPECT_EQ(shown.substr(shown.size() - 3), "}\r\n");
  EXPECT_EQ(form_->Memo2->Text(), "four\r\n");
  // A second Go gives the same script, not the script twice.
  Click(form_->Go);
  EXPECT_EQ(form_->Memo1->Text(), script);
}

// What a failed load leaves in the lines is the run's to say (RunTest); here
// the memos show it and the box follows.
TEST_F(ClickTest, AFailedLoadLeavesWhatTheRunAppendedThenShowsTheBox) {
  const std::string script = Script();
  std::filesystem::rename(Path("3.s"), Path("aside"));
  TStrings left, staged;
  EXPECT_THROW(GenerateScript(left, staged, dir_, LoaderFor(OpenInputFile)), EFOpenError);
  Click(form_->Go);
  std::filesystem::rename(Path("aside"), Path("3.s"));

  EXPECT_EQ(form_->Memo1->Text(), left.Text());
  EXPECT_EQ(form_->Memo2->Text(), "two\r\n");
  EXPECT_TRUE(form_->Memo2->toolTip().endsWith(ToQString("Last read: " + Path("2.s"))));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "Gen");
  EXPECT_EQ(boxes_[0].text.toStdString(), "Cannot open file " + Path("3.s") + ".");
  // The system's words, in the language the window runs in, then where
  // the templates are read from and how to choose another folder.
  EXPECT_EQ(ToBytes(boxes_[0].reason), SystemReason(ENOENT) + ".\nTemplates are read from " + dir_ +
                                           "; cubegen -t DIR reads them from another folder.");

  // After OK the window works as before.
  Click(form_->Go);
  EXPECT_EQ(form_->Memo1->Text(), script);
  EXPECT_EQ(boxes_.size(), 1u);
}

TEST_F(ClickTest, TypingIntoMemo2BeforeAFailedFirstLoadStays) {
  std::filesystem::remove(Path("1.s"));
  form_->Memo2->send(SCI_SELECTALL);
  QTest::keyClicks(form_->Memo2, "typed");
  Click(form_->Go);
  EXPECT_EQ(form_->Memo2->Text(), "typed");
  EXPECT_EQ(form_->Memo1->Text(), "");
}

TEST_F(ClickTest, SaveBeforeGoWritesTheFirstText) {
  TypeInDialog(Path("out"));
  Click(form_->Save);
  EXPECT_EQ(ReadBytes(Path("out")), "Memo1\r\n");
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ClickTest, SaveWritesTheMemoExactlyAsItStands) {
  const std::string script = Script();
  TypeInDialog(Path("out"));
  Click(form_->Go);
  Click(form_->Save);
  EXPECT_EQ(ReadBytes(Path("out")), script);

  // The user deletes the last line break.
  form_->Memo1->send(SCI_DOCUMENTEND);
  QTest::keyClick(form_->Memo1, Qt::Key_Backspace);
  Click(form_->Save);
  EXPECT_EQ(ReadBytes(Path("out")), script.substr(0, script.size() - 2));

  // Edits of the user's own; what they type is saved as UTF-8.
  form_->Memo1->send(SCI_SELECTALL);
  TypeText(form_->Memo1, QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC"));
  QTest::keyClick(form_->Memo1, Qt::Key_Return);
  QTest::keyClicks(form_->Memo1, "x");
  Click(form_->Save);
  EXPECT_EQ(ReadBytes(Path("out")), "caf\xC3\xA9 \xE2\x82\xAC\r\nx");

  // An emptied memo gives an empty file.
  form_->Memo1->send(SCI_SELECTALL);
  QTest::keyClick(form_->Memo1, Qt::Key_Delete);
  Click(form_->Save);
  EXPECT_EQ(ReadBytes(Path("out")), "");
  EXPECT_TRUE(std::filesystem::exists(Path("out")));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ClickTest, SaveReplacesAFileWithoutAskingAndAddsNoExtension) {
  WriteBytes(Path("script"), std::string(100, 'x'));
  TypeInDialog(Path("script"));
  Click(form_->Save);
  EXPECT_EQ(ReadBytes(Path("script")), "Memo1\r\n");
  TypeInDialog(Path("script.txt"));
  Click(form_->Save);
  EXPECT_EQ(ReadBytes(Path("script.txt")), "Memo1\r\n");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    files += entry.path().filename().string().rfind("script", 0) == 0;
  }
  EXPECT_EQ(files, 2);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ClickTest, CancelWritesNothingAndKeepsTheLastName) {
  TypeInDialog(Path("first"));
  Click(form_->Save);
  ASSERT_EQ(form_->SaveDialog1->FileName, Path("first"));

  // The next dialog proposes the last path, in its folder; cancel it.
  QString proposedFolder, proposedFile;
  form_->SaveDialog1->SetRunner([&](QFileDialog& dialog) {
    proposedFolder = dialog.directory().absolutePath();
    proposedFile = dialog.selectedFiles().value(0);
    dialog.reject();
    return dialog.result();
  });
  WriteBytes(Path("first"), "old");
  Click(form_->Save);
  EXPECT_EQ(proposedFolder.toStdString(), dir_);
  EXPECT_EQ(proposedFile.toStdString(), Path("first"));
  EXPECT_EQ(ReadBytes(Path("first")), "old");
  EXPECT_EQ(form_->SaveDialog1->FileName, Path("first"));
  EXPECT_TRUE(boxes_.empty());
}

// The names in `folder`; empty when it holds nothing.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

TEST_F(ClickTest, TheDialogKeepsTheFoldersVisitedForThisRunAndWritesNothing) {
  // The test program gives the window settings and temporary folders of its own.
  const std::string settings = qEnvironmentVariable("XDG_CONFIG_HOME").toStdString();
  const std::string temporary = qEnvironmentVariable("TMPDIR").toStdString();
  ASSERT_FALSE(settings.empty());
  ASSERT_FALSE(temporary.empty());
  const QString first = QString::fromStdString(Path("first"));
  const QString second = QString::fromStdString(Path("second"));
  std::filesystem::create_directory(first.toStdString());
  std::filesystem::create_directory(second.toStdString());

  // Two dialogs, each left in its own folder and cancelled.
  for (const QString& folder : {first, second}) {
    form_->SaveDialog1->SetRunner([&](QFileDialog& dialog) {
      dialog.setDirectory(folder);
      dialog.reject();
      return dialog.result();
    });
    Click(form_->Save);
  }
  // The next one offers both again, in the order visited.
  QStringList offered;
  form_->SaveDialog1->SetRunner([&](QFileDialog& dialog) {
    offered = dialog.history();
    dialog.reject();
    return dialog.result();
  });
  Click(form_->Save);
  EXPECT_GE(offered.indexOf(first), 0) << offered.join(" ").toStdString();
  EXPECT_GT(offered.indexOf(second), offered.indexOf(first)) << offered.join(" ").toStdString();

  // A save through the dialog as well; both dialogs are gone by now.
  TypeInDialog(Path("saved"));
  Click(form_->Save);
  ASSERT_EQ(ReadBytes(Path("saved")), "Memo1\r\n");
  EXPECT_EQ(Entries(settings), std::vector<std::string>{});
  EXPECT_EQ(Entries(temporary), std::vector<std::string>{});
}

TEST_F(ClickTest, AFileThatCannotBeWrittenShowsTheBoxAndKeepsItsContent) {
  WriteBytes(Path("locked"), "old");
  chmod(Path("locked").c_str(), 0444);
  TypeInDialog(Path("locked"));
  Click(form_->Save);
  EXPECT_EQ(ReadBytes(Path("locked")), "old");
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "Gen");
  EXPECT_EQ(boxes_[0].text.toStdString(), "Cannot create file " + Path("locked") + ".");
  EXPECT_EQ(boxes_[0].reason.toStdString(), SystemReason(EACCES) + ".");
  EXPECT_EQ(form_->Memo1->Text(), "Memo1\r\n");
}

// The first dialog opens in the user's documents folder (here the home
// folder, which names none), never beside the templates; saving over one
// of them is refused and changes nothing.
TEST_F(ClickTest, TheFirstDialogOpensInTheDocumentsFolderAndNoTemplateIsWrittenOver) {
  Templates("one", "two", "three", "four");
  const std::string home = Path("home");
  std::filesystem::create_directory(home);
  const QByteArray savedHome = qgetenv("HOME");
  qputenv("HOME", home.c_str());
  form_ = std::make_unique<TForm1>(application_, dir_);
  qputenv("HOME", savedHome);
  QString opened;
  form_->SaveDialog1->SetRunner([&](QFileDialog& dialog) {
    opened = dialog.directory().absolutePath();
    dialog.reject();
    return dialog.result();
  });
  Click(form_->Save);
  EXPECT_EQ(opened.toStdString(), home);

  TypeInDialog(Path("4.s"));
  Click(form_->Save);
  EXPECT_EQ(ReadBytes(Path("4.s")), "four");
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text.toStdString(), "Cannot create file " + Path("4.s") + ".");
  EXPECT_EQ(boxes_[0].reason.toStdString(), "it is the template 4.s that the script is made from.");
}

// A file-size limit fails the Save with its box, as a full disk does: the
// program ignores the signal that would otherwise end it at the limit.
TEST_F(ClickTest, AFileSizeLimitShowsTheWriteErrorAndKeepsTheOldFile) {
  Templates("", "", "", "");
  Click(form_->Go);
  ASSERT_GT(form_->Memo1->Text().size(), 16384u);
  WriteBytes(Path("script"), "old");
  TypeInDialog(Path("script"));

  ReportWriteLimitsAsErrors();
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit limited = saved;
  limited.rlim_cur = 16384;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  Click(form_->Save);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);

  EXPECT_EQ(ReadBytes(Path("script")), "old");
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text.toStdString(), "Stream write error.");
  EXPECT_EQ(boxes_[0].reason.toStdString(), Path("script") + ": " + SystemReason(EFBIG) + ".");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    names.push_back(entry.path().filename());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"1.s", "2.s", "3.s", "4.s", "script"}));
}

TEST_F(ClickTest, APathLongerThan259CharactersIsSaved) {
  std::string folder = dir_;
  while (folder.size() < 300) folder += "/" + std::string(60, 'd');
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/script.s";
  ASSERT_GT(path.size(), 259u);
  TypeInDialog(path);
  Click(form_->Save);
  EXPECT_EQ(ReadBytes(path), "Memo1\r\n");
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ClickTest, TheDialogStandsCentredAThirdDownTheMonitor) {
  form_->show();
  QRect placed, monitor;
  form_->SaveDialog1->SetRunner([&](QFileDialog& dialog) {
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
    EXPECT_EQ(dialog.defaultSuffix(), "");
    dialog.show();
    QApplication::processEvents();
    placed = dialog.frameGeometry();
    monitor = form_->screen()->geometry();
    dialog.reject();
    return dialog.result();
  });
  Click(form_->Save);
  ASSERT_TRUE(placed.isValid());
  // Equal space left and right (within a pixel of rounding); above it,
  // half the space below.
  EXPECT_LE(std::abs((placed.left() - monitor.left()) - (monitor.right() - placed.right())), 1);
  EXPECT_LE(std::abs(2 * (placed.top() - monitor.top()) - (monitor.bottom() - placed.bottom())), 2);
}

TEST_F(ClickTest, TheDialogShowsEveryColumnOfItsListWhole) {
  // A folder with a file of each width of size: bytes, KiB and MiB.
  WriteBytes(dir_ + "/scene.s", std::string(18 * 1024 + 100, 'x'));
  WriteBytes(dir_ + "/large scene.s", std::string(3 * 1024 * 1024 + 5000, 'x'));
  std::filesystem::create_directory(dir_ + "/older scenes");
  form_->SaveDialog1->FileName = dir_ + "/scene.s";
  form_->show();
  form_->SaveDialog1->SetRunner([&](QFileDialog& dialog) {
    dialog.show();
    auto* view = dialog.findChild<QTreeView*>("treeView");
    if (!view) {
      ADD_FAILURE() << "the dialog has no detailed list";
      return int{QDialog::Rejected};
    }
    EXPECT_TRUE(view->isVisible()) << "the dialog does not open on its detailed list";
    // The folder is read in the background: wait for its seven entries,
    // each with its size, type and date.
    EXPECT_TRUE(QTest::qWaitFor([&] {
      const QAbstractItemModel* model = view->model();
      const QModelIndex root = view->rootIndex();
      if (model->rowCount(root) != 7) return false;
      for (int row = 0; row < 7; ++row) {
        for (int column = 2; column < model->columnCount(root); ++column) {
          if (model->index(row, column, root).data().toString().isEmpty()) return false;
        }
      }
      return true;
    }));
    QHeaderView* header = view->header();
    // What the column's texts need (public on the base class only).
    const QAbstractItemView& list = *view;
    for (int column = 1; column < header->count(); ++column) {
      EXPECT_GE(header->sectionSize(column), list.sizeHintForColumn(column))
          << view->model()->headerData(column, Qt::Horizontal).toString().toStdString();
    }
    EXPECT_LE(header->length(), view->viewport()->width()) << "the last column is cut off";
    dialog.reject();
    return dialog.result();
  });
  Click(form_->Save);
}

TEST_F(ClickTest, OnAScreenTooSmallTheDialogIsWholeOnIt) {
  QScreen* small = ScreenNamed("small");
  if (!small) GTEST_SKIP() << "no small screen on this platform";
  form_->SetOuterGeometry(form_->OuterGeometry().translated(small->geometry().topLeft()));
  form_->show();
  QRect placed;
  form_->SaveDialog1->SetRunner([&](QFileDialog& dialog) {
    dialog.show();
    QApplication::processEvents();
    placed = dialog.frameGeometry();
    dialog.reject();
    return dialog.result();
  });
  Click(form_->Save);
  EXPECT_TRUE(small->availableGeometry().contains(placed)) << ::testing::PrintToString(placed);
}

}  // namespace
}  // namespace cubegen::testing
