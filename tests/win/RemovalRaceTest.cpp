// The removal of found files against another program, in seeded random runs. Each run makes a
// small random tree (RaceTree.h), hands its found files to a real removal in a random mode (the
// Recycle Bin or for good) and shape (one file at a time or a batch), and lets an adversary
// thread (RaceAdversary.h) rename, swap, replace and re-point things at random moments and at
// the removal's seams; afterwards the disk and the trash are judged (RaceVerdict.h).
//
// Every failure prints its seed. SCOURLY_RACE_SEED=<seed> starts the runs from that seed and
// SCOURLY_RACE_RUNS=<n> sets how many there are (1 repeats one run: the same tree, mode, shape
// and adversary choices; the threads' timing is the system's). Runs in a child with a private
// trash.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "system/SafeRemoval.h"
#include "system/ShellRecycle_win.h"
#include "tests/win/support/PrivateTrashChild.h"
#include "tests/win/support/RaceAdversary.h"
#include "tests/win/support/RaceTree.h"
#include "tests/win/support/RaceVerdict.h"
#include "tests/win/support/RemovalFixture.h"
#include "tests/win/support/ShellDialogs.h"
#include "tests/win/support/UnixTree.h"

using namespace removaltest;

namespace {

constexpr int DefaultRuns = 200;

TEST(RemovalRace, RunsItsSeededRunsInAChildWithAPrivateTrash) {
  RunInChildWithPrivateTrash(L"RemovalRaceRuns.*", 300000);
}

struct tRunPlan {
  bool ToRecycleBin = true;
  bool Batch = false;
  bool LinkedRoot = false;
  race::tAdversaryPlan Adversary;

  std::string Text() const {
    std::string text = std::string(ToRecycleBin ? "bin" : "for good") + (Batch ? ", batch" : ", one at a time") +
                       (LinkedRoot ? ", linked root" : "") + ", adversary " +
                       (Adversary.AtSeams && Adversary.FreeRunning ? "at seams and free"
                        : Adversary.AtSeams                       ? "at seams"
                                                                  : "free");
    if (Adversary.FreeRunning)
      text += " (" + std::to_string(Adversary.FreeMoves) + " moves in " + std::to_string(Adversary.MaxDelayMs) + " ms)";
    if (Adversary.HeldFiles)
      text += ", " + std::to_string(Adversary.HeldFiles) + " held" + (Adversary.HeldWithoutAnySharing ? " unshared" : "");
    return text;
  }
};

tRunPlan PlanOf(std::mt19937_64& random) {
  using race::Between, race::Chance;
  tRunPlan plan;
  plan.ToRecycleBin = Chance(random, 0.65);
  plan.Batch = Chance(random, 0.5);
  plan.LinkedRoot = Chance(random, 0.4);
  const int drive = Between(random, 0, 2);
  plan.Adversary.AtSeams = drive != 1;
  plan.Adversary.FreeRunning = drive != 0;
  plan.Adversary.FreeMoves = Between(random, 1, 6);
  plan.Adversary.MaxDelayMs = Between(random, 2, 60);
  if (Chance(random, 0.3)) {
    plan.Adversary.HeldFiles = Between(random, 1, 2);
    plan.Adversary.HeldWithoutAnySharing = Chance(random, 0.5);
  }
  return plan;
}

uint64_t NumberFromEnvironment(const wchar_t* name, uint64_t otherwise) {
  const std::wstring text = Environment(name);
  return text.empty() ? otherwise : std::stoull(text);
}

struct tRunResult {
  uint64_t Seed = 0;
  tRunPlan Plan;
  std::vector<race::tViolation> Violations;
  std::vector<std::string> Log;
  int MovesDone = 0;
};

class RemovalRaceRuns : public RemovalFixture {
 protected:
  // The trash of earlier runs goes out of the way, as it is, so each run judges a trash of its own.
  void ClearTrash(int number) {
    const std::wstring away = BinFolder(number);
    ASSERT_TRUE(CreateDirectoryW(away.c_str(), nullptr));
    for (const std::wstring& folder : {TrashFiles(), TrashInfo()}) {
      const std::wstring into = away + (folder == TrashFiles() ? L"files\\" : L"info\\");
      ASSERT_TRUE(CreateDirectoryW(into.c_str(), nullptr));
      for (const std::string& name : unixtree::List(UnixPathOf(folder))) {
        const std::wstring wide(name.begin(), name.end());
        ASSERT_TRUE(unixtree::MoveAsItself(folder + wide, into + wide)) << name;
      }
    }
  }

