// A volume's master file table as a damaged disk or a hostile image may hold it. The first byte
// picks what the rest is: a whole volume (boot sector first) or one file record. Whatever the
// bytes, the reader ends, stays within its buffers, and gives a tree: every folder once, every
// name one a listing could hold.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "engine/NtfsRecords.h"
#include "engine/NtfsVolume.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

bool NameIsListable(const std::wstring& name) {
  return !name.empty() && name != L"." && name != L".." && name.find_first_of(L"\\/", 0) == std::wstring::npos &&
         name.find(L'\0') == std::wstring::npos;
}

void CheckTree(const TNtfsVolume& volume, uint64_t top) {
  const std::optional<TNtfsTree> tree = volume.TreeBelow(top);
  if (!tree) return;
  FUZZ_CHECK(tree->ChildrenOf(top) != nullptr);
  std::set<uint64_t> folders{top};
  std::vector<uint64_t> pending{top};
  size_t entries = 0;
  while (!pending.empty()) {
    const uint64_t folder = pending.back();
    pending.pop_back();
    const std::vector<TNtfsEntry>* children = tree->ChildrenOf(folder);
    FUZZ_CHECK(children != nullptr);
    for (const TNtfsEntry& e : *children) {
      ++entries;
      FUZZ_CHECK(NameIsListable(e.Entry.Name));
      FUZZ_CHECK(e.Record < volume.RecordCount());
      FUZZ_CHECK(!e.Entry.IsLink || e.Entry.IsFolder);
      if (!e.Entry.IsFolder) continue;
      FUZZ_CHECK(e.Entry.Size == 0);
      FUZZ_CHECK(folders.insert(e.Record).second);  // each folder placed once: the walk ends
      if (e.Entry.IsLink) {
        FUZZ_CHECK(tree->ChildrenOf(e.Record) == nullptr);
      } else {
        pending.push_back(e.Record);
      }
    }
  }
  FUZZ_CHECK(folders.size() == tree->FolderCount() + [&] {
    size_t links = 0;
    for (const uint64_t f : folders) links += tree->ChildrenOf(f) == nullptr;
    return links;
  }());
}

void FuzzVolume(std::string_view bytes) {
  TMemoryByteSource source(bytes);
  TNtfsVolume volume;
  if (!volume.Load(source)) {
    FUZZ_CHECK(!volume.Why().empty());
    FUZZ_CHECK(!volume.TreeBelow(kNtfsRootRecord));
    return;
  }
  CheckTree(volume, kNtfsRootRecord);
  // A folder below the root, picked by the bytes themselves.
  if (bytes.size() > 600) CheckTree(volume, uint8_t(bytes[600]) % (volume.RecordCount() + 1));
}

void FuzzRecord(std::string_view bytes) {
  std::vector<uint8_t> record(bytes.begin(), bytes.end());
  std::string why;
  if (const std::optional<TNtfsBoot> boot = ParseNtfsBoot(record, &why)) {
    FUZZ_CHECK(boot->RecordSize >= 512 && boot->RecordSize <= 65536);
    FUZZ_CHECK(boot->MftCluster < boot->TotalClusters);
  }
  record.resize(record.size() < 1024 ? 512 * (record.size() / 512) : 1024);
  if (!ApplyNtfsFixups(record)) return;
  TNtfsRecord parsed;
  if (ParseNtfsRecord(record, uint64_t(1) << 32, parsed) != tNtfsRecordState::Parsed) return;
  for (const TNtfsName& n : parsed.Names) FUZZ_CHECK(NameIsListable(n.Name));
  for (const TNtfsRun& r : parsed.DataRuns) FUZZ_CHECK(!r.Lcn || *r.Lcn + r.Clusters <= uint64_t(1) << 32);
  std::vector<TNtfsListedAttribute> list;
  if (ParseNtfsAttributeList(parsed.ResidentList, list)) FUZZ_CHECK(list.size() <= parsed.ResidentList.size() / 0x1A);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) {
    FuzzRecord(rest);
  } else {
    FuzzVolume(rest);
  }
  return 0;
}
