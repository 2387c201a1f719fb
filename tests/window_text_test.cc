// The memos hold bytes, not just text: whatever bytes a template has come
// back unchanged through the real widget, and what the user types reaches
// the handlers and the saved file.

#include <random>

#include "generator/run.h"
#include "platform/qt/tbutton.h"
#include "platform/qt/tform.h"
#include "platform/qt/tmemo.h"
#include "window_test_util.h"

namespace cubegen::testing {
namespace {

// Random bytes, half of them drawn from those that make line breaks, UTF-8
// sequences and the characters the widget treats specially.
std::string RandomBytes(std::mt19937& random, std::size_t length, bool withNul) {
  static const std::string pool =
      "\r\n\r\n\xC2\xA0\xE2\x80\xA8\xA9\xEF\xB7\x90\x91\xBB\xBF\xF0\x9F\x98\xED\xA0\xB0\xDC\x80";
  std::string bytes(length, '\0');
  for (char& b : bytes) {
    do {
      b = random() % 2 ? pool[random() % pool.size()] : static_cast<char>(random() % 256);
    } while (!withNul && b == '\0');
  }
  return bytes;
}

std::string EveryByteValue() {
  std::string bytes;
  for (int b = 1; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

TEST(MemoTextTest, AnyBytesComeBackThroughTheWidget) {
  TMemo memo;
  std::vector<std::string> inputs = {
      EveryByteValue(),
      "\xEF\xBB\xBF"
      "starts with a byte-order mark",
      "\xC2\xA0 \xE2\x80\xA8 \xE2\x80\xA9 \xEF\xB7\x90 \xEF\xB7\x91 \r \n \r\r\n\n",
      std::string("nul\0inside", 10),
  };
  for (int b = 0; b < 256; ++b) inputs.push_back(std::string("a") + static_cast<char>(b) + "b");
  std::mt19937 random(7);
  for (int i = 0; i < 2000; ++i) inputs.push_back(RandomBytes(random, random() % 64, true));
  for (const std::string& bytes : inputs) {
    memo.SetText(bytes);
    ASSERT_EQ(memo.Text(), bytes) << ::testing::PrintToString(bytes);
  }
}

TEST(MemoTextTest, HandlersSeeWhatWasTypedAndTheirLinesShowAfterwards) {
  TForm form;
  auto* memo = new TMemo(&form);
  auto* button = new TButton(&form);
  form.show();
  memo->setFocus();
  QTest::keyClicks(memo, "ab");
  QTest::keyClick(memo, Qt::Key_Return);
  TypeText(memo, QString("c") + QChar(0x00A0));
  QTest::keyClick(memo, Qt::Key_Return, Qt::ShiftModifier);  // a line break of its own kind
  QTest::keyClicks(memo, "d");

  std::vector<std::string> seen;
  std::string shownDuringHandler;
  button->OnClick = [&](QObject*) {
    for (int i = 0; i < memo->Lines.Count(); ++i) seen.emplace_back(memo->Lines[i]);
    memo->Lines.Add("added");
    memo->Lines.Add("");
    shownDuringHandler = memo->Text();
  };
  button->click();
  EXPECT_EQ(seen, (std::vector<std::string>{"ab", "c\xC2\xA0", "d"}));
  EXPECT_EQ(shownDuringHandler, "ab\r\nc\xC2\xA0\r\nd");
  EXPECT_EQ(memo->Text(), "ab\r\nc\xC2\xA0\r\nd\r\nadded\r\n\r\n");
}

class LosslessGoSaveTest : public WindowTest {};

TEST_F(LosslessGoSaveTest, GoThenSaveWritesTheGeneratorsBytes) {
  TypeInDialog(Path("out"));
  std::mt19937 random(11);
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    if (round == 0) {
      // A byte-order mark, then the characters the widget would turn into
      // breaks or spaces.
      Templates(EveryByteValue(),
                "\xEF\xBB\xBF\xEF\xB7\x90\xEF\xB7\x91\xE2\x80\xA8\xE2\x80\xA9\xC2\xA0",
                EveryByteValue() + "\r\n", "\x80\xFF\r\n");
    } else {
      Templates(RandomBytes(random, random() % 300, true), RandomBytes(random, 40, true),
                RandomBytes(random, random() % 300, true), RandomBytes(random, 30, false));
    }
    TStrings script, staging;
    GenerateScript(script, staging, dir_);
    Click(form_->Go);
    Click(form_->Save);
    ASSERT_EQ(ReadBytes(Path("out")), script.Text());
    ASSERT_EQ(form_->Memo2->Text(), staging.Text());
  }
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
}  // namespace cubegen::testing
