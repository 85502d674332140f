/*
 * Builds little-endian NTFS structures as byte strings. Attribute encoders (Resident, NonResident
 * and the typed helpers on top of them) produce attribute bytes, TRecord collects them per file
 * record, and TVolume lays the records into a table at cluster 2 behind a boot sector. Tests fill
 * a TVolume through operator[] and Place, then call Bytes. Bytes builds every record afresh, so a
 * change made after one call shows only in the next. Every record gets an update sequence over its
 * two 512-byte sectors.
 */
#pragma once
// Small NTFS volumes built byte by byte, for layouts no formatter makes: orphans, loops, damage.
// 512-byte clusters, 1024-byte file records, the table at cluster 2.
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace ntfs_crafted {

// Writes value little-endian over width bytes starting at at, growing the string first when it is
// too short, so fields may be written past the current end.
inline void Put(std::string& bytes, size_t at, uint64_t value, int width) {
  if (bytes.size() < at + width) bytes.resize(at + width);
  for (int i = 0; i < width; ++i) bytes[at + i] = char(value >> (8 * i) & 0xFF);
}

inline std::string Utf16(const std::u16string& text) {
  std::string out;
  // Each UTF-16 code unit becomes two bytes, low byte first.
  for (const char16_t c : text) out += char(c & 0xFF), out += char(c >> 8);
  return out;
}

inline void Align8(std::string& bytes) { bytes.resize((bytes.size() + 7) / 8 * 8); }

// A 24-byte header, then the name, then the value, each part padded to 8 bytes. For Data("abc")
// the value sits at 24 and its 27 bytes pad to 32, so the length field reads 32. The byte at 8
// stays 0, which marks the attribute resident.
inline std::string Resident(uint32_t type, const std::string& value, const std::u16string& name = u"") {
  std::string a(24, '\0');
  a += Utf16(name);
  Align8(a);
  const size_t valueAt = a.size();
  a += value;
  Align8(a);
  Put(a, 0, type, 4);
  Put(a, 4, a.size(), 4);
  Put(a, 9, name.size(), 1);
  Put(a, 10, name.empty() ? 0 : 24, 2);
  Put(a, 16, value.size(), 4);
  Put(a, 20, valueAt, 2);
  return a;
}

// A 64-byte header, then the name, then the run list with a terminating zero byte. The allocated
// size at 40 is the real size rounded up to 512-byte clusters, so 4000 gives 4096. The lowest VCN,
// real size and initialized size are written as given.
inline std::string NonResident(uint32_t type, uint64_t lowestVcn, const std::string& runs, uint64_t realSize,
                               uint64_t initialized, const std::u16string& name = u"") {
  std::string a(64, '\0');
  a += Utf16(name);
  Align8(a);
  const size_t runsAt = a.size();
  a += runs;
  a += '\0';
  Align8(a);
  Put(a, 0, type, 4);
  Put(a, 4, a.size(), 4);
  Put(a, 8, 1, 1);
  Put(a, 9, name.size(), 1);
  Put(a, 10, name.empty() ? 0 : 64, 2);
  Put(a, 16, lowestVcn, 8);
  Put(a, 32, runsAt, 2);
  Put(a, 40, (realSize + 511) / 512 * 512, 8);
  Put(a, 48, realSize, 8);
  Put(a, 56, initialized, 8);
  return a;
}

inline std::string StandardInfo(uint64_t lastWrite, uint32_t attributes = 0) {
  std::string v(0x48, '\0');
  Put(v, 0x08, lastWrite, 8);
  Put(v, 0x20, attributes, 4);
  return Resident(0x10, v);
}

enum : uint8_t { kPosix = 0, kWin32 = 1, kDos = 2, kWin32AndDos = 3 };

// The record number fills the low 48 bits and the sequence number the top 16; Ref(5, 5) is the
// root.
constexpr uint64_t Ref(uint64_t record, uint16_t sequence) { return record | uint64_t(sequence) << 48; }

// The name length goes at 0x40 in characters, the namespace at 0x41 and the name from 0x42.
inline std::string FileName(uint64_t parent, const std::u16string& name, uint8_t space = kWin32AndDos) {
  std::string v(0x42, '\0');
  Put(v, 0, parent, 8);
  Put(v, 0x40, name.size(), 1);
  Put(v, 0x41, space, 1);
  v += Utf16(name);
  return Resident(0x30, v);
}

inline std::string Data(const std::string& content) { return Resident(0x80, content); }

inline std::string Reparse(uint32_t tag) {
  std::string v;
  Put(v, 0, tag, 4);
  Put(v, 4, 0, 4);
  return Resident(0xC0, v);
}

// The entries of an attribute list: per entry, an attribute type and the record that holds it.
inline std::string AttributeListEntries(const std::vector<std::pair<uint32_t, uint64_t>>& entries) {
  std::string v;
  for (const auto& [type, record] : entries) {
    // Each entry is 0x20 bytes. Its record length is at 4, the name offset 0x1A at 7, the starting
    // VCN stays 0, and the holding record's reference is at 0x10.
    std::string e(0x20, '\0');
    Put(e, 0, type, 4);
    Put(e, 4, e.size(), 2);
    Put(e, 7, 0x1A, 1);
    Put(e, 0x10, record, 8);
    v += e;
  }
  return v;
}

// A resident attribute list naming, per entry, an attribute type and the record that holds it.
inline std::string AttributeList(const std::vector<std::pair<uint32_t, uint64_t>>& entries) {
  return Resident(0x20, AttributeListEntries(entries));
}

struct TRecord {
  bool InUse = true;
  bool Folder = false;
  uint16_t Sequence = 1;
  // Zero for a base record; an extension record holds its base record's reference here.
  uint64_t Base = 0;
  std::vector<std::string> Attributes;
  bool TornWrite = false;  // the second sector's check value differs
};

class TVolume {
 public:
  static constexpr uint32_t kRecordSize = 1024;
  static constexpr uint64_t kTableCluster = 2;

  // records sets the table's size, not which records exist: only records put in the map get
  // written, and the rest stay zero bytes. Record 5 starts as the root, with sequence 5, named "."
  // below itself.
  explicit TVolume(uint64_t records = 24) : records_(records) {
    TRecord& root = records_map_[5];
    root.Folder = true;
    root.Sequence = 5;
    root.Attributes = {StandardInfo(1), FileName(Ref(5, 5), u".")};
  }
  // std::map creates a default TRecord when the number is new, so even reading through this adds a
  // record.
  TRecord& operator[](uint64_t record) { return records_map_[record]; }
  // Bytes outside the table (a non-resident attribute's content), at a 512-byte cluster past it.
  void Place(uint64_t cluster, const std::string& bytes) { outside_[cluster] = bytes; }

  // The table's own record: its $DATA covers the whole table unless told otherwise.
  std::string Bytes() const {
    std::string image(TableOffset() + records_ * kRecordSize, '\0');
    // Boot sector.
    std::memcpy(&image[3], "NTFS    ", 8);
    Put(image, 0x0B, 512, 2);
    Put(image, 0x0D, 1, 1);
    Put(image, 0x28, image.size() / 512 + 64, 8);
    Put(image, 0x30, kTableCluster, 8);
    // A negative value n means records of 2^-n bytes, so -10 gives the 1024-byte records of
    // kRecordSize.
    Put(image, 0x40, uint8_t(-10), 1);
    Put(image, 0x1FE, 0xAA55, 2);
    // A copy, so supplying a default record 0 leaves the volume unchanged. A test that sets record
    // 0 itself replaces the table's own record and its runs.
    std::map<uint64_t, TRecord> all = records_map_;
    if (!all.count(0)) {
      TRecord& table = all[0];
      table.Attributes = {StandardInfo(1), FileName(Ref(5, 5), u"$MFT"), TableData()};
    }
    for (const auto& [n, r] : all) {
      const std::string bytes = RecordBytes(n, r);
      image.replace(TableOffset() + n * kRecordSize, kRecordSize, bytes);
    }
    for (const auto& [cluster, bytes] : outside_) {
      if (image.size() < cluster * 512 + bytes.size()) image.resize((cluster * 512 + bytes.size() + 511) / 512 * 512);
      image.replace(cluster * 512, bytes.size(), bytes);
    }
    // Written again because placed clusters may have grown the image.
    Put(image, 0x28, image.size() / 512 + 64, 8);
    return image;
  }

  // The table's $DATA: one run over all records, clusters*512 bytes long.
  std::string TableData() const {
    std::string runs;
    // With 24 records this is 24 * 1024 / 512 = 48 clusters, written under header 0x22 with two
    // length bytes and two offset bytes.
    const uint64_t clusters = records_ * kRecordSize / 512;
    runs += char(0x22);
    Put(runs, 1, clusters, 2);
    Put(runs, 3, kTableCluster, 2);
    return NonResident(0x80, 0, runs, records_ * kRecordSize, records_ * kRecordSize);
  }
  static size_t TableOffset() { return kTableCluster * 512; }
  // RecordOffset(16) is 1024 + 16 * 1024 = 17408.
  static size_t RecordOffset(uint64_t n) { return TableOffset() + n * kRecordSize; }

 private:
  static std::string RecordBytes(uint64_t n, const TRecord& r) {
    std::string b(0x38, '\0');
    std::memcpy(&b[0], "FILE", 4);
    for (const std::string& a : r.Attributes) b += a;
    // The end marker after the last attribute; used counts it plus four bytes more.
    Put(b, b.size(), 0xFFFFFFFFu, 4);
    b.resize(b.size() + 4);
    const size_t used = b.size();
    b.resize(kRecordSize);
    Put(b, 0x04, 0x30, 2);
    Put(b, 0x06, 3, 2);
    Put(b, 0x10, r.Sequence, 2);
    Put(b, 0x12, 1, 2);
    Put(b, 0x14, 0x38, 2);
    // Flag bit 1 marks the record in use, bit 2 a folder.
    Put(b, 0x16, (r.InUse ? 1 : 0) | (r.Folder ? 2 : 0), 2);
    Put(b, 0x18, used, 4);
    Put(b, 0x1C, kRecordSize, 4);
    Put(b, 0x20, r.Base, 8);
    Put(b, 0x2C, n, 4);
    // The update sequence: each sector's last two bytes saved, the check value put in their place.
    const uint16_t check = 0x0007;
    Put(b, 0x30, check, 2);
    for (int s = 0; s < 2; ++s) {
      const size_t end = (s + 1) * 512 - 2;
      b[0x32 + 2 * s] = b[end];
      b[0x33 + 2 * s] = b[end + 1];
      // With TornWrite the second sector ends in check + 1, so it disagrees with the value stored
      // at 0x30.
      Put(b, end, r.TornWrite && s == 1 ? check + 1 : check, 2);
    }
    return b;
  }

  uint64_t records_;
  std::map<uint64_t, TRecord> records_map_;
  std::map<uint64_t, std::string> outside_;
};

}  // namespace ntfs_crafted