  std::wstring RunFolder(int number) const { return root_ + L"run" + std::to_wstring(number) + L"\\"; }
  std::wstring BinFolder(int number) const { return root_ + L"bin" + std::to_wstring(number) + L"\\"; }

  // Runs the removal on a thread of its own; this thread answers whatever the shell asks with
  // Yes (the worst a user can do) and any notice with OK, and returns the questions.
  std::vector<std::wstring> Remove(const std::function<void()>& removal) {
    std::atomic<bool> finished{false};
    std::atomic<DWORD> threadId{0};
    std::thread thread([&] {
      threadId = GetCurrentThreadId();
      removal();
      finished = true;
    });
    std::vector<std::wstring> questions;
    const ULONGLONG deadline = GetTickCount64() + 120000;
    while (!finished && GetTickCount64() < deadline) {
      const HWND dialog = threadId ? FindVisibleThreadWindow(threadId, L"#32770") : nullptr;
      if (dialog) {
        const bool question = IsQuestion(dialog);
        if (question) questions.push_back(DialogText(dialog));
        Answer(dialog, question ? IDYES : IDOK);
      }
      Sleep(1);
    }
    if (!finished) {
      // A removal that hangs cannot be joined; the child ends and the suite fails.
      std::printf("race: the removal hangs\n");
      std::fflush(stdout);
      TerminateProcess(GetCurrentProcess(), 3);
    }
    thread.join();
    return questions;
  }

