/*
 * Loads an NTFS volume's whole file table from a byte source and builds folder trees from it. Load
 * checks the boot sector, maps the table's clusters through record 0 and its extension records,
 * then reads the records in chunks; TakeRecord keeps one TFile per record number and gathers names
 * and extension records, and JoinExtensions merges the extensions their in-use base records list.
 * A failure anywhere goes through Refuse, which empties the state and keeps the reason. TreeBelow
 * works from the loaded tables alone and gives nothing without a successful Load.
 */
#include "engine/NtfsVolume.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "system/RemovalOutcome.h"  // IsLinkReparseTag

namespace {

constexpr uint64_t kMftRecord = 0;
constexpr uint64_t kFirstUserRecord = 16;  // below it: the volume's own metadata files
constexpr size_t kChunkBytes = size_t(1) << 20;
constexpr size_t kMaxTableRuns = size_t(1) << 20;  // a table in a million pieces is a damaged one
constexpr uint64_t kMaxAttributeList = uint64_t(256) << 10;  // what NTFS allows one file

uint64_t ReferenceOf(uint64_t record, uint16_t sequence) { return record | uint64_t(sequence) << 48; }

}  // namespace

const std::vector<TNtfsEntry>* TNtfsTree::ChildrenOf(uint64_t folderRecord) const {
  // Null for a record not entered as a folder: a file, a link, or anything outside the tree.
  const auto it = children_.find(folderRecord);
  return it == children_.end() ? nullptr : &it->second;
}

void TNtfsVolume::Clear() {
  why_.clear();
  tableRuns_.clear();
  tableSize_ = 0;
  files_.clear();
  names_.clear();
  extensions_.clear();
  listedExtensions_.clear();
}

bool TNtfsVolume::Refuse(std::string why) {
  Clear();
  why_ = std::move(why);
  return false;
}

bool TNtfsVolume::ReadTable(INtfsByteSource& source, uint64_t offset, uint8_t* buffer, size_t size) {
  const uint64_t clusterBytes = boot_.BytesPerCluster;
  while (size > 0) {
    const uint64_t vcn = offset / clusterBytes;
    // Runs are sorted by Vcn, so the last one starting at or before vcn is the only candidate.
    // E.g. with 4096-byte clusters and runs {0, 2, LCN 100} and {2, 3, LCN 500}, offset 9000 is
    // cluster 2, 808 bytes into the second run, read at 500 * 4096 + 808.
    const auto run = std::upper_bound(tableRuns_.begin(), tableRuns_.end(), vcn,
                                      [](uint64_t v, const TNtfsRun& r) { return v < r.Vcn; });
    if (run == tableRuns_.begin()) return false;
    const TNtfsRun& r = *std::prev(run);
    // A gap after the run or a sparse run has no bytes on disk, so the read fails.
    if (vcn - r.Vcn >= r.Clusters || !r.Lcn) return false;
    const uint64_t within = offset - r.Vcn * clusterBytes;
    const size_t piece = size_t(std::min<uint64_t>(size, r.Clusters * clusterBytes - within));
    if (source.ReadAt(*r.Lcn * clusterBytes + within, buffer, piece) != piece) return false;
    buffer += piece;
    offset += piece;
    size -= piece;
  }
  return true;
}

bool TNtfsVolume::ReadRecordAt(INtfsByteSource& source, uint64_t index, std::vector<uint8_t>& bytes) {
  // The signature is checked before fixups and the fixups must pass, so a record returned with
  // true is already fixed up.
  bytes.resize(boot_.RecordSize);
  return ReadTable(source, index * boot_.RecordSize, bytes.data(), bytes.size()) &&
         std::equal(bytes.begin(), bytes.begin() + 4, "FILE") && ApplyNtfsFixups(bytes);
}

bool TNtfsVolume::ReadRuns(INtfsByteSource& source, const std::vector<TNtfsRun>& runs, uint64_t size,
                           std::vector<uint8_t>& bytes) {
  bytes.clear();
  uint64_t vcn = 0;
  for (const TNtfsRun& r : runs) {
    if (bytes.size() >= size) break;
    if (r.Vcn != vcn || !r.Lcn) return false;
    // Runs lie on the volume, so their byte lengths cannot overflow.
    const uint64_t want = std::min(size - bytes.size(), r.Clusters * boot_.BytesPerCluster);
    // Whole clusters are read and the excess dropped: for a 100-byte list on 4096-byte clusters,
    // 4096 bytes are read and 100 kept.
    const uint64_t whole = (want + boot_.BytesPerCluster - 1) / boot_.BytesPerCluster * boot_.BytesPerCluster;
    const size_t at = bytes.size();
    bytes.resize(at + whole);
    if (source.ReadAt(*r.Lcn * boot_.BytesPerCluster, bytes.data() + at, whole) != whole) return false;
    bytes.resize(at + want);
    vcn += r.Clusters;
  }
  return bytes.size() == size;
}

