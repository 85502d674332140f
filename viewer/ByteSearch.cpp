#include "viewer/ByteSearch.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define SCOURLY_X86 1
#endif

namespace {

// How often a byte value turns up in ordinary files, roughly: higher is more common. The scan
// looks for the needle's two least common bytes, so it stops at few false candidates.
int Commonness(uint8_t b) {
  static constexpr char letters[] = "etaoinshrdlcumwfgypbvkjxqz";
  if (b == 0 || b == ' ') return 255;
  if (b == 0xFF) return 200;
  if (b >= 'a' && b <= 'z') return 240 - 4 * static_cast<int>(std::strchr(letters, b) - letters);
  if (b >= 'A' && b <= 'Z') return 120 - 2 * static_cast<int>(std::strchr(letters, b - 'A' + 'a') - letters);
  if (b == '\n' || b == '\r') return 190;
  if (b >= '0' && b <= '9') return 150;
  if (std::strchr(".,;:-_/()\"'=", b) && b) return 130;
  if (b < 0x20) return 60;
  if (b < 0x80) return 90;
  return 40;
}

}  // namespace

TLowerTable AsciiLowerTable() {
  TLowerTable table{};
  for (int i = 0; i < 256; ++i) table[static_cast<size_t>(i)] = static_cast<uint8_t>(i >= 'A' && i <= 'Z' ? i + 32 : i);
  return table;
}

TLowerTable LowerTableOf(const TCodePageFolding& page) {
  TLowerTable table{};
  for (int b = 0; b < 256; ++b) {
    const uint8_t byte = static_cast<uint8_t>(b);
    table[byte] = byte;
    const wchar_t c = page.CharOf(byte);
    if (c == 0) continue;
    const wchar_t lower = page.LowerOf(c);
    if (lower == c) continue;
    const int back = page.ByteOf(lower);
    if (back >= 0 && back < 256) table[byte] = static_cast<uint8_t>(back);
  }
  return table;
}

TByteSearch::TByteSearch(std::string needle, bool matchCase, const TLowerTable& lower)
    : needle_(std::move(needle)), matchCase_(matchCase), lower_(lower) {
  if (needle_.empty()) return;
  if (!matchCase_)
    for (char& c : needle_) c = static_cast<char>(lower_[static_cast<uint8_t>(c)]);

  // The byte values each position accepts: itself, or every byte that folds to it.
  struct Choice {
    size_t pos;
    uint8_t a, b;
    int score;
  };
  std::vector<Choice> choices;
  for (size_t i = 0; i < needle_.size(); ++i) {
    const uint8_t n = static_cast<uint8_t>(needle_[i]);
    if (matchCase_) {
      choices.push_back({i, n, n, Commonness(n)});
      continue;
    }
    uint8_t found[3];
    int count = 0;
    for (int v = 0; v < 256 && count < 3; ++v)
      if (lower_[static_cast<size_t>(v)] == n) found[count++] = static_cast<uint8_t>(v);
    if (count == 0 || count > 2) continue;  // not expressible as one or two bytes
    const uint8_t a = found[0], b = count == 2 ? found[1] : found[0];
    choices.push_back({i, a, b, a == b ? Commonness(a) : std::max(Commonness(a), Commonness(b)) + 8});
  }
  if (choices.empty()) return;
  std::stable_sort(choices.begin(), choices.end(), [](const Choice& x, const Choice& y) { return x.score < y.score; });
  const Choice& c1 = choices[0];
  // The second position: the next rarest at another place (the same one for a single byte).
  const Choice* c2 = &c1;
  for (const Choice& c : choices)
    if (c.pos != c1.pos) {
      c2 = &c;
      break;
    }
  pos1_ = c1.pos;
  first1_ = c1.a;
  second1_ = c1.b;
  pos2_ = c2->pos;
  first2_ = c2->a;
  second2_ = c2->b;
  vectorOk_ = true;
}

