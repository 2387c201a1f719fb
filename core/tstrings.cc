#include "core/tstrings.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <utility>

#include "core/errors.h"
#include "core/input_file.h"

namespace cubegen {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// A file is read in pieces of this size.
constexpr std::size_t kReadChunk = std::size_t{1} << 16;
// The most memory a list keeps from a text it replaced (TStrings::spare_).
constexpr std::size_t kLargestSpare = std::size_t{8} << 20;

// Buffers of this many bytes and more grow in large steps.
constexpr std::size_t kLargeBuffer = std::size_t{256} << 10;
// Makes room in `text` for `needed` bytes, `most` being as many as it can
// ever need. A small text doubles. A large one (a script's) grows fourfold,
// so that a script of some MB is copied only a few times as it grows.
void MakeRoom(std::string& text, std::size_t needed, std::size_t most) {
  if (needed <= text.capacity()) return;
  if (needed < kLargeBuffer) {
    text.reserve(std::max(needed, 2 * text.capacity()));
    return;
  }
  std::string bigger;
  bigger.reserve(std::max(needed, std::min(4 * text.capacity(), most)));
  bigger.append(text);
  text.swap(bigger);
}

}  // namespace

// Splits a stream of bytes into lines by the reading rule, chunk by chunk,
// so a file is never held twice and an oversized one is stopped early.
class TStrings::Splitter {
 public:
  explicit Splitter(TStrings& out) : out_(out) {}

  /// Takes the next chunk; returns false once a NUL has ended the text.
  bool Feed(std::string_view chunk) {
    bool more = true;
    if (const void* nul = std::memchr(chunk.data(), '\0', chunk.size())) {
      chunk = chunk.substr(0, static_cast<const char*>(nul) - chunk.data());
      more = false;
    }
    const char* p = chunk.data();
    const char* end = p + chunk.size();
    if (skipLf_ && p != end) {
      if (*p == '\n') ++p;
      skipLf_ = false;
    }
    // Bytes from `run` to `p` go into the text as they stand: plain bytes and
    // CR LF pairs need no change, so a text already in CR LF form is copied
    // in a few large pieces, and only a lone CR or LF cuts the run to put a
    // CR LF in its place. The next CR and LF are looked up once each and
    // reused until passed, so the chunk is scanned at memchr speed.
    const char* run = p;
    const char* cr = Find(p, end, '\r');
    const char* lf = Find(p, end, '\n');
    while (p != end) {
      const char* brk = cr < lf ? cr : lf;
      if (brk == end) {  // the last line of the chunk goes on in the next one
        lineOpen_ = true;
        p = end;
        break;
      }
      lineOpen_ = false;
      if (brk == cr && brk + 1 != end && brk[1] == '\n') {
        p = brk + 2;
        lf = Find(p, end, '\n');
      } else {
        Copy(run, brk);
        // A lone break becomes CR LF, and so does every break of its kind
        // right after it that is surely lone too (an LF after an LF, a CR
        // before another CR): a run of empty lines is written at once.
        const char* next = brk + 1;
        if (brk == lf) {
          while (next != end && *next == '\n') ++next;
        } else {
          while (next + 1 < end && next[0] == '\r' && next[1] == '\r') ++next;
        }
        Breaks(static_cast<std::size_t>(next - brk));
        p = run = next;
        // An LF at the start of the next chunk belongs to a CR that ends this one.
        if (brk == cr && p == end) skipLf_ = true;
        if (brk == lf) lf = Find(p, end, '\n');
      }
      if (brk == cr) cr = Find(p, end, '\r');
    }
    Copy(run, p);
    CheckCapacity();
    return more;
  }

  /// Ends the text: a last line without a break counts like one with it.
  void Finish() {
    if (lineOpen_) Break();
  }

 private:
  static const char* Find(const char* p, const char* end, char c) {
    const void* hit = std::memchr(p, c, end - p);
    return hit ? static_cast<const char*>(hit) : end;
  }

  // Refuses a piece that would take the text past the capacity before it
  // is copied: the buffer then never grows beyond the capacity, so each
  // piece costs its own length however many pieces the text has.
  void Copy(const char* from, const char* to) {
    if (out_.text_.size() + (to - from) > out_.capacity_) throw EOutOfCapacity();
    MakeRoom(out_.text_, out_.text_.size() + (to - from), out_.capacity_);
    out_.text_.append(from, to);
  }

  void Break() {
    Breaks(1);
    lineOpen_ = false;
  }

  // Appends `count` CR LF pairs, in copies of a block of them.
  void Breaks(std::size_t count) {
    static const std::string block = [] {
      std::string pairs;
      for (int i = 0; i < 2048; ++i) pairs += kCrLf;
      return pairs;
    }();
    for (std::size_t bytes = 2 * count; bytes != 0;) {
      const std::size_t piece = std::min(bytes, block.size());
      Copy(block.data(), block.data() + piece);
      bytes -= piece;
    }
  }

