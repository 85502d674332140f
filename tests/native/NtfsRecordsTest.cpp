// The table reader on crafted volumes and pieces: what no formatter makes, a damaged or hostile
// volume, and the decoding of boot sectors and run lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/NtfsVolume.h"
#include "tests/native/NtfsCrafted.h"

namespace {

using namespace ntfs_crafted;

// The root's reference with sequence 5, matching the root that TVolume creates; a parent reference
// whose sequence differs from the parent record's is left out, as the first test shows.
constexpr uint64_t kRoot = Ref(5, 5);

// Names below a folder as "name" or "name/" for folders, "name@" for links; null for no listing.
std::vector<std::string> Listing(const TNtfsTree& tree, uint64_t folder) {
  std::vector<std::string> names;
  const auto* children = tree.ChildrenOf(folder);
  if (!children) return {"<none>"};
  for (const TNtfsEntry& e : *children) {
    // Narrows each wide character to one byte; the names used here are ASCII.
    std::string name(e.Entry.Name.begin(), e.Entry.Name.end());
    // A link gets @ even when it is also a folder.
    names.push_back(name + (e.Entry.IsLink ? "@" : e.Entry.IsFolder ? "/" : ""));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Failures are EXPECT rather than ASSERT, so a failing test goes on with an empty tree and reports
// its listings too.
TNtfsTree Load(const TVolume& v, uint64_t below = kNtfsRootRecord) {
  const std::string bytes = v.Bytes();
  TMemoryByteSource source(bytes);
  TNtfsVolume volume;
  EXPECT_TRUE(volume.Load(source)) << volume.Why();
  const std::optional<TNtfsTree> tree = volume.TreeBelow(below);
  EXPECT_TRUE(tree);
  return tree ? *tree : TNtfsTree{};
}

TRecord File(uint64_t parent, const std::u16string& name, uint16_t sequence = 1) {
  TRecord r;
  r.Sequence = sequence;
  r.Attributes = {StandardInfo(1000), FileName(parent, name), Data("abc")};
  return r;
}

// A folder has no $DATA; only the folder flag sets it apart from File.
TRecord Folder(uint64_t parent, const std::u16string& name, uint16_t sequence = 1) {
  TRecord r;
  r.Folder = true;
  r.Sequence = sequence;
  r.Attributes = {StandardInfo(2000), FileName(parent, name)};
  return r;
}

TEST(NtfsCrafted, OrphansDeletedRecordsAndStaleExtensionsAreLeftOut) {
  TVolume v;
  v[16] = Folder(kRoot, u"dir", 3);
  v[17] = File(Ref(16, 3), u"kept.tmp");
  v[18] = File(Ref(16, 2), u"orphan of an older dir.tmp");  // the folder's record was reused since
  v[19] = File(kRoot, u"deleted.tmp");
  v[19].InUse = false;
  v[20] = File(Ref(19, 1), u"below a deleted record.tmp");
  v[21] = File(Ref(17, 1), u"below a file.tmp");
  v[22] = File(Ref(40, 1), u"below a record past the table.tmp");
  // A base record with a name in an extension record its list names, and a stale extension that
  // says it belongs to the same base but is not listed.
  v[23] = File(kRoot, u"base.tmp");
  // The list names record 12 with sequence 4, the sequence set on record 12 below.
  v[23].Attributes.push_back(AttributeList({{0x30, Ref(23, 1)}, {0x30, Ref(12, 4)}}));
  v[12].Sequence = 4;
  v[12].Base = Ref(23, 1);
  v[12].Attributes = {FileName(kRoot, u"second name of base.tmp")};
  v[13].Sequence = 1;
  v[13].Base = Ref(23, 1);
  v[13].Attributes = {FileName(kRoot, u"stale extension.tmp")};
  // These are left out: record 18, whose parent reference carries sequence 2 while record 16 has
  // 3; record 19, which is not in use, and record 20 below it; record 21, below a file; record 22,
  // below record 40, past the 24 records; and record 13, which names base 23 but is not in its
  // list. Record 12 is listed and adds a second name.
  const TNtfsTree tree = Load(v);
  EXPECT_EQ(Listing(tree, kNtfsRootRecord),
            (std::vector<std::string>{"base.tmp", "dir/", "second name of base.tmp"}));
  EXPECT_EQ(Listing(tree, 16), (std::vector<std::string>{"kept.tmp"}));
}

TEST(NtfsCrafted, LoopsInTheTreeEndAndAFolderIsPlacedOnce) {
  TVolume v;
  v[16] = Folder(kRoot, u"a");
  v[17] = Folder(Ref(16, 1), u"b");
  // "a" named a second time below its own child: left out there.
  v[16].Attributes.push_back(FileName(Ref(17, 1), u"a again"));
  // A folder twice under the root: once.
  v[18] = Folder(kRoot, u"c");
  v[18].Attributes.push_back(FileName(kRoot, u"c twice"));
  // Two folders that are each other's parent, cut off from the root.
  v[19] = Folder(Ref(20, 1), u"x");
  v[20] = Folder(Ref(19, 1), u"y");
  // A folder that is its own parent.
  v[21] = Folder(Ref(21, 1), u"self");
  const TNtfsTree tree = Load(v);
  const std::vector<std::string> root = Listing(tree, kNtfsRootRecord);
  // "a again" is dropped because a is already placed below the root. Which of c's two names is
  // kept is not fixed, so either is accepted.
  EXPECT_EQ(root.size(), 2u);
  EXPECT_EQ(root[0], "a/");
  EXPECT_TRUE(root[1] == "c/" || root[1] == "c twice/") << root[1];
  EXPECT_EQ(Listing(tree, 16), (std::vector<std::string>{"b/"}));
  EXPECT_EQ(Listing(tree, 17), (std::vector<std::string>{}));
  // x, y and self are never reached from the root, so none of them gets a listing.
  EXPECT_EQ(Listing(tree, 19), (std::vector<std::string>{"<none>"}));
  // The root, a, b and c.
  EXPECT_EQ(tree.FolderCount(), 4u);
  // Below "b": "a" is its child there, and is not entered a second time.
  const TNtfsTree below = Load(v, 17);
  // Rooted at b, a appears under its second name, and b is not entered again below it, which
  // leaves a empty.
  EXPECT_EQ(Listing(below, 17), (std::vector<std::string>{"a again/"}));
  EXPECT_EQ(Listing(below, 16), (std::vector<std::string>{}));
}

TEST(NtfsCrafted, NameSurrogateFoldersAreLinksAndAreNotEntered) {
  TVolume v;
  struct Case {
    uint64_t record;
    const char16_t* name;
    uint32_t tag;
    bool folder;
    const char* listed;
  } cases[] = {
      {16, u"symlink", 0xA000000C, true, "symlink@"},
      {17, u"junction", 0xA0000003, true, "junction@"},
      {18, u"cloud", 0x9000601A, true, "cloud/"},  // a placeholder is an ordinary folder
      {19, u"file symlink", 0xA000000C, false, "file symlink"},  // as a listing shows it
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    v[c.record] = c.folder ? Folder(kRoot, c.name) : File(kRoot, c.name);
    v[c.record].Attributes.push_back(Reparse(c.tag));
    // Records 20 to 23 each hold a child of the case's record, to show whether that folder was
    // entered.
    v[20 + c.record - 16] = File(Ref(c.record, 1), u"inside");
    expected.push_back(c.listed);
  }
  std::sort(expected.begin(), expected.end());
  const TNtfsTree tree = Load(v);
  EXPECT_EQ(Listing(tree, kNtfsRootRecord), expected);
  // Link folders get no listing at all, even though a child names them as its parent.
  EXPECT_EQ(Listing(tree, 16), (std::vector<std::string>{"<none>"}));
  EXPECT_EQ(Listing(tree, 17), (std::vector<std::string>{"<none>"}));
  EXPECT_EQ(Listing(tree, 18), (std::vector<std::string>{"inside"}));
}

TEST(NtfsCrafted, NamesByNamespaceAndSizesAndTimes) {
  TVolume v;
  v[16] = File(kRoot, u"Long Name.text");
  // The Win32 long name is listed and the DOS short name is not, so four entries remain below.
  v[16].Attributes = {StandardInfo(123456789), FileName(kRoot, u"Long Name.text", kWin32),
                      FileName(kRoot, u"LONGNA~1.TEX", kDos), Data(std::string(300, 'x'))};
  v[17] = File(kRoot, u"posix:name");
  v[17].Attributes[1] = FileName(kRoot, u"posix:name", kPosix);
  // Non-resident: the real size, not the allocated one; a named stream does not count.
  v[18] = File(kRoot, u"big");
  // The allocated size here is (4000 + 511) / 512 * 512 = 4096, while the listing must show 4000.
  v[18].Attributes = {StandardInfo(5), FileName(kRoot, u"big"),
                      NonResident(0x80, 0, std::string("\x11\x08\x40", 3), 4000, 4000),
                      Resident(0x80, std::string(50, 's'), u"stream")};
  // The first extent of the data, with its size, in an extension record.
  v[19] = File(kRoot, u"extended");
  v[19].Attributes = {StandardInfo(6), FileName(kRoot, u"extended"), AttributeList({{0x80, Ref(14, 2)}})};
  v[14].Sequence = 2;
  v[14].Base = Ref(19, 1);
  // The base record 19 has no $DATA of its own, so 7777 can only come from record 14 through the
  // list.
  v[14].Attributes = {NonResident(0x80, 0, std::string("\x11\x10\x40", 3), 7777, 7777)};
  const std::string bytes = v.Bytes();
  TMemoryByteSource source(bytes);
  TNtfsVolume volume;
  ASSERT_TRUE(volume.Load(source)) << volume.Why();
  const std::optional<TNtfsTree> tree = volume.TreeBelow(kNtfsRootRecord);
  const auto* root = tree->ChildrenOf(kNtfsRootRecord);
  ASSERT_TRUE(root);
  std::map<std::wstring, TDirEntry> byName;
  for (const TNtfsEntry& e : *root) byName[e.Entry.Name] = e.Entry;
  // Long Name.text, posix:name, big and extended.
  ASSERT_EQ(byName.size(), 4u);
  EXPECT_EQ(byName.at(L"Long Name.text").Size, 300u);
  EXPECT_EQ(byName.at(L"Long Name.text").LastWriteTime, 123456789u);
  EXPECT_EQ(byName.count(L"posix:name"), 1u);
  EXPECT_EQ(byName.at(L"big").Size, 4000u);
  EXPECT_EQ(byName.at(L"extended").Size, 7777u);
  EXPECT_TRUE(volume.UsesAttributeList(19));
}

TEST(NtfsCrafted, AttributeListsAndTheTableItselfSpreadOverRecords) {
  TVolume v(24);
  // The table's first extent covers records 0 to 7; record 1 holds the runs of the rest.
  v[0].Attributes = {StandardInfo(1), AttributeList({{0x80, Ref(0, 1)}, {0x80, Ref(1, 1)}}),
                     NonResident(0x80, 0, std::string("\x11\x10\x02", 3), 24 * 1024, 24 * 1024)};
  v[1].Base = Ref(0, 1);
  // From VCN 16: 32 clusters at cluster 18, which is byte 9216, where record 8 sits at 1024 + 8 *
  // 1024. Records 8 to 23 follow, so the two runs hold all 24 records.
  v[1].Attributes = {NonResident(0x80, 16, std::string("\x11\x20\x12", 3), 0, 0)};
  // A file whose attribute list lies outside the table, naming a name in record 9.
  v[20] = File(kRoot, u"listed outside");
  const std::string list = AttributeListEntries({{0x30, Ref(20, 1)}, {0x30, Ref(9, 1)}});
  // Cluster 60 lies past the table's end, so Bytes grows the image to hold it.
  v.Place(60, list);
  // One cluster at cluster 60.
  v[20].Attributes.push_back(NonResident(0x20, 0, std::string("\x11\x01\x3C", 3), list.size(), list.size()));
  v[9].Base = Ref(20, 1);
  v[9].Attributes = {FileName(kRoot, u"second name")};
  const std::string bytes = v.Bytes();
  TMemoryByteSource source(bytes);
  TNtfsVolume volume;
  ASSERT_TRUE(volume.Load(source)) << volume.Why();
  EXPECT_EQ(volume.TableRunCount(), 2u);
  EXPECT_EQ(volume.RecordCount(), 24u);
  EXPECT_EQ(Listing(*volume.TreeBelow(kNtfsRootRecord), kNtfsRootRecord),
            (std::vector<std::string>{"listed outside", "second name"}));
  // The list's clusters cut off: the file cannot be read whole, so neither can the volume.
  TMemoryByteSource cut(std::string_view(bytes).substr(0, 60 * 512));
  EXPECT_FALSE(volume.Load(cut));
}

// Each damage makes the volume unusable with a reason; the same volume whole loads.
TEST(NtfsCrafted, ADamagedVolumeIsRefusedWithAReason) {
  TVolume good;
  good[16] = File(kRoot, u"file");
  struct Case {
    const char* label;
    // Gets the case's copy of the volume and its bytes; some cases change the volume and rebuild
    // the bytes.
    void (*damage)(TVolume&, std::string&);
  } cases[] = {
      {"not NTFS", [](TVolume&, std::string& b) { b[3] = 'X'; }},
      {"no boot sector end mark", [](TVolume&, std::string& b) { b[0x1FE] = 0; }},
      {"absurd sectors per cluster", [](TVolume&, std::string& b) { b[0x0D] = 3; }},
      {"absurd record size", [](TVolume&, std::string& b) { b[0x40] = char(-40); }},
      {"table beyond the volume", [](TVolume&, std::string& b) { Put(b, 0x30, uint64_t(1) << 40, 8); }},
      {"table cut short", [](TVolume&, std::string& b) { b.resize(b.size() - 3000); }},
      {"torn write of an in-use record", [](TVolume& v, std::string& b) {
         v[16].TornWrite = true;
         b = v.Bytes();
       }},
      {"a record that is not a file record", [](TVolume&, std::string& b) {
         std::memcpy(&b[TVolume::RecordOffset(16)], "BAAD", 4);
       }},
      {"an attribute longer than its record", [](TVolume&, std::string& b) {
         // The length field of the record's first attribute, which starts at 0x38.
         Put(b, TVolume::RecordOffset(16) + 0x38 + 4, 0x10000, 4);
       }},
      {"a name longer than its attribute", [](TVolume& v, std::string& b) {
         v[16].Attributes = {StandardInfo(1), FileName(kRoot, u"n")};
         std::string bytes = v.Bytes();
         // Finds the one-character name. The two bytes before it start with the name-length byte
         // at 0x40 of the value, which is set here to 200 characters.
         const size_t name = bytes.find(std::string("n\0", 2), TVolume::RecordOffset(16) + 0x38 + 24 + 0x40);
         bytes[name - 2] = char(200);
         b = bytes;
       }},
      {"table runs that overlap", [](TVolume& v, std::string& b) {
         // 32 clusters at 2, then 32 more at 2 + 16 = 18, since each offset is relative to the
         // previous run: clusters 18 to 33 are claimed twice.
         v[0].Attributes = {StandardInfo(1), NonResident(0x80, 0, std::string("\x11\x20\x02\x11\x20\x10", 6),
                                                         32 * 1024, 32 * 1024)};
         b = v.Bytes();
       }},
      {"table larger than its runs", [](TVolume& v, std::string& b) {
         // 48 clusters cover 24 KiB, far short of the 1 GiB size.
         v[0].Attributes = {StandardInfo(1), NonResident(0x80, 0, std::string("\x11\x30\x02", 3), 1 << 30, 1 << 30)};
         b = v.Bytes();
       }},
      {"table with a hole", [](TVolume& v, std::string& b) {
         // A second run with no offset bytes is a hole of 32 clusters inside the table.
         v[0].Attributes = {StandardInfo(1), NonResident(0x80, 0, std::string("\x11\x10\x02\x01\x20", 5), 24 * 1024, 24 * 1024)};
         b = v.Bytes();
       }},
      {"no root folder", [](TVolume& v, std::string& b) {
         v[5].InUse = false;
         b = v.Bytes();
       }},
  };
  {
    // The undamaged volume loads with its one file, so each refusal below comes from the damage
    // alone.
    const std::string bytes = good.Bytes();
    TMemoryByteSource source(bytes);
    TNtfsVolume volume;
    ASSERT_TRUE(volume.Load(source)) << volume.Why();
    ASSERT_EQ(volume.TreeBelow(kNtfsRootRecord)->ChildrenOf(kNtfsRootRecord)->size(), 1u);
  }
  for (const Case& c : cases) {
    // A fresh copy per case, so one case's damage never reaches the next.
    TVolume v = good;
    std::string bytes = v.Bytes();
    c.damage(v, bytes);
    TMemoryByteSource source(bytes);
    TNtfsVolume volume;
    EXPECT_FALSE(volume.Load(source)) << c.label;
    EXPECT_FALSE(volume.Why().empty()) << c.label;
    // A refused load leaves no tree to ask for.
    EXPECT_FALSE(volume.TreeBelow(kNtfsRootRecord)) << c.label;
  }
}

TEST(NtfsRuns, DecodingKeepsEveryRunOnTheVolume) {
  struct Case {
    const char* label;
    std::string pairs;
    bool ok;
    std::vector<TNtfsRun> runs;
  } cases[] = {
      {"one run", std::string("\x21\x10\x34\x02", 4), true, {{0, 16, 0x234}}},
      {"back and forth", std::string("\x11\x04\x64\x11\x02\xF6\x01\x03", 8), true,
       {{0, 4, 100}, {4, 2, 90}, {6, 3, std::nullopt}}},
      {"an empty list", "", true, {}},
      {"a run of no length", std::string("\x11\x00\x05", 3), false, {}},
      {"a header without its bytes", std::string("\x44\x01", 2), false, {}},
      {"a length field of nine bytes", std::string("\x19") + std::string(10, '\x01'), false, {}},
      {"before the volume's start", std::string("\x11\x04\xF0", 3), false, {}},
      {"past the volume's end", std::string("\x21\x04\x00\x10", 4), false, {}},
      {"longer than the volume", std::string("\x13\x00\x00\x10\x01", 5), false, {}},
      {"an offset of eight bytes", std::string("\x81\x01") + std::string(8, '\x7F'), false, {}},
  };
  // In "one run" the header 0x21 gives one length byte and two offset bytes: 16 clusters at
  // cluster 0x234. In "back and forth" the offset byte 0xF6 is signed, -10, so the second run sits
  // at 100 - 10 = 90, and a header with no offset bytes gives a hole with no Lcn.
  for (const Case& c : cases) {
    std::vector<TNtfsRun> runs;
    const std::vector<uint8_t> bytes(c.pairs.begin(), c.pairs.end());
    // The cases put the volume's end at cluster 4096: a run starting at 0x1000 is refused.
    EXPECT_EQ(DecodeNtfsRuns(bytes, 0, 4096, runs), c.ok) << c.label;
    if (!c.ok) continue;
    ASSERT_EQ(runs.size(), c.runs.size()) << c.label;
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].Vcn, c.runs[i].Vcn) << c.label << " run " << i;
      EXPECT_EQ(runs[i].Clusters, c.runs[i].Clusters) << c.label << " run " << i;
      EXPECT_EQ(runs[i].Lcn, c.runs[i].Lcn) << c.label << " run " << i;
    }
  }
}

