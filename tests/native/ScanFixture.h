#pragma once
// A scanner test: a made-up tree, a fake window thread and a recorder of the reports.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/FolderScanner.h"
#include "engine/MaskSet.h"
#include "ScanFakes.h"

inline const std::wstring Root = L"C:\\T\\";

class ScannerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetMaskSet();  // masks 2, 4 and 8: .~*, .BAK, .TMP
    ScanState.RootFolder = Root;
    listing.Folders[Root];
  }
  void TearDown() override { ResetMaskSet(); }

  // Runs a whole scan on a worker thread, reports on the fake window thread.
  void Scan(uint32_t interval = 30) {
    TScanEnvironment env;
    env.Listing = &listing;
    env.Reports = &reports;
    env.WindowThread = &window;
    env.Measurer = &measurer;
    env.Tick = [this] { return clock.load(); };
    env.ReportInterval = interval;
    env.FoundLimit = foundLimit;
    env.Threads = threads;
    env.AgeFilter = ageFilter;
    std::thread worker([&] { TFolderScanner(env).Execute(); });
    worker.join();
  }

  FakeListing listing;
  FakeWindowThread window;
  RecordingReports reports{&window};
  FakeMeasurer measurer;
  std::atomic<uint32_t> clock{1000};
  size_t foundLimit = 0;
  unsigned threads = 0;  // automatic
  TAgeFilter ageFilter;  // off
};
