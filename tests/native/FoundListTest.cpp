#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>

#include "app/Catalogue.h"
#include "engine/FoundList.h"
#include "engine/MaskSet.h"
#include "engine/ScanState.h"

namespace {

// What the removal asked: how many files, and whether to the Recycle Bin.
struct Question {
  size_t Count = 0;
  bool ToRecycleBin = false;
  bool operator==(const Question&) const = default;
};

class RecordingView : public IFoundListView {
 public:
  std::vector<std::string> Steps;
  std::vector<size_t> Progress;
  std::vector<Question> Asked;
  bool Answer = true;
  int Attention = 0;
  bool FailedShown = false;
  uint32_t MarkedAtEnd = 0;
  bool InteractiveAtEnd = false;

  void BeginForming(size_t n) override { Steps.push_back("begin " + std::to_string(n)); }
  void FormingProgress(size_t k) override { Progress.push_back(k); }
  void EndForming() override {
    Steps.push_back("end");
    MarkedAtEnd = MarkedCount;
    InteractiveAtEnd = ResultsInteractive;
  }
  void MarksChanged() override { Steps.push_back("marks " + std::to_string(MarkedCount)); }
  void ShowAttentionNotice() override { ++Attention; }
  bool ConfirmRemoval(size_t count, bool toRecycleBin) override {
    Asked.push_back({count, toRecycleBin});
    return Answer;
  }
  void BeginRemoving(size_t n) override { Steps.push_back("removing " + std::to_string(n)); }
  void EntryRemoved(size_t row, size_t done) override {
    Steps.push_back("row " + std::to_string(row) + " " + std::to_string(done));
    if (DuringRemoval) DuringRemoval();
  }
  // What a user does while the files go (the window lets messages run between files).
  std::function<void()> DuringRemoval;
  void EndRemoving(bool failed) override {
    Steps.push_back("done");
    FailedShown = failed;
  }
};

class FakeRemover : public IFileRemover {
 public:
  std::map<std::wstring, tRemovalOutcome> Result;  // default: removed
  std::vector<std::pair<std::wstring, bool>> Calls;
  std::wstring ThrowOn;
  tRemovalOutcome Remove(const std::wstring& path, bool toBin) override {
    if (path == ThrowOn) throw std::runtime_error("shell broke");
    Calls.push_back({path, toBin});
    auto it = Result.find(path);
    return it == Result.end() ? tRemovalOutcome{tRemovalResult::Removed} : it->second;
  }
};

const tRemovalOutcome Vanished{tRemovalResult::Failed, tRemovalReason::Vanished};

class FoundListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FoundListView = &view;
    ResetMaskSet();
    CurrentLanguage = LangEnglish;
    RemoveToRecycleBin = true;
    // Three files in C:\A\ and one in C:\A\B\, as the sorted scan leaves them.
    FoundFiles = {L"C:\\A\x1F" L"a.tmp", L"C:\\A\x1F" L"b.tmp", L"C:\\A\x1F" L"c.bak", L"C:\\A\\B\x1F" L"d.tmp"};
    FormEntries();
    view.Steps.clear();
  }
  void TearDown() override { FoundListView = nullptr; }

  static std::vector<TStateImage> Images() {
    std::vector<TStateImage> out;
    for (const auto& e : FoundEntries) out.push_back(e.StateImage);
    return out;
  }

  RecordingView view;
  FakeRemover remover;
};

constexpr auto No = TStateImage::NoImage;
constexpr auto Keep = TStateImage::KeepImage;
constexpr auto Removed = TStateImage::RemovedImage;
constexpr auto Failed = TStateImage::FailedImage;

TEST_F(FoundListTest, FormingGivesHeadersThenFilesAndPlainPaths) {
  ASSERT_EQ(FoundEntries.size(), 6u);
  const std::pair<const wchar_t*, uint32_t> rows[] = {
      {L"C:\\A\\", FoundEntry::Pack(0, flFolderHeader)}, {L"   a.tmp", FoundEntry::Pack(0, flFileEntry)},
      {L"   b.tmp", FoundEntry::Pack(1, flFileEntry)},   {L"   c.bak", FoundEntry::Pack(2, flFileEntry)},
      {L"C:\\A\\B\\", FoundEntry::Pack(3, flFolderHeader)}, {L"   d.tmp", FoundEntry::Pack(3, flFileEntry)},
  };
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(FoundEntries[i].Caption, rows[i].first) << "row " << i;
    EXPECT_EQ(FoundEntries[i].Data, rows[i].second) << "row " << i;
    EXPECT_EQ(FoundEntries[i].StateImage, No) << "row " << i;
  }
  EXPECT_EQ(FoundFiles[3], L"C:\\A\\B\\d.tmp");
  EXPECT_EQ(MarkedCount, 4u);
  EXPECT_EQ(view.MarkedAtEnd, 4u);
  EXPECT_TRUE(view.InteractiveAtEnd);
  EXPECT_EQ(TargetPath(0), L"C:\\A\\");
  EXPECT_EQ(TargetPath(5), L"C:\\A\\B\\d.tmp");
}

