#pragma once
// A scanner test: a made-up tree, a fake window thread and a recorder of the reports.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "engine/FolderScanner.h"
#include "engine/ScanChoice.h"
#include "ScanFakes.h"

inline const std::wstring Root = L"C:\\T\\";

class ScannerTest : public ::testing::Test {
 protected:
  void SetUp() override { listing.Folders[Root]; }

  // A new scan of rootFolder; the reports read its state.
  std::shared_ptr<TScanState> NewScan() {
    auto state = std::make_shared<TScanState>();
    state->RootFolder = rootFolder;
    reports.State = state.get();
    return state;
  }

  // Runs a whole new scan on a worker thread, reports on the fake window thread.
  void Scan(uint32_t interval = 30) {
    scan = NewScan();
    TScanEnvironment env;
    env.Listing = &listing;
    env.Reports = &reports;
    env.WindowThread = &window;
    env.Measurer = &measurer;
    env.Tick = [this] { return clock.fetch_add(msPerClockRead); };
    env.ReportInterval = interval;
    env.FoundLimit = foundLimit;
    env.Threads = threads;
    env.Choice = choice;
    std::thread worker([&] { TFolderScanner(env, scan).Execute(); });
    worker.join();
  }

  std::wstring rootFolder = Root;
  FakeListing listing;
  FakeWindowThread window;
  RecordingReports reports{&window};
  FakeMeasurer measurer;
  std::atomic<uint32_t> clock{1000};
  uint32_t msPerClockRead = 0;  // time passing with every look at the clock
  size_t foundLimit = 0;
  unsigned threads = 0;  // automatic
  std::shared_ptr<TScanState> scan = NewScan();  // the last scan
  TScanChoice choice;  // masks 2, 4 and 8 (.~*, .BAK, .TMP), age filter off
};
