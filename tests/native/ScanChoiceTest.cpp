// A scan searches with the choice it started with: masks and age filter changed in the
// preferences while its listing threads walk are the next scan's, never the running one's.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "app/Preferences.h"
#include "ScanFixture.h"

namespace {

constexpr uint64_t Day = 864000000000ull;
constexpr uint64_t Now = 133500000000000000ull;  // a FILETIME in 2024

void OnlyMask(TMaskChoice& masks, int number) {
  masks.Selection.fill(false);
  masks.Selection[size_t(number - 1)] = true;
}

TEST_F(ScannerTest, ARunningScanKeepsItsChoiceWhileThePreferencesChangeForTheNextScan) {
  const std::wstring sub = Root + L"sub\\";
  auto file = [&](const std::wstring& folder, const wchar_t* name, uint64_t lastWrite) {
    listing.Folders[folder].push_back({name, false, false, 1, lastWrite});
  };
  file(Root, L"a.tmp", Now - 30 * Day);
  file(Root, L"b.bak", Now - 30 * Day);
  listing.Folder(Root, L"sub");
  file(sub, L"c.tmp", Now - Day);
  file(sub, L"d.bak", Now - 30 * Day);
  file(sub, L"e.bak", Now - Day);
  threads = 2;

  TPreferences preferences;
  OnlyMask(preferences.Masks, 8);  // *.TMP, no age filter
  choice = preferences.ScanChoiceAt(Now);

  // The walk holds in the subfolder, its root listed already, until the preferences changed.
  std::promise<void> reached, release;
  std::shared_future<void> released = release.get_future().share();
  listing.OnOpen = [&](const std::wstring& folder) {
    if (folder != sub) return;
    reached.set_value();
    released.wait();
  };
  std::thread scanning([&] { Scan(); });
  const bool held = reached.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  // What the mask dialog's OK leaves: *.BAK only, and files changed within a week passed over.
  OnlyMask(preferences.Masks, 4);
  preferences.AgeFilterOn = true;
  preferences.AgeFilterDays = 7;
  release.set_value();
  scanning.join();
  ASSERT_TRUE(held) << "the walk never reached the subfolder";

  EXPECT_EQ(scan->Found, (std::vector<std::wstring>{L"C:\\T\x1F" L"a.tmp", L"C:\\T\\sub\x1F" L"c.tmp"}))
      << "the subfolder, listed after the change, is searched with the scan's own masks and no age filter";
  EXPECT_EQ(scan->TooRecentCount, 0u);
  EXPECT_EQ(scan->AgeFilterDays, 0u);
  EXPECT_EQ(MaskSummaryText(scan->Masks), L"*.TMP") << "the summary names the masks the scan searched with";

  // The next scan takes the changed preferences.
  listing.OnOpen = nullptr;
  choice = preferences.ScanChoiceAt(Now);
  Scan();
  EXPECT_EQ(scan->Found, (std::vector<std::wstring>{L"C:\\T\x1F" L"b.bak", L"C:\\T\\sub\x1F" L"d.bak"}));
  EXPECT_EQ(scan->TooRecentCount, 1u) << "e.bak, changed a day ago";
  EXPECT_EQ(scan->AgeFilterDays, 7u);
  EXPECT_EQ(MaskSummaryText(scan->Masks), L"*.BAK");
}

}  // namespace
