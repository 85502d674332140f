// The table reader on real NTFS images: its tree is exactly what the mounted volume lists. The
// images are made with Linux tools, so these tests run in the native build only.
#ifndef _WIN32
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/NtfsVolume.h"
#include "tests/native/NtfsImage.h"

namespace {

namespace fs = std::filesystem;
using namespace ntfs_image;

// Added to a Unix time counted in 100-nanosecond ticks, this gives the same instant on the
// reader's LastWriteTime scale, so the two sides can be compared for equality.
constexpr uint64_t kUnixEpochAsFileTime = 116444736000000000ull;

// One entry as either side reports it. The defaulted == compares all five fields, so EXPECT_EQ
// fails on a difference in any one of them, and operator<< prints the whole entry.
struct TSeen {
  bool Folder = false;
  bool Link = false;
  uint64_t Size = 0;
  uint64_t LastWriteTime = 0;
  // From the mount this is st_ino, so the tests hold the inode number ntfs-3g reports to be the
  // reader's record number.
  uint64_t Record = 0;
  bool operator==(const TSeen&) const = default;
};
using TTree = std::map<std::string, TSeen>;  // by path below the top folder, "/" between names

std::ostream& operator<<(std::ostream& out, const TSeen& s) {
  return out << (s.Folder ? "folder" : "file") << (s.Link ? " link" : "") << " size " << s.Size << " time "
             << s.LastWriteTime << " record " << s.Record;
}

// Encodes each wchar_t as one code point, which works because wchar_t is 32 bits on the native
// build, so a character beyond the 16-bit plane arrives whole. For example, U+1F600 takes the
// four-byte branch and gives F0 9F 98 80.
std::string Utf8(const std::wstring& text) {
  std::string out;
  for (const wchar_t c : text) {
    const auto u = uint32_t(c);
    // The bounds 0x80, 0x800 and 0x10000 choose one, two, three or four bytes. Each continuation
    // byte carries six bits under a 10 prefix.
    if (u < 0x80) {
      out += char(u);
    } else if (u < 0x800) {
      out += char(0xC0 | u >> 6);
      out += char(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
      out += char(0xE0 | u >> 12);
      out += char(0x80 | (u >> 6 & 0x3F));
      out += char(0x80 | (u & 0x3F));
    } else {
      out += char(0xF0 | u >> 18);
      out += char(0x80 | (u >> 12 & 0x3F));
      out += char(0x80 | (u >> 6 & 0x3F));
      out += char(0x80 | (u & 0x3F));
    }
  }
  return out;
}

// What the mount lists. ntfs-3g shows a name-surrogate folder as a symbolic link; the image holds
// no other kind of link.
void WalkMount(const fs::path& dir, const std::string& prefix, TTree& tree) {
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
    // lstat rather than stat, so a link is reported as itself and not as the folder it points to.
    struct stat st {};
    EXPECT_EQ(lstat(e.path().c_str(), &st), 0) << e.path();
    TSeen s;
    s.Link = S_ISLNK(st.st_mode);
    // A link counts as a folder, because the reader reports a junction as a folder that is also a
    // link.
    s.Folder = S_ISDIR(st.st_mode) || s.Link;
    // Folders carry size 0 on both sides, whatever st_size says for a directory.
    s.Size = s.Folder ? 0 : uint64_t(st.st_size);
    // Seconds become 10^7 ticks and nanoseconds are divided by 100. For example, tv_sec 1 and
    // tv_nsec 500 give 10000005 plus the epoch offset.
    s.LastWriteTime = uint64_t(st.st_mtim.tv_sec) * 10000000 + uint64_t(st.st_mtim.tv_nsec) / 100 + kUnixEpochAsFileTime;
    s.Record = st.st_ino;
    const std::string path = prefix + e.path().filename().string();
    tree[path] = s;
    // Descends only real directories. S_ISDIR is false for a link under lstat, so the junction's
    // target is not listed a second time below the junction.
    if (S_ISDIR(st.st_mode)) WalkMount(e.path(), path + "/", tree);
  }
}

// Builds the same kind of map from the reader's tree, starting at the given folder record.
void WalkTree(const TNtfsTree& ntfs, uint64_t folder, const std::string& prefix, TTree& tree) {
  const std::vector<TNtfsEntry>* children = ntfs.ChildrenOf(folder);
  // A failed ASSERT here ends only this call. The walk goes on with other folders, so one missing
  // child list does not hide other differences.
  ASSERT_NE(children, nullptr) << prefix;
  for (const TNtfsEntry& e : *children) {
    const std::string path = prefix + Utf8(e.Entry.Name);
    // Checked before the insert, since the map would otherwise overwrite a duplicate without a
    // trace.
    EXPECT_EQ(tree.count(path), 0u) << "listed twice: " << path;
    tree[path] = {e.Entry.IsFolder, e.Entry.IsLink, e.Entry.Size, e.Entry.LastWriteTime, e.Record};
    // Links are not entered, which mirrors WalkMount, so both maps stop at the junction.
    if (e.Entry.IsFolder && !e.Entry.IsLink) WalkTree(ntfs, e.Record, path + "/", tree);
  }
}

// A reparse point's data as ntfs-3g takes it from setfattr: a junction (mount point) to target.
std::string JunctionHex(const std::u16string& target) {
  std::string data;
  // Appends a 16-bit value, low byte first.
  auto u16 = [&](uint32_t v) { data += char(v & 0xFF), data += char(v >> 8 & 0xFF); };
  const std::u16string substitute = u"\\??\\" + target;
  // The header gives the substitute offset, substitute length, print offset and print length, all
  // in bytes. For "C:\target" (9 characters, 13 with the prefix) this is 0, 26, 28, 18. The print
  // name starts after the substitute and its 2-byte terminator.
  u16(0), u16(uint32_t(substitute.size() * 2)), u16(uint32_t(substitute.size() * 2 + 2)), u16(uint32_t(target.size() * 2));
  for (const char16_t c : substitute) u16(c);
  u16(0);
  for (const char16_t c : target) u16(c);
  u16(0);
  std::string all;
  // The mount-point reparse tag, which is what makes this a junction.
  const uint32_t tag = 0xA0000003;
  for (int i = 0; i < 4; ++i) all += char(tag >> (8 * i) & 0xFF);
  // Data length as 16 bits, low byte first, then two reserved zero bytes. For the target above it
  // is 8 + 28 + 20 = 56.
  all += char(data.size() & 0xFF), all += char(data.size() >> 8), all += '\0', all += '\0';
  all += data;
  // setfattr takes a value starting with 0x as hex bytes.
  std::string hex = "0x";
  for (const unsigned char c : all) {
    static const char digits[] = "0123456789abcdef";
    hex += digits[c >> 4], hex += digits[c & 15];
  }
  return hex;
}

// One image with everything the reader must get right, made once for the suite.
const char* const kFill = R"(
cd "$M"
n200=$(printf "n%.0s" {1..200}); m200=$(printf "m%.0s" {1..200})
# A deep tree.
p=deep; for i in {1..40}; do p=$p/level$i; done; mkdir -p "$p"; echo bottom > "$p/bottom.tmp"
# Long and Unicode names, one beyond the 16-bit plane; a long name with its DOS alias.
mkdir names
: > "names/$(printf "L%.0s" {1..250}).tmp"
echo a > "names/Привет мир.tmp"; echo bb > "names/日本語の名前.txt"; echo ccc > "names/😀 smile.tmp"
echo long > "names/a long file name.text"
setfattr -n system.ntfs_dos_name -v "ALONGF~1.TEX" "names/a long file name.text"
# Hard links, in one folder and across folders.
mkdir -p links/sub; echo data > links/original.txt; ln links/original.txt links/second.txt
ln links/original.txt links/sub/third.txt
# So many long names that they leave the base record: an attribute list.
mkdir attrlist; echo many > attrlist/base
for i in {1..12}; do ln attrlist/base "attrlist/$n200$i"; done
# So many that the list itself is large.
mkdir biglist; echo more > biglist/base
for i in {1..160}; do ln biglist/base "biglist/$m200$i"; done
# Sizes: empty, resident, non-resident, sparse.
mkdir sizes; : > sizes/empty; printf "%100s" x > sizes/small; head -c 300000 /dev/urandom > sizes/big
truncate -s 7M sizes/sparse
# Deleted files and a deleted folder: records no longer in use.
mkdir -p gone/sub; for i in {1..40}; do echo $i > gone/f$i; done; : > gone/sub/inner
for i in {1..40..2}; do rm gone/f$i; done; rm -r gone/sub
# A junction: a folder that is a reparse point.
mkdir target; echo t > target/inside; mkdir junction
setfattr -n system.ntfs_reparse_data -v "$JUNCTION" junction
# Many files into a nearly full volume with holes: the table grows in pieces.
mkdir fill; i=0; while printf "%65536s" x > fill/$i 2>/dev/null; do i=$((i+1)); done; rm -f fill/$i
for ((j = 0; j < i; j += 2)); do rm -f fill/$j; done
mkdir many; for k in {1..600}; do : > many/file$k; done
)";

