#pragma once
// The byte viewer's text search: a needle of single-byte characters compared with the file's
// bytes, either exactly or with both sides folded to lower case through a code page's table.
// The scan looks for the needle's two rarest bytes sixteen or thirty-two positions at a time
// (both cases at once when case is ignored) and verifies only where both are present. The
// stream search reads the file in blocks that overlap by the needle's length - 1, so a match
// across a block boundary is found once; past the first block, several workers each read a block
// and search it while it is still in the processor's cache.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Lower-case byte of every byte value.
using TLowerTable = std::array<uint8_t, 256>;
// The table that folds only A-Z.
TLowerTable AsciiLowerTable();

// A code page as case folding sees it, given by the platform: the character of one byte on its
// own (0 when the byte is no character by itself, as a byte of a UTF-8 sequence), the one byte
// that is exactly a character (-1 when there is none, or only a longer sequence or a look-alike),
// and a character's lower case.
struct TCodePageFolding {
  std::function<wchar_t(uint8_t)> CharOf;
  std::function<int(wchar_t)> ByteOf;
  std::function<wchar_t(wchar_t)> LowerOf;
};
// The page's table: a byte folds to the byte of its character's lower case when that is one
// byte of the page, and stays otherwise. In UTF-8 this folds A-Z only; letters of two or more
// bytes are compared as they are, since folding one byte of a sequence would change others.
TLowerTable LowerTableOf(const TCodePageFolding& page);

class TByteSearch {
 public:
  static constexpr size_t npos = static_cast<size_t>(-1);

  // An empty needle finds nothing.
  TByteSearch(std::string needle, bool matchCase, const TLowerTable& lower);

  size_t Length() const { return needle_.size(); }
  // The first position p in data[0, size) where the whole needle matches, or npos.
  size_t FindIn(const uint8_t* data, size_t size) const;

 private:
  bool MatchesAt(const uint8_t* at) const;
  size_t FindScalar(const uint8_t* data, size_t size, size_t from) const;

  std::string needle_;  // folded to lower case when case is ignored
  bool matchCase_;
  TLowerTable lower_;
  // The two rarest positions of the needle and the byte values each may hold (one or two).
  size_t pos1_ = 0, pos2_ = 0;
  uint8_t first1_ = 0, second1_ = 0, first2_ = 0, second2_ = 0;
  bool vectorOk_ = false;
};

// NotInCodePage: the text has characters the code page cannot hold; nothing was searched.
enum class TSearchEnd : uint8_t { Found, NotFound, ReadFailed, Cancelled, NotInCodePage };

struct TSearchResult {
  TSearchEnd End = TSearchEnd::NotFound;
  int64_t Offset = -1;      // the match (Found)
  uint64_t FailedAt = 0;    // where a read failed (ReadFailed)
};

// Reads up to size bytes at offset into buffer; returns the count read (less at the file's
// end) or -1 when the read failed.
using TBlockReader = std::function<int64_t(uint64_t offset, uint8_t* buffer, size_t size)>;
// Asked between blocks on the caller's thread; true ends the search as cancelled.
using TCancelCheck = std::function<bool()>;

inline constexpr size_t SearchBlockSize = 2u << 20;

// The first match at or after start in a file of the given size. Each reader is one worker's:
// the first is the caller's, each further one searches blocks side by side on a thread of its
// own (a file handle each, since the system may serialize reads through one handle). Past the
// first block only, so a search that ends in its first block starts no thread.
TSearchResult SearchStream(const TByteSearch& search, uint64_t start, uint64_t size,
                           const std::vector<TBlockReader>& readers, const TCancelCheck& cancelled,
                           size_t blockSize = SearchBlockSize);