bool TNtfsVolume::ReadAttributeList(INtfsByteSource& source, const TNtfsRecord& record,
                                    std::vector<TNtfsListedAttribute>& list) {
  if (record.ResidentList.empty() && record.ListRuns.empty()) return ParseNtfsAttributeList({}, list);
  if (!record.ListRuns.empty()) {
    // Lists read from outside the table are bounded by the table's own size in all: many lists
    // over the same clusters cannot make the read endless.
    if (record.ListSize > kMaxAttributeList || record.ListSize > listBudget_) return false;
    listBudget_ -= record.ListSize;
    std::vector<uint8_t> bytes;
    return ReadRuns(source, record.ListRuns, record.ListSize, bytes) && ParseNtfsAttributeList(bytes, list);
  }
  return ParseNtfsAttributeList(record.ResidentList, list);
}

// Record 0 describes the table itself: its runs, and where it has grown past one record, the
// further runs in its extension records (read through the runs known so far).
bool TNtfsVolume::LoadTableRuns(INtfsByteSource& source) {
  // Rounded up: a 1024-byte record on 4096-byte clusters needs one cluster, enough to read record
  // 0 at the table's start.
  const uint64_t firstClusters = (boot_.RecordSize + boot_.BytesPerCluster - 1) / boot_.BytesPerCluster;
  if (firstClusters > boot_.TotalClusters - boot_.MftCluster) return Refuse("the table lies outside the volume");
  tableRuns_ = {{0, firstClusters, boot_.MftCluster}};
  std::vector<uint8_t> bytes;
  TNtfsRecord table;
  if (!ReadRecordAt(source, kMftRecord, bytes) ||
      ParseNtfsRecord(bytes, boot_.TotalClusters, table) != tNtfsRecordState::Parsed || !table.InUse ||
      table.Base != 0 || !table.HasDataSize)
    return Refuse("the table's own record is damaged");
  tableSize_ = std::min(table.DataSize, table.DataInitialized);
  std::vector<TNtfsRun> runs = table.DataRuns;
  if (table.HasAttributeList) {
    // The extension records lie in the part the base record maps: it is read through that alone.
    tableRuns_ = runs;
    std::sort(tableRuns_.begin(), tableRuns_.end(), [](const TNtfsRun& x, const TNtfsRun& y) { return x.Vcn < y.Vcn; });
    std::vector<TNtfsListedAttribute> list;
    if (!ReadAttributeList(source, table, list)) return Refuse("the table's attribute list is damaged");
    const uint64_t self = ReferenceOf(kMftRecord, table.Sequence);
    std::vector<uint64_t> read;
    for (const TNtfsListedAttribute& a : list) {
      // Pieces held in record 0 itself are already in runs, and a record listed for several pieces
      // is read only once.
      if (a.Type != kNtfsData || a.Record == self) continue;
      if (std::find(read.begin(), read.end(), a.Record) != read.end()) continue;
      read.push_back(a.Record);
      TNtfsRecord extension;
      if (!ReadRecordAt(source, NtfsRecordOf(a.Record), bytes) ||
          ParseNtfsRecord(bytes, boot_.TotalClusters, extension) != tNtfsRecordState::Parsed ||
          extension.Base != self || extension.Sequence != NtfsSequenceOf(a.Record))
        return Refuse("an extension of the table's record is damaged");
      runs.insert(runs.end(), extension.DataRuns.begin(), extension.DataRuns.end());
      if (runs.size() > kMaxTableRuns) return Refuse("the table lies in too many pieces");
    }
  }
  std::sort(runs.begin(), runs.end(), [](const TNtfsRun& x, const TNtfsRun& y) { return x.Vcn < y.Vcn; });
  // One gapless, non-sparse sequence of runs, no two on the same clusters: reading it ends.
  uint64_t vcn = 0;
  // After sorting, each run must begin where the last one ended and have clusters on disk, so the
  // table reads as one gapless stream.
  for (const TNtfsRun& r : runs) {
    if (r.Vcn != vcn || !r.Lcn) return Refuse("the table's runs have gaps or holes");
    vcn += r.Clusters;
  }
  std::vector<TNtfsRun> byLcn = runs;
  std::sort(byLcn.begin(), byLcn.end(), [](const TNtfsRun& x, const TNtfsRun& y) { return *x.Lcn < *y.Lcn; });
  // Sorted by LCN, each run must end before the next begins; overlapping runs would read the same
  // clusters as two different records.
  for (size_t i = 1; i < byLcn.size(); ++i)
    if (*byLcn[i - 1].Lcn + byLcn[i - 1].Clusters > *byLcn[i].Lcn) return Refuse("the table's runs overlap");
  if ((tableSize_ + boot_.BytesPerCluster - 1) / boot_.BytesPerCluster > vcn)
    return Refuse("the table is larger than its runs");
  if (tableSize_ < boot_.RecordSize * (kFirstUserRecord)) return Refuse("the table is too small");
  tableRuns_ = std::move(runs);
  return true;
}

