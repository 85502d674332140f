#include "viewer/ByteSearch.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <mutex>
#include <system_error>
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

constexpr uint64_t NoBlock = UINT64_MAX;

// A search split into blocks that several workers take in turn, each reading its block with a
// reader of its own and searching it at once while the data is still in the processor's cache.
// A block is read with the needle's length - 1 bytes of the next one, so a match that crosses
// into the next block is found by the block it starts in. Whatever ends the search (a match, a
// failed or short read, a cancel, a reader's exception) ends it at its block; the lowest such
// block decides, so the result is what a search of one block after another would give.
class TBlockSearch {
 public:
  TBlockSearch(const TByteSearch& search, uint64_t start, uint64_t size, size_t blockSize)
      : search_(search),
        start_(start),
        size_(size),
        blockSize_(blockSize),
        blockCount_((size - start + blockSize - 1) / blockSize) {}

  // Takes blocks until none is left or an earlier one ended the search. Only the caller's
  // thread passes the cancel check (it may look at the thread's own messages); stopAfterOne
  // makes it return after its first block.
  void Work(const TBlockReader& read, std::vector<uint8_t>& buffer, const TCancelCheck* cancelled,
            bool stopAfterOne = false) {
    for (;;) {
      const uint64_t block = nextBlock_.fetch_add(1);
      if (block >= blockCount_ || block > endBlock_.load()) return;
      if (cancelled && *cancelled && (*cancelled)()) {
        TSearchResult cancel;
        cancel.End = TSearchEnd::Cancelled;
        End(block, cancel, nullptr);
        return;
      }
      try {
        SearchBlock(block, read, buffer);
      } catch (...) {
        End(block, TSearchResult{}, std::current_exception());
        return;
      }
      if (stopAfterOne) return;
    }
  }

  bool MoreToDo() const { return endBlock_.load() == NoBlock && nextBlock_.load() < blockCount_; }

  // The deciding block's result; its reader's exception comes out here.
  TSearchResult Result() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (failure_) std::rethrow_exception(failure_);
    return result_;
  }

 private:
  void SearchBlock(uint64_t block, const TBlockReader& read, std::vector<uint8_t>& buffer) {
    const uint64_t offset = start_ + block * blockSize_;
    const size_t want = static_cast<size_t>(std::min<uint64_t>(blockSize_ + search_.Length() - 1, size_ - offset));
    if (buffer.size() < want) buffer.resize(want);
    const int64_t got = read(offset, buffer.data(), want);
    TSearchResult result;
    if (got < 0) {
      result.End = TSearchEnd::ReadFailed;
      result.FailedAt = offset;
      End(block, result, nullptr);
      return;
    }
    // Candidates past this block's own bytes need bytes of the next block beyond the overlap,
    // so every match found here starts in this block.
    const size_t found = search_.FindIn(buffer.data(), static_cast<size_t>(got));
    if (found != TByteSearch::npos) {
      result.End = TSearchEnd::Found;
      result.Offset = static_cast<int64_t>(offset + found);
      End(block, result, nullptr);
    } else if (static_cast<size_t>(got) < want) {
      End(block, result, nullptr);  // the file ended early: nothing after this block
    }
  }

  void End(uint64_t block, const TSearchResult& result, std::exception_ptr failure) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (block >= endBlock_.load()) return;
    endBlock_ = block;
    result_ = result;
    failure_ = std::move(failure);
  }

  const TByteSearch& search_;
  const uint64_t start_, size_;
  const size_t blockSize_;
  const uint64_t blockCount_;
  std::atomic<uint64_t> nextBlock_{0};
  std::atomic<uint64_t> endBlock_{NoBlock};
  std::mutex mutex_;
  TSearchResult result_;
  std::exception_ptr failure_;
};

}  // namespace

TSearchResult SearchStream(const TByteSearch& search, uint64_t start, uint64_t size,
                           const std::vector<TBlockReader>& readers, const TCancelCheck& cancelled, size_t blockSize) {
  if (search.Length() == 0 || readers.empty() || blockSize == 0 || start >= size || size - start < search.Length())
    return TSearchResult{};
  TBlockSearch blocks(search, start, size, blockSize);
  std::vector<uint8_t> buffer;
  // The first block alone: a repeated search often ends there, and then starts no thread.
  blocks.Work(readers[0], buffer, &cancelled, true);
  if (!blocks.MoreToDo()) return blocks.Result();
  std::vector<std::thread> helpers;
  std::vector<std::vector<uint8_t>> buffers(readers.size() - 1);
  try {
    for (size_t i = 1; i < readers.size(); ++i)
      helpers.emplace_back([&blocks, &reader = readers[i], &own = buffers[i - 1]] { blocks.Work(reader, own, nullptr); });
  } catch (const std::system_error&) {
    // No more threads to be had: those started and this one do the work.
  }
  blocks.Work(readers[0], buffer, &cancelled);
  for (std::thread& helper : helpers) helper.join();
  return blocks.Result();
}