class NtfsImage : public ::testing::Test {
 protected:
  // Builds the image once for all tests. It formats, mounts writable, runs the fill script, and
  // lets that mount end with its scope. It then mounts again and records what the mount lists.
  static void SetUpTestSuite() {
    skip_ = MissingTools();
    if (!skip_.empty()) return;
    folder_ = WorkFolder("volume");
    image_ = folder_ / "volume.img";
    // An ASSERT failing here leaves mounted_ null, and SetUp's ASSERT_NE then stops every test.
    ASSERT_TRUE(Format(image_, 16));
    {
      TMount mount(image_, folder_ / "mnt", false);
      ASSERT_TRUE(mount.Ok());
      // Defines M and JUNCTION, which kFill uses for the mount folder and the reparse data.
      const std::string script = "M='" + (folder_ / "mnt").string() + "'; JUNCTION=" + JunctionHex(u"C:\\target") +
                                 "\n" + kFill;
      ASSERT_EQ(Shell(script), 0) << "filling the image failed";
    }
    TMount mount(image_, folder_ / "mnt", true);
    ASSERT_TRUE(mount.Ok());
    // Kept as a raw static pointer and deleted in TearDownTestSuite.
    WalkMount(folder_ / "mnt", "", *(mounted_ = new TTree));
  }
  static void TearDownTestSuite() {
    delete mounted_;
    mounted_ = nullptr;
    // folder_ stays empty when tools were missing, so nothing is removed.
    if (!folder_.empty()) fs::remove_all(folder_);
  }
  void SetUp() override {
    if (!skip_.empty()) GTEST_SKIP() << skip_;
    ASSERT_NE(mounted_, nullptr);
    // Each test opens its own source and loads a fresh volume, so no test sees another's state.
    source_ = TFileByteSource::Open(image_);
    ASSERT_NE(source_, nullptr);
    ASSERT_TRUE(volume_.Load(*source_)) << volume_.Why();
  }
  // Takes the record from the mount's inode. at throws if the path was not listed.
  static uint64_t RecordOf(const std::string& path) { return mounted_->at(path).Record; }