bool TByteSearch::MatchesAt(const uint8_t* at) const {
  if (matchCase_) return std::memcmp(at, needle_.data(), needle_.size()) == 0;
  for (size_t i = 0; i < needle_.size(); ++i)
    if (lower_[at[i]] != static_cast<uint8_t>(needle_[i])) return false;
  return true;
}

size_t TByteSearch::FindScalar(const uint8_t* data, size_t size, size_t from) const {
  const size_t n = size - needle_.size() + 1;
  for (size_t p = from; p < n; ++p)
    if (MatchesAt(data + p)) return p;
  return npos;
}

#ifdef SCOURLY_X86
namespace {

struct Kernel {
  const uint8_t* data;
  size_t candidates;  // positions 0 .. candidates - 1 may start a match
  size_t pos1, pos2;
  uint8_t a1, b1, a2, b2;
};

template <typename Verify>
size_t ScanSse2(const Kernel& k, size_t& p, Verify verify) {
  const __m128i va1 = _mm_set1_epi8(static_cast<char>(k.a1)), vb1 = _mm_set1_epi8(static_cast<char>(k.b1));
  const __m128i va2 = _mm_set1_epi8(static_cast<char>(k.a2)), vb2 = _mm_set1_epi8(static_cast<char>(k.b2));
  for (; p + 16 <= k.candidates; p += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(k.data + p + k.pos1));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(k.data + p + k.pos2));
    const __m128i hit1 = _mm_or_si128(_mm_cmpeq_epi8(x, va1), _mm_cmpeq_epi8(x, vb1));
    const __m128i hit2 = _mm_or_si128(_mm_cmpeq_epi8(y, va2), _mm_cmpeq_epi8(y, vb2));
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(hit1, hit2)));
    while (mask) {
      const size_t at = p + static_cast<size_t>(__builtin_ctz(mask));
      if (verify(at)) return at;
      mask &= mask - 1;
    }
  }
  return TByteSearch::npos;
}

template <typename Verify>
__attribute__((target("avx2"))) size_t ScanAvx2(const Kernel& k, size_t& p, Verify verify) {
  const __m256i va1 = _mm256_set1_epi8(static_cast<char>(k.a1)), vb1 = _mm256_set1_epi8(static_cast<char>(k.b1));
  const __m256i va2 = _mm256_set1_epi8(static_cast<char>(k.a2)), vb2 = _mm256_set1_epi8(static_cast<char>(k.b2));
  for (; p + 32 <= k.candidates; p += 32) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(k.data + p + k.pos1));
    const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(k.data + p + k.pos2));
    const __m256i hit1 = _mm256_or_si256(_mm256_cmpeq_epi8(x, va1), _mm256_cmpeq_epi8(x, vb1));
    const __m256i hit2 = _mm256_or_si256(_mm256_cmpeq_epi8(y, va2), _mm256_cmpeq_epi8(y, vb2));
    unsigned mask = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_and_si256(hit1, hit2)));
    while (mask) {
      const size_t at = p + static_cast<size_t>(__builtin_ctz(mask));
      if (verify(at)) return at;
      mask &= mask - 1;
    }
  }
  return TByteSearch::npos;
}

bool HaveAvx2() {
  static const bool have = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return have;
}

}  // namespace
#endif

size_t TByteSearch::FindIn(const uint8_t* data, size_t size) const {
  if (needle_.empty() || size < needle_.size()) return npos;
  size_t p = 0;
#ifdef SCOURLY_X86
  if (vectorOk_) {
    const Kernel k{data, size - needle_.size() + 1, pos1_, pos2_, first1_, second1_, first2_, second2_};
    auto verify = [this, data](size_t at) { return MatchesAt(data + at); };
    const size_t found = HaveAvx2() ? ScanAvx2(k, p, verify) : ScanSse2(k, p, verify);
    if (found != npos) return found;
  }
#endif
  return FindScalar(data, size, p);
}

namespace {

// Reads a search's next block on a thread of its own while the caller searches the current one:
// the copy out of the system's cache and the search then take their time side by side. One read
// is on its way at most; the thread ends with the object, after the read it is doing.
class TReadAhead {
 public:
  explicit TReadAhead(const TBlockReader& read) : read_(read), thread_([this] { Run(); }) {}
  ~TReadAhead() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  TReadAhead(const TReadAhead&) = delete;
  TReadAhead& operator=(const TReadAhead&) = delete;

