// Removal benchmark under Wine: removal_bench REMOVAL_FOLDER
// Removes SCOURLY_BENCH_REMOVALS found files (10,000 unless set) to the Recycle Bin and for
// good, one file at a time and in the worker's batches, and prints the time per file of both.
// The Recycle Bin is whatever XDG_DATA_HOME points at: scripts/bench.sh gives it a private one.
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/DirectoryListing_win.h"
#include "engine/RemovalRun.h"
#include "system/Handles.h"
#include "system/SafeRemoval.h"

namespace {

// count files of a few bytes in 20 folders under root, made afresh; their paths.
std::vector<std::wstring> MakeRemovalFiles(const std::wstring& root, size_t count) {
  CreateDirectoryW(root.c_str(), nullptr);
  std::vector<std::wstring> paths;
  for (size_t i = 0; i < count; ++i) {
    const std::wstring folder = root + L"r" + std::to_wstring(i % 20) + L"\\";
    if (i < 20) CreateDirectoryW(folder.c_str(), nullptr);
    paths.push_back(folder + L"~removal" + std::to_wstring(i) + L".tmp");
    UniqueHandle file(CreateFileW(paths.back().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    if (file) WriteFile(file.Get(), "temporary", 9, &written, nullptr);
  }
  // In the found list's order: by folder.
  std::sort(paths.begin(), paths.end());
  return paths;
}

// What the scan's listing records of each file, in the order of paths.
std::vector<tFoundFacts> ListedFacts(const std::vector<std::wstring>& paths) {
  TWinDirectoryListing listing;
  std::map<std::wstring, tFoundFacts> listed;
  std::wstring lastFolder;
  for (const std::wstring& path : paths) {
    const std::wstring folder = path.substr(0, path.rfind(L'\\') + 1);
    if (folder == lastFolder) continue;
    lastFolder = folder;
    TDirEntry entry;
    if (auto cursor = listing.Open(folder))
      while (cursor->Next(entry)) listed[folder + entry.Name] = FactsOf(entry);
  }
  std::vector<tFoundFacts> facts;
  for (const std::wstring& path : paths) facts.push_back(listed[path]);
  return facts;
}

size_t RemovalCount() {
  const char* text = std::getenv("SCOURLY_BENCH_REMOVALS");
  const long count = text ? std::atol(text) : 0;
  return count > 0 ? size_t(count) : 10000;
}

// Seconds a file; counts the files removed.
double SecondsAFile(const std::vector<std::wstring>& paths, const tScanRoot& root, bool toBin, bool batched,
                    size_t& removed) {
  removed = 0;
  const std::vector<tFoundFacts> facts = ListedFacts(paths);
  const double start = Now();
  if (!batched) {
    for (size_t i = 0; i < paths.size(); ++i)
      removed += RemoveFoundFile(paths[i], facts[i], root, toBin, nullptr).Result == tRemovalResult::Removed;
  } else {
    // In the removal worker's batches, in the worker's order.
    const size_t size = TRemovalEnvironment{}.BatchSize;
    for (size_t first = 0; first < paths.size(); first += size) {
      const size_t end = std::min(paths.size(), first + size);
      const std::vector<std::wstring> batch(paths.begin() + first, paths.begin() + end);
      const std::vector<tFoundFacts> batchFacts(facts.begin() + first, facts.begin() + end);
      for (const tRemovalOutcome& outcome : RemoveFoundFiles(batch, batchFacts, root, toBin, nullptr))
        removed += outcome.Result == tRemovalResult::Removed;
    }
  }
  return (Now() - start) / double(paths.size());
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argc < 2) {
    std::printf("usage: removal_bench REMOVAL_FOLDER   (SCOURLY_BENCH_REMOVALS files, 10000 unless set)\n");
    return 2;
  }
  const std::wstring removal = WithSlash(argv[1]);
  LocalFree(argv);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  CreateDirectoryW(removal.c_str(), nullptr);
  const tScanRoot root{removal, FolderFinalPath(removal)};
  const size_t count = RemovalCount();
  bool ok = true;
  for (const bool toBin : {true, false}) {
    double perFile[2] = {};
    for (const bool batched : {false, true}) {
      const auto paths = MakeRemovalFiles(removal, count);
      size_t removed = 0;
      perFile[batched] = SecondsAFile(paths, root, toBin, batched, removed);
      ok = ok && removed == paths.size();
      std::printf("removal of %zu found files %s, %s: %6.2f ms a file, %zu removed\n", paths.size(),
                  toBin ? "to the Recycle Bin" : "for good          ", batched ? "in batches   " : "one at a time",
                  perFile[batched] * 1000, removed);
    }
    std::printf("  batched against one at a time: %.2fx (goal <= 0.50x)\n", perFile[1] / perFile[0]);
  }
  CoUninitialize();
  return ok ? 0 : 1;
}
