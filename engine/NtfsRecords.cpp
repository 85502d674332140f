/*
 * Decodes NTFS on-disk structures from untrusted bytes: boot sector geometry, mapping-pair run
 * lists, update-sequence fixups, file records and attribute lists. Fields are assembled
 * little-endian byte by byte, so alignment and host byte order play no part, and offsets and
 * lengths are checked before the bytes under them are read. A raw record goes through
 * ApplyNtfsFixups before ParseNtfsRecord, which walks its attributes with AttributeAt for bounds
 * and ReadAttribute to fill the TNtfsRecord, decoding non-resident runs through DecodeNtfsRuns.
 */
#include "engine/NtfsRecords.h"

#include <cstring>

namespace {

constexpr size_t kFixupStride = 512;  // the update sequence guards every 512 bytes, whatever the sector

uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) { return uint32_t(U16(p)) | uint32_t(U16(p + 2)) << 16; }
uint64_t U64(const uint8_t* p) { return uint64_t(U32(p)) | uint64_t(U32(p + 4)) << 32; }

bool IsPowerOfTwo(uint64_t v) { return v != 0 && (v & (v - 1)) == 0; }

// Whether [offset, offset + length) lies within size, without overflow.
bool Fits(uint64_t offset, uint64_t length, uint64_t size) {
  // Testing offset first keeps size - offset from wrapping: Fits(10, 5, 12) fails at 5 <= 2, and
  // Fits(20, 0, 12) fails at once.
  return offset <= size && length <= size - offset;
}

// UTF-16 units as this platform's wide text: pairs joined where wchar_t holds a whole code point.
// Refuses what no file name can hold.
bool DecodeName(const uint8_t* units, size_t count, std::wstring& name) {
  name.clear();
  name.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    uint32_t u = U16(units + 2 * i);
    // A NUL, "/" or "\" would end or split a name, so the record is refused; so is an empty name.
    if (u == 0 || u == '/' || u == '\\') return false;
    if constexpr (sizeof(wchar_t) >= 4) {
      // Only a high surrogate followed by a low one is joined, e.g. D83D DE00 gives 0x1F600; an
      // unpaired surrogate is kept as its own unit.
      if (u >= 0xD800 && u < 0xDC00 && i + 1 < count) {
        const uint32_t low = U16(units + 2 * (i + 1));
        if (low >= 0xDC00 && low < 0xE000) {
          u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
          ++i;
        }
      }
    }
    name += wchar_t(u);
  }
  return !name.empty();
}

struct TAttribute {
  uint32_t Type = 0;
  std::span<const uint8_t> Bytes;  // the whole attribute, header included
  bool Resident = true;
  bool Named = false;
  std::span<const uint8_t> Value;  // resident only
};

// The attribute at offset of a record's used bytes; false when it breaks its bounds.
bool AttributeAt(std::span<const uint8_t> used, size_t offset, TAttribute& a) {
  if (!Fits(offset, 16, used.size())) return false;
  const uint8_t* p = used.data() + offset;
  a.Type = U32(p);
  const uint32_t length = U32(p + 4);
  // A length of at least 24 that is a multiple of 8 keeps the record walk moving forward on
  // aligned offsets.
  if (length < 24 || length % 8 != 0 || !Fits(offset, length, used.size())) return false;
  a.Bytes = used.subspan(offset, length);
  a.Resident = p[8] == 0;
  const uint8_t nameLength = p[9];
  const uint16_t nameOffset = U16(p + 10);
  a.Named = nameLength != 0;
  if (a.Named && !Fits(nameOffset, uint64_t(nameLength) * 2, length)) return false;
  if (a.Resident) {
    const uint32_t valueLength = U32(p + 16);
    const uint16_t valueOffset = U16(p + 20);
    if (!Fits(valueOffset, valueLength, length)) return false;
    a.Value = a.Bytes.subspan(valueOffset, valueLength);
  } else if (length < 64 || U16(p + 32) < 64 || U16(p + 32) > length) {
    return false;
  }
  return true;
}

uint64_t LowestVcn(const TAttribute& a) { return U64(a.Bytes.data() + 16); }
uint64_t RealSize(const TAttribute& a) { return U64(a.Bytes.data() + 48); }

