#pragma once
// Reads a whole NTFS volume's tree from its master file table in one pass, where the folder
// listing would open every folder. Any layout it does not expect makes the volume unusable with a
// reason, and the caller lists folders the ordinary way.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/DirectoryListing.h"
#include "engine/NtfsByteSource.h"
#include "engine/NtfsRecords.h"

inline constexpr uint64_t kNtfsRootRecord = 5;

struct TNtfsEntry {
  TDirEntry Entry;  // a folder's size is 0, as a listing gives it
  uint64_t Record = 0;  // the file record: one per file, shared by its hard links
};

// The tree below one folder: each folder's children, every name of a file once.
class TNtfsTree {
 public:
  // The children of a folder of the tree (the top one included); null for any other record.
  const std::vector<TNtfsEntry>* ChildrenOf(uint64_t folderRecord) const;
  size_t FolderCount() const { return children_.size(); }

 private:
  friend class TNtfsVolume;
  std::unordered_map<uint64_t, std::vector<TNtfsEntry>> children_;
};

class TNtfsVolume {
 public:
  // Reads the boot sector and the whole table; false (and Why) when the volume is unusable.
  bool Load(INtfsByteSource& source);
  const std::string& Why() const { return why_; }
  // The tree below a folder record; nothing when it is not a folder in use.
  std::optional<TNtfsTree> TreeBelow(uint64_t folderRecord) const;
  uint64_t RecordCount() const { return files_.size(); }
  // How many pieces the table lies in on the volume.
  size_t TableRunCount() const { return tableRuns_.size(); }
  // Whether a file in use keeps some attributes in extension records.
  bool UsesAttributeList(uint64_t record) const {
    return record < files_.size() && files_[record].InUse && files_[record].HasAttributeList;
  }

 private:
  // What the tree needs of one file record, kept small: there is one per record of the table.
  struct TFile {
    uint64_t Size = 0;
    uint64_t LastWriteTime = 0;
    uint32_t ReparseTag = 0;
    uint16_t Sequence = 0;
    bool InUse = false;  // a base record in use
    bool IsFolder = false;
    bool HasReparseTag = false;
    bool HasAttributeList = false;
  };
  struct TName {
    uint64_t Owner = 0;  // the record number
    uint64_t Parent = 0;  // a reference
    std::wstring Name;
  };
  // What an extension record adds to its base record, once the base's list names it.
  struct TExtension {
    uint64_t Self = 0;  // a reference
    uint64_t Base = 0;  // a reference
    std::vector<TNtfsName> Names;
    std::optional<uint64_t> Size;
    std::optional<uint32_t> ReparseTag;
  };

  void Clear();
  bool Refuse(std::string why);
  bool ReadRecordAt(INtfsByteSource& source, uint64_t index, std::vector<uint8_t>& bytes);
  bool LoadTableRuns(INtfsByteSource& source);
  bool ReadTable(INtfsByteSource& source, uint64_t offset, uint8_t* buffer, size_t size);
  bool ReadRuns(INtfsByteSource& source, const std::vector<TNtfsRun>& runs, uint64_t size,
                std::vector<uint8_t>& bytes);
  bool ReadAttributeList(INtfsByteSource& source, const TNtfsRecord& record,
                         std::vector<TNtfsListedAttribute>& list);
  bool TakeRecord(INtfsByteSource& source, uint64_t index, std::span<uint8_t> bytes);
  void JoinExtensions();

  TNtfsBoot boot_;
  std::vector<TNtfsRun> tableRuns_;
  uint64_t tableSize_ = 0;
  uint64_t listBudget_ = 0;  // bytes of non-resident attribute lists still to be read
  std::vector<TFile> files_;
  std::vector<TName> names_;
  std::vector<TExtension> extensions_;
  // Base records with a list, and the extension references each list names.
  std::unordered_map<uint64_t, std::vector<uint64_t>> listedExtensions_;
  TNtfsRecord scratch_;
  std::string why_;
};