TEST_F(FoundListTest, FoldersDifferingOnlyInCaseGetHeadersOfTheirOwn) {
  FoundFiles = {L"C:\\x\x1F" L"1.tmp", L"C:\\X\x1F" L"2.tmp", L"C:\\x\x1F" L"3.tmp"};
  FormEntries();
  EXPECT_EQ(FoundEntries.size(), 6u);
}

TEST_F(FoundListTest, PackedWordKeeps24BitIndexAndFlags) {
  const uint32_t word = FoundEntry::Pack(0xFFFFFF, flFileEntry | flExcluded);
  FoundEntry e{word};
  EXPECT_EQ(e.FoundIndex(), 0xFFFFFFu);
  EXPECT_EQ(e.Flags(), flFileEntry | flExcluded);
  e.SetExcluded(false);
  EXPECT_EQ(e.Flags(), flFileEntry);
  EXPECT_EQ(e.FoundIndex(), 0xFFFFFFu);
}

TEST_F(FoundListTest, ExcludingAHeaderExcludesExactlyItsOwnFiles) {
  ExcludeFromRemoval(0);
  EXPECT_EQ(Images(), (std::vector<TStateImage>{Keep, Keep, Keep, Keep, No, No}));
  EXPECT_EQ(MarkedCount, 1u);
  EXPECT_EQ(view.Steps.back(), "marks 1");

  // Re-marking one file: the header shows no picture but keeps its own Excluded bit...
  ToggleEntry(2);
  EXPECT_EQ(Images(), (std::vector<TStateImage>{No, Keep, No, Keep, No, No}));
  EXPECT_TRUE(FoundEntries[0].IsExcluded());
  EXPECT_EQ(MarkedCount, 2u);
  // ...so the next toggle of the header marks the whole group.
  ToggleEntry(0);
  EXPECT_EQ(Images(), (std::vector<TStateImage>(6, No)));
  EXPECT_EQ(MarkedCount, 4u);
}

TEST_F(FoundListTest, ExcludingEveryFileGivesZeroAndOneReMarkGivesOne) {
  for (size_t row : {1, 2, 3, 5}) ToggleEntry(row);
  EXPECT_EQ(MarkedCount, 0u);
  EXPECT_EQ(Images(), (std::vector<TStateImage>(6, Keep)));  // headers too: all their files are kept
  ToggleEntry(5);
  EXPECT_EQ(MarkedCount, 1u);
  EXPECT_EQ(view.Steps.back(), "marks 1");
}

TEST_F(FoundListTest, RemovalAsksOnceRemovesOnlyMarkedFilesAndShowsOutcomes) {
  ExcludeFromRemoval(2);  // keep b.tmp
  remover.Result[L"C:\\A\\c.bak"] = Vanished;
  RemoveMarkedFiles(remover, true);
  EXPECT_EQ(view.Attention, 1);
  EXPECT_EQ(view.Asked, (std::vector<Question>{{3, true}}));
  const std::vector<std::pair<std::wstring, bool>> expected{
      {L"C:\\A\\a.tmp", true}, {L"C:\\A\\c.bak", true}, {L"C:\\A\\B\\d.tmp", true}};
  EXPECT_EQ(remover.Calls, expected);
  EXPECT_EQ(Images(), (std::vector<TStateImage>{No, Removed, Keep, Failed, No, Removed}));
  EXPECT_TRUE(view.FailedShown);
  EXPECT_FALSE(ResultsInteractive);
  EXPECT_EQ(view.Steps.front(), "marks 3");
  EXPECT_EQ(view.Steps[1], "removing 3");
  EXPECT_EQ(view.Steps[4], "row 5 3");
  EXPECT_EQ(view.Steps.back(), "done");

  // There is no second removal of the same list.
  remover.Calls.clear();
  RemoveMarkedFiles(remover, true);
  EXPECT_TRUE(remover.Calls.empty());
}

TEST_F(FoundListTest, EveryFileRemovedGivesTheSuccessOutcome) {
  RemoveToRecycleBin = false;
  RemoveMarkedFiles(remover, true);
  EXPECT_EQ(view.Asked, (std::vector<Question>{{4, false}}));
  for (const auto& call : remover.Calls) EXPECT_FALSE(call.second);
  EXPECT_FALSE(view.FailedShown);
  EXPECT_EQ(Images(), (std::vector<TStateImage>{No, Removed, Removed, Removed, No, Removed}));
  // Outcomes belong to files: a later recount leaves the headers without a picture.
  Recount();
  EXPECT_EQ(Images(), (std::vector<TStateImage>{No, Removed, Removed, Removed, No, Removed}));
}