bool TNtfsVolume::TakeRecord(INtfsByteSource& source, uint64_t index, std::span<uint8_t> bytes) {
  TFile& file = files_.emplace_back();
  // Every index gets a TFile, even an unused one, so files_ stays indexed by record number; a
  // never-written record stays not in use.
  if (bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 0 && bytes[3] == 0) return true;  // never written
  if (!std::equal(bytes.begin(), bytes.begin() + 4, "FILE") || !ApplyNtfsFixups(bytes))
    return Refuse("file record " + std::to_string(index) + " is damaged");
  // scratch_ serves every record, so its vectors keep their storage; ParseNtfsRecord resets its
  // fields each time.
  TNtfsRecord& r = scratch_;
  switch (ParseNtfsRecord(bytes, boot_.TotalClusters, r)) {
    case tNtfsRecordState::Unused:
      return true;
    case tNtfsRecordState::Damaged:
      return Refuse("file record " + std::to_string(index) + " is damaged");
    case tNtfsRecordState::Parsed:
      break;
  }
  file.Sequence = r.Sequence;
  if (r.Base != 0) {
    // An extension record with no names, data size or reparse tag has nothing to add and is
    // dropped.
    if (r.Names.empty() && !r.HasDataSize && !r.HasReparseTag) return true;
    TExtension& e = extensions_.emplace_back();
    e.Self = ReferenceOf(index, r.Sequence);
    e.Base = r.Base;
    e.Names = std::move(r.Names);
    if (r.HasDataSize) e.Size = r.DataSize;
    if (r.HasReparseTag) e.ReparseTag = r.ReparseTag;
    return true;
  }
  file.InUse = true;
  file.IsFolder = r.IsFolder;
  file.Size = r.IsFolder ? 0 : r.DataSize;
  file.LastWriteTime = r.LastWriteTime;
  file.HasReparseTag = r.HasReparseTag;
  file.ReparseTag = r.ReparseTag;
  file.HasAttributeList = r.HasAttributeList;
  // Names are kept apart from files_ with their owner's index, so a file with several names gets
  // several entries.
  for (TNtfsName& n : r.Names) names_.push_back({index, n.Parent, std::move(n.Name)});
  if (r.HasAttributeList) {
    std::vector<TNtfsListedAttribute> list;
    if (!ReadAttributeList(source, r, list))
      return Refuse("the attribute list of file record " + std::to_string(index) + " is damaged");
    // Only entries held in other records are kept, as references with sequence; entries in the
    // base record itself need no joining.
    std::vector<uint64_t>& listed = listedExtensions_[index];
    for (const TNtfsListedAttribute& a : list)
      if (NtfsRecordOf(a.Record) != index) listed.push_back(a.Record);
  }
  return true;
}

// An extension record counts only for the base record in use whose attribute list names it: a
// stale one left from a deleted file adds nothing.
void TNtfsVolume::JoinExtensions() {
  for (auto& [base, listed] : listedExtensions_) std::sort(listed.begin(), listed.end());
  for (TExtension& e : extensions_) {
    const uint64_t base = NtfsRecordOf(e.Base);
    if (base >= files_.size()) continue;
    TFile& file = files_[base];
    // E.g. an extension whose Base names record 20 with sequence 5 is taken only when record 20 is
    // in use with sequence 5 and its list holds the extension's own reference.
    if (!file.InUse || file.Sequence != NtfsSequenceOf(e.Base)) continue;
    const auto listed = listedExtensions_.find(base);
    if (listed == listedExtensions_.end() ||
        !std::binary_search(listed->second.begin(), listed->second.end(), e.Self))
      continue;
    for (TNtfsName& n : e.Names) names_.push_back({base, n.Parent, std::move(n.Name)});
    if (e.Size && !file.IsFolder) file.Size = *e.Size;
    if (e.ReparseTag) {
      file.HasReparseTag = true;
      file.ReparseTag = *e.ReparseTag;
    }
  }
  extensions_.clear();
  listedExtensions_.clear();
}

