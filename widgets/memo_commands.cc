/*
 * Runs the memo commands and keeps a find dialog's state between searches. RunMemoCommand hands a
 * command to the FindSession or to the line dialog. Searches from the dialog and repeated ones
 * meet in FindSession::Find, which remembers the request, searches the memo and passes the outcome
 * to the toolkit's virtual methods. FindNext does nothing until Open has set the memo.
 */
#include "widgets/memo_commands.h"

#include "widgets/scintilla_memo.h"

namespace cubegen {

void FindSession::Open(ScintillaMemo& memo) {
  memo_ = &memo;
  if (!keepStatus_) status_.clear();
  keepStatus_ = false;
  ShowDialog(memo.TextToFind());
  ShowStatus(status_);
}

void FindSession::FindAgain(ScintillaMemo& memo, bool down) {
  if (const std::optional<FindRequest> again = last_.Again(down)) {
    Find(&memo, *again);
  } else {
    Open(memo);
  }
}

void FindSession::FindNext(const FindRequest& request) { Find(memo_, request); }

void FindSession::Find(ScintillaMemo* memo, const FindRequest& request) {
  if (!memo) return;
  // Remembered before the search, so that a text that was not found can be repeated too.
  last_.Remember(request);
  const FindResult result = memo->Find(request);
  const bool shown = Shown();
  const FindNotice notice = NoticeOf(result, request, shown);
  status_ = notice.text;
  keepStatus_ = notice.keepForNextOpen;
  ShowStatus(status_);
  // A match under the dialog would be found and not seen.
  if (shown && result != FindResult::kNotFound) MoveOffSelection(*memo);
  if (notice.beep) Beep();
}

void RunMemoCommand(MemoCommand command, ScintillaMemo& memo, FindSession& find,
                    const LineAsker& askLine) {
  switch (command) {
    case MemoCommand::kNone:
      return;
    case MemoCommand::kFind:
      find.Open(memo);
      return;
    case MemoCommand::kFindNext:
    case MemoCommand::kFindPrevious:
      find.FindAgain(memo, command == MemoCommand::kFindNext);
      return;
    case MemoCommand::kGoToLine: {
      const std::intptr_t caret = memo.CaretLine();
      // Without an answer the caret stays where it is.
      if (const std::optional<std::intptr_t> line =
              askLine({memo.LineCount(), caret, CaretLineNote(caret, memo.LineNote(caret))})) {
        memo.GoToLine(*line);
      }
      return;
    }
  }
}

}  // namespace cubegen