TEST_F(FoundListTest, WhatTheUserDoesDuringRemovalChangesNeitherTheModeNorTheSet) {
  ExcludeFromRemoval(2);  // keep b.tmp
  int round = 0;
  view.DuringRemoval = [&] {
    // Each of these is a command the window offers; none may reach the running removal.
    RemoveToRecycleBin = !RemoveToRecycleBin;
    if (round++ == 0) {
      ToggleEntry(2);    // re-mark the kept file
      ToggleEntry(5);    // exclude a file not yet removed
      RemoveMarkedFiles(remover, true);  // a second Delete
    }
  };
  RemoveMarkedFiles(remover, true);
  const std::vector<std::pair<std::wstring, bool>> expected{
      {L"C:\\A\\a.tmp", true}, {L"C:\\A\\c.bak", true}, {L"C:\\A\\B\\d.tmp", true}};
  EXPECT_EQ(view.Asked, (std::vector<Question>{{3, true}})) << "one question, before the files go";
  EXPECT_EQ(remover.Calls, expected) << "exactly the confirmed files, all to the bin";
  EXPECT_FALSE(RemovalRunning);
  EXPECT_EQ(view.Steps.back(), "done");
}

TEST_F(FoundListTest, FailedEntriesKeepTheirReason) {
  remover.Result[L"C:\\A\\a.tmp"] = {tRemovalResult::Failed, tRemovalReason::InUse};
  remover.Result[L"C:\\A\\b.tmp"] = {tRemovalResult::Failed, tRemovalReason::ShellError, 0x78};
  remover.Result[L"C:\\A\\c.bak"] = {tRemovalResult::Cancelled, tRemovalReason::ShellError, 1223};
  RemoveMarkedFiles(remover, true);
  EXPECT_EQ(FailureReasonText(FoundEntries[1]), L"Not removed: the file is in use by another program.");
  EXPECT_EQ(FailureReasonText(FoundEntries[2]), L"Not removed: Windows reported error 0x78.");
  EXPECT_EQ(FoundEntries[3].StateImage, Failed);
  EXPECT_EQ(FailureReasonText(FoundEntries[3]), L"Not removed: Windows reported error 0x4C7.");
  EXPECT_EQ(FailureReasonText(FoundEntries[5]), L"") << "a removed file has no reason";
  EXPECT_EQ(FailureReasonText(FoundEntries[0]), L"") << "nor has a header";
  CurrentLanguage = LangRussian;
  EXPECT_EQ(FailureReasonText(FoundEntries[1]), L"Не удалён: файл используется другой программой.");
  CurrentLanguage = LangEnglish;
}

TEST_F(FoundListTest, DecliningChangesNothing) {
  ExcludeFromRemoval(1);
  view.Steps.clear();
  const auto before = Images();
  view.Answer = false;
  RemoveMarkedFiles(remover, true);
  EXPECT_TRUE(remover.Calls.empty());
  EXPECT_EQ(Images(), before);
  EXPECT_EQ(MarkedCount, 3u);
  EXPECT_TRUE(ResultsInteractive);
  EXPECT_TRUE(view.Steps.empty());
}

TEST_F(FoundListTest, AttentionNoticeRule) {
  struct Case {
    const char* label;
    TSearchMode mode;
    bool showAttention;
    int shown;
  } cases[] = {
      {"standard, notice on", TSearchMode::Standard, true, 1},
      {"standard, notice off", TSearchMode::Standard, false, 0},
      {"customer, notice off", TSearchMode::Customer, false, 1},
  };
  for (const auto& c : cases) {
    SetUp();
    view.Attention = 0;
    view.Answer = false;
    SearchMode = c.mode;
    RemoveMarkedFiles(remover, c.showAttention);
    EXPECT_EQ(view.Attention, c.shown) << c.label;
  }
}

TEST_F(FoundListTest, AnInterruptedRemovalEndsAsAFailure) {
  remover.ThrowOn = L"C:\\A\\b.tmp";
  EXPECT_THROW(RemoveMarkedFiles(remover, true), std::runtime_error);
  EXPECT_TRUE(view.FailedShown);
  EXPECT_FALSE(ResultsInteractive);
  EXPECT_EQ(view.Steps.back(), "done");
  EXPECT_EQ(FoundEntries[1].StateImage, Removed);
  EXPECT_EQ(FoundEntries[2].StateImage, No);  // never reached
}