bool RunsOf(const TAttribute& a, uint64_t totalClusters, std::vector<TNtfsRun>& runs) {
  return DecodeNtfsRuns(a.Bytes.subspan(U16(a.Bytes.data() + 32)), LowestVcn(a), totalClusters, runs);
}

bool ReadFileName(std::span<const uint8_t> v, TNtfsRecord& out) {
  // The fixed part of a file name value is 0x42 bytes: the parent reference at 0, the name length
  // in UTF-16 units at 0x40 and its namespace at 0x41.
  if (v.size() < 0x42) return false;
  const uint8_t length = v[0x40];
  const uint8_t space = v[0x41];
  if (!Fits(0x42, uint64_t(length) * 2, v.size()) || space > 3) return false;
  if (space == 2) return true;  // the short DOS alias of a name the record holds too
  TNtfsName name;
  name.Parent = U64(v.data());
  if (!DecodeName(v.data() + 0x42, length, name.Name)) return false;
  // The root folder names itself "."; no listing shows such a name.
  if (name.Name == L"." || name.Name == L"..") return true;
  out.Names.push_back(std::move(name));
  return true;
}

bool ReadAttribute(const TAttribute& a, uint64_t totalClusters, TNtfsRecord& out) {
  switch (a.Type) {
    case kNtfsStandardInformation:
      // 0x24 bytes reach the attributes field at 0x20; the last write time is at 0x08. Only the
      // first such attribute in the record counts.
      if (!a.Resident || a.Value.size() < 0x24) return false;
      if (!out.HasStandardInfo) {
        out.HasStandardInfo = true;
        out.LastWriteTime = U64(a.Value.data() + 0x08);
        out.Attributes = U32(a.Value.data() + 0x20);
      }
      return true;
    case kNtfsFileName:
      return a.Resident && ReadFileName(a.Value, out);
    case kNtfsData:
      if (a.Named) return true;  // alternate streams do not count in a file's size
      if (a.Resident) {
        out.HasDataSize = true;
        out.DataSize = out.DataInitialized = a.Value.size();
        return true;
      }
      // A stream spread over several records carries its sizes only in the piece starting at VCN
      // 0, but every piece adds its runs.
      if (LowestVcn(a) == 0) {
        out.HasDataSize = true;
        out.DataSize = RealSize(a);
        out.DataInitialized = U64(a.Bytes.data() + 56);
      }
      return RunsOf(a, totalClusters, out.DataRuns);
    case kNtfsReparsePoint:
      out.HasReparseTag = true;
      // A tag held outside the record is not read: such a file is taken for a link, so it is
      // never entered.
      out.ReparseTag = a.Resident && a.Value.size() >= 4 ? U32(a.Value.data()) : 0;
      return true;
    case kNtfsAttributeList:
      if (out.HasAttributeList) return false;
      out.HasAttributeList = true;
      if (a.Resident) {
        out.ResidentList.assign(a.Value.begin(), a.Value.end());
        return true;
      }
      // A non-resident list must be in one piece starting at VCN 0, since its size and runs come
      // from that header alone.
      if (LowestVcn(a) != 0) return false;
      out.ListSize = RealSize(a);
      return RunsOf(a, totalClusters, out.ListRuns);
    default:
      return true;
  }
}

}  // namespace