bool TNtfsVolume::Load(INtfsByteSource& source) {
  Clear();
  std::vector<uint8_t> head(4096);
  head.resize(source.ReadAt(0, head.data(), head.size()));
  std::string why;
  const std::optional<TNtfsBoot> boot = ParseNtfsBoot(head, &why);
  if (!boot) return Refuse(why);
  boot_ = *boot;
  // The table's own attribute list is read with only the 256 KiB allowance; lists of other records
  // also get the table's size.
  listBudget_ = kMaxAttributeList;
  if (!LoadTableRuns(source)) return false;
  const uint64_t records = tableSize_ / boot_.RecordSize;
  listBudget_ += tableSize_;
  const size_t chunkRecords =
      size_t(std::min<uint64_t>(records, std::max<size_t>(1, kChunkBytes / boot_.RecordSize)));
  std::vector<uint8_t> chunk(chunkRecords * boot_.RecordSize);
  for (uint64_t first = 0; first < records; first += chunkRecords) {
    const size_t count = size_t(std::min<uint64_t>(chunkRecords, records - first));
    if (!ReadTable(source, first * boot_.RecordSize, chunk.data(), count * boot_.RecordSize))
      return Refuse("the table cannot be read");
    for (size_t i = 0; i < count; ++i)
      if (!TakeRecord(source, first + i, std::span(chunk).subspan(i * boot_.RecordSize, boot_.RecordSize)))
        return false;
  }
  // An extension may be taken before its base record, whose list must name it, so joining waits
  // until every record is taken.
  JoinExtensions();
  if (files_.size() <= kNtfsRootRecord || !files_[kNtfsRootRecord].InUse || !files_[kNtfsRootRecord].IsFolder)
    return Refuse("the root folder's record is missing");
  return true;
}

std::optional<TNtfsTree> TNtfsVolume::TreeBelow(uint64_t folderRecord) const {
  if (folderRecord >= files_.size() || !files_[folderRecord].InUse || !files_[folderRecord].IsFolder)
    return std::nullopt;
  // Names by parent record, each only where the parent is the folder in use that it names.
  std::vector<std::pair<uint64_t, size_t>> byParent;
  byParent.reserve(names_.size());
  for (size_t i = 0; i < names_.size(); ++i) {
    const TName& n = names_[i];
    const uint64_t parent = NtfsRecordOf(n.Parent);
    // Names of the metadata records below 16, names whose parent is their own record, and parents
    // outside the table are skipped.
    if (n.Owner < kFirstUserRecord || parent == n.Owner || parent >= files_.size()) continue;
    const TFile& p = files_[parent];
    // A parent whose sequence differs has been freed and reused since, so the name is stale.
    if (!p.InUse || !p.IsFolder || p.Sequence != NtfsSequenceOf(n.Parent)) continue;
    byParent.emplace_back(parent, i);
  }
  // Sorted by parent, then by name index, so each folder's children are found with one lower_bound
  // and come in load order.
  std::sort(byParent.begin(), byParent.end());

  TNtfsTree tree;
  // A folder takes its place once: a second name of it (which NTFS never makes) is left out, so
  // the tree cannot loop.
  std::vector<bool> placed(files_.size());
  placed[folderRecord] = true;
  std::deque<uint64_t> pending{folderRecord};
  // The start folder always has a child list, even an empty one, so ChildrenOf never returns null
  // for it.
  tree.children_[folderRecord];
  while (!pending.empty()) {
    const uint64_t folder = pending.front();
    pending.pop_front();
    std::vector<TNtfsEntry>& children = tree.children_[folder];
    auto it = std::lower_bound(byParent.begin(), byParent.end(), std::pair<uint64_t, size_t>(folder, 0));
    for (; it != byParent.end() && it->first == folder; ++it) {
      const TName& n = names_[it->second];
      const TFile& f = files_[n.Owner];
      if (f.IsFolder && placed[n.Owner]) continue;
      TNtfsEntry& e = children.emplace_back();
      e.Record = n.Owner;
      e.Entry.Name = n.Name;
      e.Entry.IsFolder = f.IsFolder;
      e.Entry.IsLink = f.IsFolder && f.HasReparseTag && IsLinkReparseTag(f.ReparseTag);
      e.Entry.Size = f.Size;
      e.Entry.LastWriteTime = f.LastWriteTime;
      if (!f.IsFolder) continue;
      placed[n.Owner] = true;
      // Links are listed but never entered, so nothing below them is read and they get no child
      // list.
      if (!e.Entry.IsLink) {
        tree.children_[n.Owner];
        pending.push_back(n.Owner);
      }
    }
  }
  return tree;
}