  static inline std::string skip_;
  static inline fs::path folder_, image_;
  static inline TTree* mounted_ = nullptr;
  std::unique_ptr<TFileByteSource> source_;
  TNtfsVolume volume_;
};

TEST_F(NtfsImage, TheWholeTreeIsWhatTheMountLists) {
  const std::optional<TNtfsTree> tree = volume_.TreeBelow(kNtfsRootRecord);
  ASSERT_TRUE(tree);
  TTree read;
  WalkTree(*tree, kNtfsRootRecord, "", read);
  // Guards against an empty fill passing the comparison below trivially.
  ASSERT_GT(mounted_->size(), 800u);
  for (const auto& [path, seen] : *mounted_) {
    const auto it = read.find(path);
    if (it == read.end()) {
      ADD_FAILURE() << "missing: " << path;
      continue;
    }
    EXPECT_EQ(it->second, seen) << path;
  }
  // The reverse direction, which catches entries the reader invents.
  for (const auto& [path, seen] : read) EXPECT_EQ(mounted_->count(path), 1u) << "not on the volume: " << path;
}

TEST_F(NtfsImage, TheFixturesAreWhatTheyClaimToBe) {
  // More than one run shows the filling and hole-punching fragmented the table.
  EXPECT_GT(volume_.TableRunCount(), 1u) << "the table did not fragment";
  const std::string manyNames = "attrlist/base";
  EXPECT_TRUE(volume_.UsesAttributeList(RecordOf(manyNames))) << "no attribute list";
  EXPECT_TRUE(volume_.UsesAttributeList(RecordOf("biglist/base")));
  // Runs ntfsinfo on that record and requires its ATTRIBUTE_LIST to be reported as non-resident.
  const std::string listIsOutside = "ntfsinfo -v -i " + std::to_string(RecordOf("biglist/base")) + " \"" +
                                    image_.string() + "\" | grep -A2 \"ATTRIBUTE_LIST\" | grep -q \"Resident:.*No\"";
  EXPECT_EQ(Shell(listIsOutside), 0) << "the attribute list is held in the record";
  EXPECT_TRUE(mounted_->at("junction").Link);
  // The fill removed the odd-numbered files 1, 3, ..., 39.
  EXPECT_EQ(mounted_->count("gone/f1"), 0u);
  // 7u << 20 is 7340032, the size truncate gave the sparse file.
  EXPECT_EQ(mounted_->at("sizes/sparse").Size, 7u << 20);
}

