#include "platform/tstrings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/errors.h"
#include "platform/safe_file.h"

namespace cubegen {

namespace {
constexpr std::string_view kCrLf = "\r\n";
}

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
    // The next CR and LF are looked up once each and reused until passed,
    // so a chunk is scanned at memchr speed whatever its breaks look like.
    const char* cr = Find(p, end, '\r');
    const char* lf = Find(p, end, '\n');
    while (p != end) {
      const char* brk = cr < lf ? cr : lf;
      if (brk != p) Plain(p, brk);
      if (brk == end) break;
      Break();
      p = brk + 1;
      if (brk == cr) {
        if (p == end) {
          skipLf_ = true;  // an LF at the start of the next chunk ends the same break
        } else if (*p == '\n') {
          ++p;
          lf = Find(p, end, '\n');
        }
        cr = Find(p, end, '\r');
      } else {
        lf = Find(p, end, '\n');
      }
    }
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

  void Plain(const char* from, const char* to) {
    if (!lineOpen_) {
      out_.starts_.push_back(out_.text_.size());
      lineOpen_ = true;
    }
    out_.text_.append(from, to);
  }

  void Break() {
    if (!lineOpen_) out_.starts_.push_back(out_.text_.size());
    out_.text_.append(kCrLf);
    lineOpen_ = false;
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
  text_.clear();
  starts_.clear();
}

void TStrings::Add(std::string_view line) {
  assert(line.find_first_of(kCrLf) == std::string_view::npos);
  if (text_.size() + line.size() + kCrLf.size() > capacity_) throw EOutOfCapacity();
  starts_.push_back(text_.size());
  text_.append(line);
  text_.append(kCrLf);
}

void TStrings::AddStrings(const TStrings& other) {
  if (text_.size() + other.text_.size() > capacity_) throw EOutOfCapacity();
  const std::size_t base = text_.size();
  starts_.reserve(starts_.size() + other.starts_.size());
  for (std::size_t start : other.starts_) starts_.push_back(base + start);
  text_.append(other.text_);
}

std::string_view TStrings::operator[](int index) const {
  const auto i = static_cast<std::size_t>(index);
  const std::size_t end = (i + 1 < starts_.size() ? starts_[i + 1] : text_.size()) - kCrLf.size();
  return std::string_view(text_).substr(starts_[i], end - starts_[i]);
}

void TStrings::SetText(std::string_view bytes) {
  TStrings loaded(capacity_);
  Splitter splitter(loaded);
  splitter.Feed(bytes);
  splitter.Finish();
  std::swap(text_, loaded.text_);
  std::swap(starts_, loaded.starts_);
}

void TStrings::LoadFromFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw EFOpenError(path);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};

  TStrings loaded(capacity_);
  Splitter splitter(loaded);
  // Reused for every read of the file.
  std::string chunk(std::size_t{1} << 16, '\0');
  for (;;) {
    const ssize_t got = ::read(fd, chunk.data(), chunk.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      throw EFOpenError(path);  // a folder, or a file the system cannot read
    }
    if (got == 0 || !splitter.Feed(std::string_view(chunk.data(), got))) break;
  }
  splitter.Finish();
  std::swap(text_, loaded.text_);
  std::swap(starts_, loaded.starts_);
}

void TStrings::SaveToFile(const std::string& path) const { WriteFileAtomically(path, text_); }

}  // namespace cubegen
