#pragma once
// The on-disk pieces of an NTFS volume, decoded from bytes that may be anything: every reader
// here checks each offset and length against its buffer and says false on what it cannot trust.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct TNtfsBoot {
  uint32_t BytesPerSector = 0;
  uint64_t BytesPerCluster = 0;
  uint64_t TotalClusters = 0;
  uint64_t MftCluster = 0;
  uint32_t RecordSize = 0;  // bytes of one file record
};

// The boot sector's geometry, or nothing with the reason in *why.
std::optional<TNtfsBoot> ParseNtfsBoot(std::span<const uint8_t> sector, std::string* why);

// One run of clusters of a non-resident attribute; Lcn is empty for a sparse run.
struct TNtfsRun {
  uint64_t Vcn = 0;
  uint64_t Clusters = 0;
  std::optional<uint64_t> Lcn;
};

// Decodes mapping pairs starting at firstVcn, appending to runs. False on a malformed list or one
// that leaves the volume's totalClusters.
bool DecodeNtfsRuns(std::span<const uint8_t> pairs, uint64_t firstVcn, uint64_t totalClusters,
                    std::vector<TNtfsRun>& runs);

// Puts each sector's saved last two bytes back in place. False when the record's update sequence
// does not fit it or a sector's check value does not match (a torn or damaged write).
bool ApplyNtfsFixups(std::span<uint8_t> record);

inline constexpr uint64_t kNtfsRecordMask = 0x0000FFFFFFFFFFFFull;
inline uint64_t NtfsRecordOf(uint64_t reference) { return reference & kNtfsRecordMask; }
inline uint16_t NtfsSequenceOf(uint64_t reference) { return uint16_t(reference >> 48); }

struct TNtfsName {
  uint64_t Parent = 0;  // the parent's reference: record and sequence
  std::wstring Name;
};

// Where an attribute of a base record lives, from its $ATTRIBUTE_LIST.
struct TNtfsListedAttribute {
  uint32_t Type = 0;
  uint64_t Record = 0;  // a reference: record and sequence
};

// What one file record says about its file; an extension record says it for its base record.
struct TNtfsRecord {
  bool InUse = false;
  bool IsFolder = false;
  uint16_t Sequence = 0;
  uint64_t Base = 0;  // the base record's reference; 0 for a base record
  bool HasStandardInfo = false;
  uint64_t LastWriteTime = 0;
  uint32_t Attributes = 0;  // FILE_ATTRIBUTE_*
  std::vector<TNtfsName> Names;  // Win32, POSIX and Win32&DOS names; DOS-only names left out
  bool HasDataSize = false;
  uint64_t DataSize = 0;  // the unnamed stream's real size
  uint64_t DataInitialized = 0;  // bytes of it ever written, when not resident
  bool HasReparseTag = false;
  uint32_t ReparseTag = 0;
  // The $ATTRIBUTE_LIST: its bytes when resident, its runs and length when not.
  bool HasAttributeList = false;
  std::vector<uint8_t> ResidentList;
  std::vector<TNtfsRun> ListRuns;
  uint64_t ListSize = 0;
  std::vector<TNtfsRun> DataRuns;  // the unnamed stream's runs held in this record
};

enum class tNtfsRecordState { Unused, Parsed, Damaged };

// Parses a file record already fixed up. An all-zero or never-written record is Unused; a
// record that is not a file record or whose attributes break their bounds is Damaged.
tNtfsRecordState ParseNtfsRecord(std::span<const uint8_t> record, uint64_t totalClusters,
                                 TNtfsRecord& out);

// The entries of an attribute list; false when it is malformed.
bool ParseNtfsAttributeList(std::span<const uint8_t> list, std::vector<TNtfsListedAttribute>& out);

inline constexpr uint32_t kNtfsStandardInformation = 0x10;
inline constexpr uint32_t kNtfsAttributeList = 0x20;
inline constexpr uint32_t kNtfsFileName = 0x30;
inline constexpr uint32_t kNtfsData = 0x80;
inline constexpr uint32_t kNtfsReparsePoint = 0xC0;