TEST_F(NtfsImage, HardLinksAreOneEntryPerNameWithOneRecord) {
  const std::optional<TNtfsTree> tree = volume_.TreeBelow(kNtfsRootRecord);
  ASSERT_TRUE(tree);
  TTree read;
  WalkTree(*tree, kNtfsRootRecord, "", read);
  const uint64_t record = read.at("links/original.txt").Record;
  EXPECT_EQ(read.at("links/second.txt").Record, record);
  EXPECT_EQ(read.at("links/sub/third.txt").Record, record);
  size_t names = 0;
  for (const auto& [path, seen] : read) names += seen.Record == RecordOf("attrlist/base");
  // The base name plus its 12 links.
  EXPECT_EQ(names, 13u) << "every name of the file with an attribute list";
  names = 0;
  for (const auto& [path, seen] : read) names += seen.Record == RecordOf("biglist/base");
  // The base name plus its 160 links.
  EXPECT_EQ(names, 161u) << "every name of the file whose list is outside its record";
  EXPECT_EQ(read.count("names/ALONGF~1.TEX"), 0u) << "a DOS alias is not a name of its own";
  EXPECT_EQ(read.count("names/a long file name.text"), 1u);
}

TEST_F(NtfsImage, ATreeBelowAFolderHoldsOnlyWhatLiesBelowIt) {
  const std::optional<TNtfsTree> tree = volume_.TreeBelow(RecordOf("links"));
  ASSERT_TRUE(tree);
  TTree read;
  WalkTree(*tree, RecordOf("links"), "links/", read);
  TTree expected;
  for (const auto& [path, seen] : *mounted_)
    if (path.rfind("links/", 0) == 0) expected[path] = seen;
  EXPECT_EQ(read, expected);
  EXPECT_EQ(tree->ChildrenOf(RecordOf("names")), nullptr);
  EXPECT_EQ(tree->ChildrenOf(kNtfsRootRecord), nullptr);
  EXPECT_FALSE(volume_.TreeBelow(RecordOf("links/original.txt"))) << "a file has no tree";
  // The junction is a child of the root but has no child list of its own.
  EXPECT_EQ(volume_.TreeBelow(kNtfsRootRecord)->ChildrenOf(RecordOf("junction")), nullptr)
      << "a junction is not entered";
}