  tRunResult RunOnce(uint64_t seed, int number) {
    tRunResult result;
    result.Seed = seed;
    std::mt19937_64 random(seed);
    result.Plan = PlanOf(random);
    const tRunPlan& plan = result.Plan;
    ClearTrash(number);

    race::tRunTree tree;
    tree.Seed = seed;
    tree.Folder = RunFolder(number);
    if (!CreateDirectoryW(tree.Folder.c_str(), nullptr) || !race::MakeRunTree(tree, random, plan.LinkedRoot)) {
      result.Violations.push_back({'-', "the run's tree could not be made"});
      return result;
    }
    if (const std::string differs = race::TreeDiffersFromModel(tree.Model, tree.Folder); !differs.empty()) {
      result.Violations.push_back({'-', "the run's tree is not as made: " + differs});
      return result;
    }
    const tScanRoot root{tree.RootFolder, FolderFinalPath(tree.RootFolder)};
    const std::vector<tFoundFacts> scanned = removaltest::ListedFacts(tree.Found);  // as the scan saw them
    race::tAdversary adversary(tree, plan.Adversary, random());
    tRemovalSeams seams;
    seams.BeforeAct = [&](const std::wstring& path) { adversary.AtSeam({path}); };
    seams.BeforeBatchAct = [&](const std::vector<std::wstring>& batch) { adversary.AtSeam(batch); };
    seams.AfterLastChecks = [&](const std::vector<std::wstring>& batch) { adversary.AtSeam(batch); };

    race::tRunFacts facts;
    facts.ToRecycleBin = plan.ToRecycleBin;
    facts.TrashFiles = TrashFiles();
    facts.ShellChecksEachItem = ShellChecksEachItem();
    adversary.Start();
    facts.Questions = Remove([&] {
      if (plan.Batch) {
        facts.Outcomes = RemoveFoundFiles(tree.Found, scanned, root, plan.ToRecycleBin, nullptr, seams);
        return;
      }
      for (size_t i = 0; i < tree.Found.size(); ++i)
        facts.Outcomes.push_back(RemoveFoundFile(tree.Found[i], scanned[i], root, plan.ToRecycleBin, nullptr, seams));
    });
    adversary.Stop();
    facts.Pins = adversary.Pins();
    result.Log = adversary.Log();
    for (const std::string& step : result.Log)
      if (step.find("(refused") == std::string::npos && step.rfind("holds", 0) != 0 && step.rfind("seam", 0) != 0)
        ++result.MovesDone;
    if (facts.Outcomes.size() != tree.Found.size()) {
      result.Violations.push_back({'c', "the removal gave " + std::to_string(facts.Outcomes.size()) + " outcomes for " +
                                            std::to_string(tree.Found.size()) + " files"});
      return result;
    }
    result.Violations = race::JudgeRun(tree.Model, tree.Folder, tree.Slots, facts);
    return result;
  }
};

void PrintFailure(const tRunResult& run) {
  std::printf("race: seed %llu FAILED [%s]\n", static_cast<unsigned long long>(run.Seed), run.Plan.Text().c_str());
  for (size_t i = 0; i < run.Violations.size() && i < 12; ++i)
    std::printf("  (%c) %s\n", run.Violations[i].Invariant, run.Violations[i].Text.c_str());
  const size_t from = run.Log.size() > 80 ? run.Log.size() - 80 : 0;
  for (size_t i = from; i < run.Log.size(); ++i) std::printf("    adversary: %s\n", run.Log[i].c_str());
}

TEST_F(RemovalRaceRuns, NothingButTheConfirmedFilesLeavesWhateverAnotherProgramDoes) {
  if (!unixtree::Available()) GTEST_SKIP() << "needs Wine on Linux";
  const uint64_t first = NumberFromEnvironment(L"SCOURLY_RACE_SEED", GetTickCount64() * 1000003u ^ GetCurrentProcessId());
  const int runs = int(NumberFromEnvironment(L"SCOURLY_RACE_RUNS", DefaultRuns));
  std::printf("race: %d runs from seed %llu (SCOURLY_RACE_SEED=<seed> SCOURLY_RACE_RUNS=1 repeats one)\n", runs,
              static_cast<unsigned long long>(first));
  std::fflush(stdout);

  const auto start = std::chrono::steady_clock::now();
  std::map<char, std::vector<uint64_t>> seedsBy;  // invariant -> seeds of the runs that broke it
  std::map<std::string, int> shapes;
  int failed = 0, moves = 0;
  for (int n = 0; n < runs; ++n) {
    const tRunResult run = RunOnce(first + uint64_t(n), n);
    if (HasFatalFailure()) return;
    for (const std::wstring& folder : {RunFolder(n), BinFolder(n)}) unixtree::RemoveTree(UnixPathOf(folder));
    shapes[run.Plan.Text().substr(0, run.Plan.Text().find(", adversary"))]++;
    moves += run.MovesDone;
    std::set<char> broken;
    for (const race::tViolation& v : run.Violations) broken.insert(v.Invariant);
    for (char invariant : broken) seedsBy[invariant].push_back(run.Seed);
    if (broken.empty() || broken == std::set<char>{'w'}) continue;
    if (++failed <= 20) PrintFailure(run);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("race: %d runs in %.1f s, %d failed; the adversary made %d moves\n", runs, seconds, failed, moves);
  std::string summary;
  for (const auto& [invariant, seeds] : seedsBy) {
    summary += "(" + std::string(1, invariant) + ") in " + std::to_string(seeds.size()) + " runs, seeds";
    for (size_t i = 0; i < seeds.size() && i < 8; ++i) summary += " " + std::to_string(seeds[i]);
    summary += "\n";
  }
  std::printf("%s", summary.c_str());
  if (seedsBy.contains('w'))
    std::printf("race: (w) is the one word a system without the per-item operation cannot get right: a checked file "
                "moved out of its folder after the last checks, something else at its name; nothing was lost\n");
  EXPECT_EQ(failed, 0) << summary;
  // The suite itself: every mode and shape ran, and the adversary did change the trees.
  if (runs >= 100) {
    EXPECT_GE(shapes.size(), 8u) << "not every mode, shape and root ran";
    EXPECT_GT(moves, runs) << "the adversary hardly changed anything";
  }
}

}  // namespace