  void CheckCapacity() const {
    if (out_.text_.size() + (lineOpen_ ? kCrLf.size() : 0) > out_.capacity_) {
      throw EOutOfCapacity();
    }
  }

  TStrings& out_;
  bool lineOpen_ = false;  // a line has started and has no break yet
  bool skipLf_ = false;    // the previous chunk ended in CR
};

void TStrings::Clear() {
  ClearText();
  if (armed_ != nullptr) {
    store_ = armed_;
    armed_ = nullptr;
  }
  if (store_ != nullptr) {
    store_->Clear();
    passed_ = 0;
  }
}

void TStrings::ClearText() {
  ++changes_;
  later_ = nullptr;
  text_.clear();
}

void TStrings::PassOnAfterClear(LineStore* store) {
  StopPassing();
  armed_ = store;
}

bool TStrings::EndPassing() {
  armed_ = nullptr;
  if (store_ == nullptr) return false;
  PassOn(true);
  store_ = nullptr;
  return true;
}

void TStrings::PassOn(bool all) const {
  // Pieces of some MB: the list's buffer is reused for each, and the store
  // takes few of them.
  constexpr std::size_t kPiece = std::size_t{4} << 20;
  if (store_ == nullptr || text_.empty() || (!all && text_.size() < kPiece)) return;
  store_->Append(text_);
  passed_ += text_.size();
  text_.clear();
}

void TStrings::StopPassing() const {
  armed_ = nullptr;
  if (store_ == nullptr) return;
  PassOn(true);
  LineStore* const store = store_;
  store_ = nullptr;
  // The lines come back from the store when next read; a replacement
  // drops them unread.
  later_ = [store] { return store->Text(); };
}

void TStrings::Reserve(std::size_t bytes) {
  TakeLaterText();
  if (store_ != nullptr) {
    store_->Reserve(std::min(passed_ + text_.size() + bytes, capacity_));
    return;
  }
  text_.reserve(std::min(text_.size() + bytes, capacity_));
}

std::string TStrings::ReleaseText() {
  StopPassing();
  TakeLaterText();
  std::string text;
  text.swap(text_);
  ClearText();
  return text;
}

void TStrings::Add(std::string_view line) {
  assert(line.find_first_of(kCrLf) == std::string_view::npos);
  TakeLaterText();
  if (passed_ + text_.size() + line.size() + kCrLf.size() > capacity_) throw EOutOfCapacity();
  MakeRoom(text_, text_.size() + line.size() + kCrLf.size(), capacity_);
  ++changes_;
  text_.append(line);
  text_.append(kCrLf);
  PassOn(false);
}

void TStrings::AddText(std::string_view text) {
  assert(text.empty() || text.ends_with(kCrLf));
  TakeLaterText();
  if (passed_ + text_.size() + text.size() > capacity_) throw EOutOfCapacity();
  MakeRoom(text_, text_.size() + text.size(), capacity_);
  ++changes_;
  text_.append(text);
  PassOn(false);
}

void TStrings::SetTextLater(std::function<std::string_view()> source) {
  StopPassing();
  ClearText();
  later_ = std::move(source);
}

void TStrings::TakeLaterText() const {
  if (!later_) return;
  const std::function<std::string_view()> source = std::move(later_);
  later_ = nullptr;
  // The lines were announced as changed when the text was promised, and
  // the list was emptied then: only the text changes now.
  TStrings loaded(capacity_);
  loaded.SetText(source());
  text_.swap(loaded.text_);
}

void TStrings::SetText(std::string_view bytes) {
  StopPassing();
  TStrings loaded(capacity_);
  Splitter splitter(loaded);
  splitter.Feed(bytes);
  splitter.Finish();
  TakeText(loaded);
}

void TStrings::TakeText(TStrings& loaded) {
  ClearText();
  std::swap(text_, loaded.text_);
  if (loaded.text_.capacity() <= kLargestSpare) {
    loaded.text_.clear();
    spare_.swap(loaded.text_);
  }
}

void TStrings::LoadFrom(InputFile& file) {
  StopPassing();
  TStrings loaded(capacity_);
  loaded.text_.swap(spare_);
  // The file's size foretells the text's (give or take its line breaks): one
  // allocation instead of a doubling series for each load.
  const std::uint64_t size = file.SizeHint();
  if (size > 0 && size < capacity_)
    loaded.text_.reserve(static_cast<std::size_t>(size) + kCrLf.size());
  Splitter splitter(loaded);
  // Reused for every read of the file; no larger than a small file needs.
  std::string chunk(static_cast<std::size_t>(std::clamp<std::uint64_t>(size + 1, 4096, kReadChunk)),
                    '\0');
  for (;;) {
    const std::size_t got = file.Read(chunk.data(), chunk.size());
    if (got == 0 || !splitter.Feed(std::string_view(chunk.data(), got))) break;
  }
  splitter.Finish();
  TakeText(loaded);
}

}  // namespace cubegen