TEST(NtfsBoot, GeometryEncodings) {
  struct Case {
    const char* label;
    uint16_t bytesPerSector;
    uint8_t sectorsPerCluster;
    int8_t perRecord;
    uint64_t cluster;  // 0: refused
    uint32_t record;
  } cases[] = {
      {"4 KiB clusters, 1 KiB records", 512, 8, -10, 4096, 1024},
      {"2 MiB clusters as a power of two", 512, 0xF4, -10, 2u << 20, 1024},
      {"records of whole clusters", 4096, 1, 1, 4096, 4096},
      {"4 MiB clusters", 512, 0xF3, -10, 0, 0},
      {"sectors per cluster not a power of two", 512, 6, -10, 0, 0},
      {"records smaller than a sector", 4096, 1, -10, 0, 0},
      {"records of 128 KiB", 512, 8, -17, 0, 0},
      {"odd sector size", 520, 1, -10, 0, 0},
  };
  // A sectors-per-cluster byte above 0x80 is read as a negative power of two: 0xF4 is -12, giving
  // 4096 sectors of 512 bytes, or 2 MiB, while 0xF3 gives 4 MiB and is refused. A negative record
  // byte n gives 2^-n bytes, so -10 gives 1024, while a positive one counts clusters.
  for (const Case& c : cases) {
    std::string s(512, '\0');
    std::memcpy(&s[3], "NTFS    ", 8);
    Put(s, 0x0B, c.bytesPerSector, 2);
    Put(s, 0x0D, c.sectorsPerCluster, 1);
    // The total sector count and the table's cluster are the same for every case, so the cases
    // differ only in geometry.
    Put(s, 0x28, 1 << 24, 8);
    Put(s, 0x30, 4, 8);
    Put(s, 0x40, uint8_t(c.perRecord), 1);
    Put(s, 0x1FE, 0xAA55, 2);
    std::string why;
    const std::vector<uint8_t> bytes(s.begin(), s.end());
    const std::optional<TNtfsBoot> boot = ParseNtfsBoot(bytes, &why);
    EXPECT_EQ(boot.has_value(), c.cluster != 0) << c.label << ": " << why;
    if (!boot) continue;
    EXPECT_EQ(boot->BytesPerCluster, c.cluster) << c.label;
    EXPECT_EQ(boot->RecordSize, c.record) << c.label;
  }
}

}  // namespace