TEST_F(FoundListTest, MarkedBytesAndHeaderSumsFollowEveryToggle) {
  // Zero bytes, beyond 4 GB (as a sparse file lists it) and ordinary sizes.
  const uint64_t big = (uint64_t(5) << 30) + 7;
  FoundFiles = {L"C:\\A\x1F" L"a.tmp", L"C:\\A\x1F" L"b.tmp", L"C:\\A\x1F" L"c.bak", L"C:\\A\\B\x1F" L"d.tmp"};
  FoundSizes = {0, big, 1000, 24};
  FormEntries();
  EXPECT_EQ(MarkedBytes, big + 1024);
  struct Step {
    const char* label;
    std::function<void()> act;
    uint64_t marked, firstHeader, secondHeader;
  } steps[] = {
      {"formed", [] {}, big + 1024, big + 1000, 24},
      {"keep the big file", [] { ToggleEntry(2); }, 1024, 1000, 24},
      {"keep the zero-byte file", [] { ToggleEntry(1); }, 1024, 1000, 24},
      {"keep the second folder", [] { ToggleEntry(4); }, 1000, 1000, 0},
      {"keep the first folder", [] { ToggleEntry(0); }, 0, 0, 0},
      {"mark the first folder again", [] { ToggleEntry(0); }, big + 1000, big + 1000, 0},
  };
  for (const auto& step : steps) {
    step.act();
    EXPECT_EQ(MarkedBytes, step.marked) << step.label;
    EXPECT_EQ(EntryBytes(0), step.firstHeader) << step.label;
    EXPECT_EQ(EntryBytes(4), step.secondHeader) << step.label;
  }
  EXPECT_EQ(EntryBytes(2), big) << "a file row shows its own size, marked or not";
  EXPECT_EQ(EntryBytes(5), 24u);
}

TEST_F(FoundListTest, KeepListedFilesAndFoldersComeUpKeptAndUncounted) {
  FoundFiles = {L"C:\\A\x1F" L"a.tmp", L"C:\\A\x1F" L"b.tmp", L"C:\\A\\B\x1F" L"d.tmp",
                L"C:\\A\\B\\C\x1F" L"e.tmp", L"C:\\Z\x1F" L"z.tmp"};
  FoundSizes = {1, 2, 4, 8, 16};
  TKeepList keep;
  keep.Add(L"c:\\a\\B.TMP");  // a file, in other letter case
  keep.Add(L"C:\\A\\B\\");   // a folder: keeps its subfolders' files too
  FormEntries(&keep);
  // Rows: C:\A\ a b | C:\A\B\ d | C:\A\B\C\ e | C:\Z\ z
  EXPECT_EQ(Images(), (std::vector<TStateImage>{No, No, Keep, Keep, Keep, Keep, Keep, No, No}));
  EXPECT_EQ(MarkedCount, 2u);
  EXPECT_EQ(view.MarkedAtEnd, 2u);
  EXPECT_EQ(MarkedBytes, 17u);
  EXPECT_TRUE(FoundEntries[3].IsExcluded()) << "a kept folder's header toggles as a kept group";
  EXPECT_FALSE(FoundEntries[0].IsExcluded()) << "a folder holding one kept file is not kept as a group";

  // The user can still mark a kept file for this removal.
  ToggleEntry(2);
  EXPECT_EQ(MarkedCount, 3u);
  EXPECT_EQ(MarkedBytes, 19u);
  ToggleEntry(3);  // and a kept folder's group
  EXPECT_EQ(MarkedCount, 4u);

  // An empty keep-list keeps nothing.
  FoundFiles = {L"C:\\A\x1F" L"a.tmp"};
  FoundSizes = {5};
  const TKeepList none;
  FormEntries(&none);
  EXPECT_EQ(MarkedCount, 1u);
  EXPECT_EQ(Images(), (std::vector<TStateImage>{No, No}));
}

TEST(RemovalQuestion, NamesTheCountAndTheModeInBothLanguages) {
  struct Case {
    TLanguage language;
    size_t count;
    bool toRecycleBin;
    const wchar_t* question;
  } cases[] = {
      {LangEnglish, 3, true, L"Are you sure you want to send these 3 files to the \u00ABRecycle Bin\u00BB?"},
      {LangEnglish, 4, false, L"Are you sure you want to delete there 4 files?"},
      // The plain count: no grouping, however large.
      {LangRussian, 12345, true, L"Вы действительно хотите отправить эти 12345 файла(ов) в «Корзину»?"},
      {LangRussian, 1, false, L"Вы действительно хотите удалить 1 файла(ов)?"},
  };
  for (const auto& c : cases) {
    CurrentLanguage = c.language;
    EXPECT_EQ(RemovalQuestion(c.count, c.toRecycleBin), c.question) << "language " << int(c.language) << ", " << c.count;
  }
  CurrentLanguage = LangEnglish;
}

}  // namespace