  void Start(uint64_t offset, uint8_t* buffer, size_t size) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      job_ = {offset, buffer, size};
      requested_ = true;
      done_ = false;
    }
    changed_.notify_all();
  }
  // What the read started last returned (a reader's exception comes out here).
  int64_t Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return done_; });
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    return got_;
  }

 private:
  struct Job {
    uint64_t Offset = 0;
    uint8_t* Buffer = nullptr;
    size_t Size = 0;
  };
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return requested_ || quit_; });
      if (quit_) return;
      const Job job = job_;
      requested_ = false;
      lock.unlock();
      int64_t got = 0;
      std::exception_ptr failure;
      try {
        got = read_(job.Offset, job.Buffer, job.Size);
      } catch (...) {
        failure = std::current_exception();
      }
      lock.lock();
      got_ = got;
      failure_ = failure;
      done_ = true;
      changed_.notify_all();
    }
  }

  const TBlockReader& read_;
  std::mutex mutex_;
  std::condition_variable changed_;
  Job job_;
  bool requested_ = false, done_ = false, quit_ = false;
  int64_t got_ = 0;
  std::exception_ptr failure_;
  std::thread thread_;  // last: it starts once everything it uses is there
};

}  // namespace

TSearchResult SearchStream(const TByteSearch& search, uint64_t start, uint64_t size, const TBlockReader& read,
                           const TCancelCheck& cancelled, size_t blockSize) {
  TSearchResult result;
  const size_t length = search.Length();
  if (length == 0 || start >= size || size - start < length) return result;
  // Each buffer has room for the carry before its block: the last length - 1 bytes of the block
  // before, which may begin a match that this block completes.
  const size_t keep = length - 1;
  std::vector<uint8_t> buffers[2];
  buffers[0].resize(blockSize + keep);
  int current = 0;
  size_t begin = keep;     // where the current buffer's bytes start
  uint64_t base = start;   // the file offset of buffers[current][begin]
  uint64_t next = start;   // the file offset of the next read
  if (cancelled && cancelled()) {
    result.End = TSearchEnd::Cancelled;
    return result;
  }
  size_t want = static_cast<size_t>(std::min<uint64_t>(blockSize, size - next));
  int64_t got = read(next, buffers[0].data() + keep, want);
  // The next blocks are read ahead once the first did not end the search (a search that finds
  // its match in the first block, as a repeated one often does, starts no thread).
  std::optional<TReadAhead> ahead;
  for (;;) {
    if (got < 0) {
      result.End = TSearchEnd::ReadFailed;
      result.FailedAt = next;
      return result;
    }
    next += static_cast<uint64_t>(got);
    const size_t filled = keep - begin + static_cast<size_t>(got);
    const bool more = static_cast<size_t>(got) == want && want != 0 && next < size;
    size_t wantNext = 0;
    if (more) {
      if (cancelled && cancelled()) {
        result.End = TSearchEnd::Cancelled;
        return result;
      }
      wantNext = static_cast<size_t>(std::min<uint64_t>(blockSize, size - next));
      if (!ahead) {
        buffers[1].resize(blockSize + keep);
        ahead.emplace(read);
      }
      ahead->Start(next, buffers[1 - current].data() + keep, wantNext);
    }
    const size_t found = search.FindIn(buffers[current].data() + begin, filled);
    if (found != TByteSearch::npos) {
      result.End = TSearchEnd::Found;
      result.Offset = static_cast<int64_t>(base + found);
      return result;
    }
    if (!more) return result;
    got = ahead->Wait();
    const size_t carry = std::min(keep, filled);
    uint8_t* const following = buffers[1 - current].data();
    std::memcpy(following + keep - carry, buffers[current].data() + begin + filled - carry, carry);
    base += filled - carry;
    begin = keep - carry;
    want = wantNext;
    current = 1 - current;
  }
}