// A torn write of one file's record, found by its name in the image: the volume is refused, so
// the caller lists folders instead of missing that file.
TEST_F(NtfsImage, ATornRecordMakesTheVolumeUnusable) {
  std::ifstream in(image_, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // "original.txt" in UTF-16LE: 12 characters, 24 bytes. The length is given explicitly because of
  // the embedded NULs.
  const std::string name("o\0r\0i\0g\0i\0n\0a\0l\0.\0t\0x\0t\0", 24);
  size_t record = std::string::npos;
  // Tries each hit in turn, rounds it down to a 1024-byte boundary, and accepts the first whose
  // record starts with the FILE signature. A hit at 5000 checks 4096.
  for (size_t at = bytes.find(name); at != std::string::npos && record == std::string::npos; at = bytes.find(name, at + 1))
    if (bytes.compare(at / 1024 * 1024, 4, "FILE") == 0) record = at / 1024 * 1024;
  ASSERT_NE(record, std::string::npos) << "the file's record was not found";
  {
    // The unchanged bytes load, so the failure below comes from the single changed byte alone.
    TMemoryByteSource whole(bytes);
    TNtfsVolume volume;
    ASSERT_TRUE(volume.Load(whole)) << volume.Why();
  }
  // XOR with a nonzero value always changes the byte.
  bytes[record + 510] ^= 0x5A;  // the first sector's check value, as a write cut short leaves it
  TMemoryByteSource torn(bytes);
  TNtfsVolume volume;
  EXPECT_FALSE(volume.Load(torn));
  // The refusal must say why, with "damaged" in the reason.
  EXPECT_NE(volume.Why().find("damaged"), std::string::npos) << volume.Why();
}

// Disks with 4 KiB sectors get 4 KiB file records, guarded by eight update-sequence entries.
TEST(NtfsLargeSectors, FourKibSectorsRecordsAndLargeClusters) {
  if (const std::string missing = MissingTools(); !missing.empty()) GTEST_SKIP() << missing;
  const fs::path folder = WorkFolder("large-sectors");
  const fs::path image = folder / "volume.img";
  // Sector and cluster sizes for mkntfs. The boot sector checks below confirm they took effect.
  ASSERT_TRUE(Format(image, 16, "-s 4096 -c 8192"));
  {
    TMount mount(image, folder / "mnt", false);
    ASSERT_TRUE(mount.Ok());
    ASSERT_EQ(Shell("cd '" + (folder / "mnt").string() + R"(' && mkdir -p a/b/c && echo x > a/b/c/leaf
      head -c 70000 /dev/urandom > a/big && ln a/big a/b/big-link
      for i in {1..300}; do printf "%*s" $i x > a/b/f$i; done; rm a/b/f7)"), 0);
  }
  TTree mounted;
  {
    TMount mount(image, folder / "mnt", true);
    ASSERT_TRUE(mount.Ok());
    WalkMount(folder / "mnt", "", mounted);
  }
  const std::unique_ptr<TFileByteSource> source = TFileByteSource::Open(image);
  ASSERT_NE(source, nullptr);
  // The first 512 bytes are enough for ParseNtfsBoot, even with 4096-byte sectors.
  std::vector<uint8_t> sector(512);
  ASSERT_EQ(source->ReadAt(0, sector.data(), sector.size()), sector.size());
  const std::optional<TNtfsBoot> boot = ParseNtfsBoot(sector, nullptr);
  ASSERT_TRUE(boot);
  EXPECT_EQ(boot->BytesPerSector, 4096u);
  EXPECT_EQ(boot->BytesPerCluster, 8192u);
  EXPECT_EQ(boot->RecordSize, 4096u);
  TNtfsVolume volume;
  ASSERT_TRUE(volume.Load(*source)) << volume.Why();
  const std::optional<TNtfsTree> tree = volume.TreeBelow(kNtfsRootRecord);
  ASSERT_TRUE(tree);
  TTree read;
  WalkTree(*tree, kNtfsRootRecord, "", read);
  // Folders a, a/b and a/b/c, plus leaf, big and big-link, plus the 299 files left of 300, make
  // 305.
  EXPECT_EQ(mounted.size(), 305u);
  EXPECT_EQ(read, mounted);
  // Reached only if every ASSERT passed, so a failure leaves the folder behind.
  fs::remove_all(folder);
}

}  // namespace
#endif  // _WIN32