std::optional<TNtfsBoot> ParseNtfsBoot(std::span<const uint8_t> s, std::string* why) {
  auto refuse = [&](const char* reason) -> std::optional<TNtfsBoot> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (s.size() < 512) return refuse("the boot sector is short");
  if (std::memcmp(s.data() + 3, "NTFS    ", 8) != 0) return refuse("not an NTFS boot sector");
  if (s[510] != 0x55 || s[511] != 0xAA) return refuse("the boot sector has no end mark");
  TNtfsBoot b;
  b.BytesPerSector = U16(s.data() + 0x0B);
  if (!IsPowerOfTwo(b.BytesPerSector) || b.BytesPerSector < 256 || b.BytesPerSector > 4096)
    return refuse("unusual bytes per sector");
  const uint8_t spc = s[0x0D];
  // Up to 128 the count itself, above it a negative power of two (large clusters).
  const uint64_t sectorsPerCluster = spc <= 0x80 ? spc : 256 - spc <= 12 ? uint64_t(1) << (256 - spc) : 0;
  if (!IsPowerOfTwo(sectorsPerCluster)) return refuse("unusual sectors per cluster");
  b.BytesPerCluster = sectorsPerCluster * b.BytesPerSector;
  // With sectors up to 4096 bytes and up to 4096 of them per cluster, a cluster could reach 16
  // MiB; anything over 2 MiB is refused.
  if (b.BytesPerCluster > (uint64_t(2) << 20)) return refuse("clusters larger than 2 MiB");
  b.TotalClusters = U64(s.data() + 0x28) / sectorsPerCluster;
  // Beyond what any disk holds. The bounds keep every cluster number and every byte offset on
  // the volume far from overflow.
  if (b.TotalClusters >= (uint64_t(1) << 48) || b.TotalClusters > (uint64_t(1) << 62) / b.BytesPerCluster)
    return refuse("an absurd number of clusters");
  b.MftCluster = U64(s.data() + 0x30);
  if (b.MftCluster == 0 || b.MftCluster >= b.TotalClusters) return refuse("the table lies outside the volume");
  // Positive: clusters per record; negative: the record size is 2 to the power of its negation.
  const int8_t perRecord = int8_t(s[0x40]);
  // E.g. 0xF6 is -10, giving 1024 bytes; 1 gives one cluster; 0 and values below -31 give 0 and
  // are refused.
  const uint64_t recordSize = perRecord > 0 ? uint64_t(perRecord) * b.BytesPerCluster
                              : perRecord < 0 && perRecord >= -31 ? uint64_t(1) << -perRecord
                                                                  : 0;
  if (!IsPowerOfTwo(recordSize) || recordSize < 512 || recordSize > 65536)
    return refuse("unusual file record size");
  // The table is read record by record, and a raw volume reads whole sectors only.
  if (recordSize < b.BytesPerSector) return refuse("file records smaller than a sector");
  b.RecordSize = uint32_t(recordSize);
  return b;
}

bool DecodeNtfsRuns(std::span<const uint8_t> pairs, uint64_t firstVcn, uint64_t totalClusters,
                    std::vector<TNtfsRun>& runs) {
  uint64_t vcn = firstVcn;
  int64_t lcn = 0;
  size_t i = 0;
  while (i < pairs.size() && pairs[i] != 0) {
    // The header byte's low nibble counts length bytes and its high nibble offset bytes: 0x21
    // means one length byte and two offset bytes, four bytes in all.
    const unsigned lengthBytes = pairs[i] & 0x0F, offsetBytes = pairs[i] >> 4;
    if (lengthBytes == 0 || lengthBytes > 8 || offsetBytes > 8) return false;
    if (!Fits(i + 1, lengthBytes + offsetBytes, pairs.size())) return false;
    uint64_t length = 0;
    for (unsigned k = 0; k < lengthBytes; ++k) length |= uint64_t(pairs[i + 1 + k]) << (8 * k);
    if (length == 0 || length > totalClusters) return false;
    TNtfsRun run{vcn, length, std::nullopt};
    // Without offset bytes the run is sparse; lcn stays as it was, so the next delta counts from
    // the last run that had clusters.
    if (offsetBytes != 0) {
      uint64_t delta = 0;
      for (unsigned k = 0; k < offsetBytes; ++k) delta |= uint64_t(pairs[i + 1 + lengthBytes + k]) << (8 * k);
      // The delta is signed: a single offset byte 0xF0 extends to -16, moving back 16 clusters
      // from the previous run.
      if (offsetBytes < 8 && (delta >> (8 * offsetBytes - 1)) != 0) delta |= ~uint64_t(0) << (8 * offsetBytes);
      // Both within the volume, so neither the sum nor the run's end can overflow.
      if (int64_t(delta) < -int64_t(totalClusters) || int64_t(delta) > int64_t(totalClusters)) return false;
      lcn += int64_t(delta);
      if (lcn < 0 || uint64_t(lcn) >= totalClusters || length > totalClusters - uint64_t(lcn)) return false;
      run.Lcn = uint64_t(lcn);
    }
    if (vcn > UINT64_MAX - length) return false;
    vcn += length;
    runs.push_back(run);
    i += 1 + lengthBytes + offsetBytes;
  }
  return true;
}

bool ApplyNtfsFixups(std::span<uint8_t> record) {
  if (record.size() < 48 || record.size() % kFixupStride != 0) return false;
  const uint16_t offset = U16(record.data() + 4);
  const uint16_t count = U16(record.data() + 6);
  const size_t sectors = record.size() / kFixupStride;
  // The array holds the check value, then one saved pair per stride, so count is strides + 1, and
  // it must end before the first stride's guarded bytes at 510; a 1024-byte record needs count 3.
  if (count != sectors + 1 || offset % 2 != 0 || !Fits(offset, size_t(count) * 2, kFixupStride - 2))
    return false;
  const uint8_t* check = record.data() + offset;
  // Every stride is checked before any is changed, so a refused record is left as it was read.
  for (size_t i = 0; i < sectors; ++i) {
    uint8_t* end = record.data() + (i + 1) * kFixupStride - 2;
    if (end[0] != check[0] || end[1] != check[1]) return false;
  }
  for (size_t i = 0; i < sectors; ++i) {
    uint8_t* end = record.data() + (i + 1) * kFixupStride - 2;
    std::memcpy(end, record.data() + offset + 2 * (i + 1), 2);
  }
  return true;
}

tNtfsRecordState ParseNtfsRecord(std::span<const uint8_t> record, uint64_t totalClusters,
                                 TNtfsRecord& out) {
  // Every field is reset first so a reused out carries nothing from an earlier record.
  out.InUse = out.IsFolder = out.HasStandardInfo = out.HasDataSize = false;
  out.HasReparseTag = out.HasAttributeList = false;
  out.Sequence = 0;
  out.Base = out.LastWriteTime = out.DataSize = out.DataInitialized = out.ListSize = 0;
  out.Attributes = out.ReparseTag = 0;
  out.Names.clear();
  out.ResidentList.clear();
  out.ListRuns.clear();
  out.DataRuns.clear();
  if (record.size() < 48) return tNtfsRecordState::Damaged;
  if (U32(record.data()) == 0) return tNtfsRecordState::Unused;
  if (std::memcmp(record.data(), "FILE", 4) != 0) return tNtfsRecordState::Damaged;
  const uint16_t flags = U16(record.data() + 0x16);
  // Flag bit 0 marks the record in use and bit 1 a folder; a freed record keeps its bytes but
  // counts as Unused.
  if ((flags & 1) == 0) return tNtfsRecordState::Unused;
  out.InUse = true;
  out.IsFolder = (flags & 2) != 0;
  out.Sequence = U16(record.data() + 0x10);
  out.Base = U64(record.data() + 0x20);
  const uint16_t first = U16(record.data() + 0x14);
  const uint32_t used = U32(record.data() + 0x18);
  // The first attribute must start after the 0x30-byte header and inside the used bytes, which
  // must fit in the record; the walk is then bounded by used, not by the allocated size.
  if (used > record.size() || first < 0x30 || first >= used) return tNtfsRecordState::Damaged;
  const std::span<const uint8_t> bytes = record.first(used);
  // Each attribute is at least 24 bytes long, so the walk ends within the record.
  for (size_t offset = first;;) {
    if (!Fits(offset, 4, bytes.size())) return tNtfsRecordState::Damaged;
    if (U32(bytes.data() + offset) == 0xFFFFFFFFu) break;
    TAttribute a;
    if (!AttributeAt(bytes, offset, a) || !ReadAttribute(a, totalClusters, out))
      return tNtfsRecordState::Damaged;
    offset += a.Bytes.size();
  }
  return tNtfsRecordState::Parsed;
}

bool ParseNtfsAttributeList(std::span<const uint8_t> list, std::vector<TNtfsListedAttribute>& out) {
  // Each entry is at least 0x1A bytes and states its own length, so the walk always advances; an
  // empty list succeeds with nothing added.
  for (size_t offset = 0; offset < list.size();) {
    if (!Fits(offset, 0x1A, list.size())) return false;
    const uint8_t* p = list.data() + offset;
    const uint16_t length = U16(p + 4);
    if (length < 0x1A || !Fits(offset, length, list.size())) return false;
    if (!Fits(p[7], uint64_t(p[6]) * 2, length)) return false;
    out.push_back({U32(p), U64(p + 0x10)});
    offset += length;
  }
  return true;
}
