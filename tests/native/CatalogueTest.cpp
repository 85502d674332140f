/*
 * Checks the bilingual message catalogue as plain data. AllPairs flattens CatalogueEntries into
 * one named list of English and Russian text pairs. The list-wide tests walk it for unique names
 * and addresses, text in both languages, and twins that agree on hint bars, placeholders and line
 * counts. Hand-picked entries are compared in full, spelled as escapes, where blanks, tabs,
 * carriage returns and quote styles are easy to lose. The remaining tests cover the two Tr
 * lookups, the short title cut at TitleShortLength and the 1-based mask description table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/Catalogue.h"
#include "app/MessageKinds.h"
#include "app/Preferences.h"

namespace {

// Expected texts spell their non-ASCII typography as escapes so that a look-alike character in the
// catalogue (a Latin letter for a Cyrillic one, a straight quote for a curly one) cannot slip by.
constexpr wchar_t LeftGuillemet = L'\u00AB';
constexpr wchar_t RightGuillemet = L'\u00BB';
constexpr wchar_t Bullet = L'\u2022';

// Names one catalogue pair for failure messages. The pointer is not owned and points at the
// LangPair itself, so two names reaching the same object show up as equal addresses.
struct NamedPair {
  std::string name;
  const LangPair* pair;
};

// Every pair of the catalogue by its name ("msgNoYes[1]" for a row), as the catalogue lists them.
std::vector<NamedPair> AllPairs() {
  std::vector<NamedPair> pairs;
  // An entry with Count 1 keeps its bare name, and any larger entry gets one bracketed index per
  // row. A two-row msgNoYes, for example, yields msgNoYes[0] and msgNoYes[1], the form the samples
  // below look up.
  for (const TCatalogueEntry& entry : CatalogueEntries())
    for (size_t i = 0; i < entry.Count; ++i)
      pairs.push_back({entry.Count == 1 ? entry.Name : entry.Name + ("[" + std::to_string(i) + "]"),
                       &entry.Pairs[i]});
  return pairs;
}

// An empty English text is "no description" in the mask table, and only there.
bool MayBeEmpty(const NamedPair& p) {
  // Both conditions must hold. An empty English text under any other name returns false, and so
  // does a mask description row with English text, so those must have text. Reading [0] needs a
  // non-null pointer, which the caller asserts first.
  return p.name.starts_with("msgMaskDescription[") && p.pair->Text[LangEnglish][0] == L'\0';
}

// The placeholders of a text in order, e.g. {"%s", "%0.n"}; "%%" is no placeholder.
std::vector<std::wstring> PlaceholdersOf(std::wstring_view text) {
  std::vector<std::wstring> found;
  // Scans for each percent sign and looks only at what follows it. Text between placeholders is
  // ignored, so the twins may word it differently.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != L'%') continue;
    const std::wstring_view after = text.substr(i + 1);
    // A doubled percent sign is skipped as a pair by stepping i past the second one. In "100%%s"
    // the scan therefore resumes at 's' and finds no %s.
    if (after.starts_with(L'%')) {
      ++i;
      continue;
    }
    // The first body that matches wins. A percent sign followed by none of them, as in "%x", adds
    // nothing. "%.0n" and "%0.n" are kept apart, so a twin that writes the other form fails the
    // comparison.
    for (std::wstring_view body : {L".0n", L"0.n", L"s", L"d"})
      if (after.starts_with(body)) {
        found.emplace_back(L"%" + std::wstring(body));
        break;
      }
  }
  return found;
}

// Splits at every CR and at nothing else, so in CR LF the LF stays at the head of the next line. A
// text without CR is one line, and a trailing CR adds an empty last line; "a\r\rb" gives {"a", "",
// "b"}.
std::vector<std::wstring> LinesOf(std::wstring_view text) {
  std::vector<std::wstring> lines;
  size_t start = 0;
  for (size_t cr; (cr = text.find(L'\r', start)) != std::wstring_view::npos; start = cr + 1)
    lines.emplace_back(text.substr(start, cr - start));
  lines.emplace_back(text.substr(start));
  return lines;
}

class CatalogueTest : public ::testing::Test {};

TEST_F(CatalogueTest, LanguagesStartEnglish) { EXPECT_EQ(TPreferences{}.Language, LangEnglish); }

// The two set insertions catch different faults: the same name listed twice, and one LangPair
// reached under two names.
TEST_F(CatalogueTest, TheListingHoldsEveryCatalogueOnceByName) {
  const auto pairs = AllPairs();
  std::set<std::string> names;
  std::set<const LangPair*> addresses;
  for (const auto& p : pairs) {
    EXPECT_TRUE(names.insert(p.name).second) << p.name << " listed twice";
    EXPECT_TRUE(addresses.insert(p.pair).second) << p.name << " listed under two names";
  }
  // One entry of each catalogue file, of a state entry and of the mask table, under its own name.
  const std::pair<const char*, const LangPair*> samples[] = {
      {"msgYes", &msgYes},
      {"msgNoYes[1]", &msgNoYes.State[1]},
      {"msgTitle", &msgTitle},
      {"msgMaskDescription[7]", &msgMaskDescription[7]},
      {"msgConfirmExit", &msgConfirmExit},
  };
  // Each sample must be found under its name and must lead to that very object. This ties
  // AllPairs' naming (bare for a single entry, bracketed for rows) to the declared entries and the
  // state and mask arrays.
  for (const auto& [name, pair] : samples) {
    const auto found = std::find_if(pairs.begin(), pairs.end(), [&](const NamedPair& p) { return p.name == name; });
    // Stops this sample before end() would be dereferenced below.
    ASSERT_NE(found, pairs.end()) << name;
    EXPECT_EQ(found->pair, pair) << name;
  }
}

TEST_F(CatalogueTest, EveryEntryHasTextInBothLanguages) {
  for (const auto& p : AllPairs())
    for (int language : {0, 1}) {
      SCOPED_TRACE(p.name + (language ? " Russian" : " English"));
      const wchar_t* text = p.pair->Text[language];
      // Asserting first keeps MayBeEmpty and the reads below from touching a null pointer.
      ASSERT_NE(text, nullptr);
      // The rule is decided from the English text alone. A mask row with empty English must have
      // empty Russian as well, and every other entry must be non-empty in both languages.
      if (MayBeEmpty(p))
        EXPECT_EQ(text[0], L'\0') << "an entry without English text has no Russian one";
      else
        EXPECT_NE(text[0], L'\0');
      // A stray backslash means an escape went wrong; no text of the program has one.
      EXPECT_EQ(std::wstring_view(text).find(L'\\'), std::wstring_view::npos);
    }
}

TEST_F(CatalogueTest, TwinsAgreeOnHintsAndPlaceholders) {
  for (const auto& p : AllPairs()) {
    SCOPED_TRACE(p.name);
    const std::wstring_view english = p.pair->Text[0], russian = p.pair->Text[1];
    // A text ending in " |" is a hint, and both twins must be hints or neither.
    EXPECT_EQ(english.ends_with(L" |"), russian.ends_with(L" |"));
    // Placeholders are compared as ordered lists, so one twin swapping %s and %0.n, or dropping
    // one, fails.
    EXPECT_EQ(PlaceholdersOf(english), PlaceholdersOf(russian));
    // Both twins must split into the same number of CR-separated lines.
    EXPECT_EQ(LinesOf(english).size(), LinesOf(russian).size());
  }
}

// Refers to the entry rather than copying it, so the comparison reads the catalogue's own text.
// The label names the case on failure.
struct ExactCase {
  const char* label;
  const LangPair& entry;
  TLanguage language;
  std::wstring expected;
};

TEST_F(CatalogueTest, TextsThatAreEasyToGetWrong) {
  // Single-character strings, so the guillemets can be concatenated into the expected texts.
  const std::wstring lg(1, LeftGuillemet), rg(1, RightGuillemet);
  const ExactCase cases[] = {
      {"search mode: Russian leads with a blank", msgSearchMode, LangRussian,
       L" \u0420\u0435\u0436\u0438\u043C \u043F\u043E\u0438\u0441\u043A\u0430:"},
      {"search mode: English does not", msgSearchMode, LangEnglish, L"Search mode:"},
      {"properties: Russian opens with Latin C", msgProperties, LangRussian,
       L"C\u0432\u043E\u0439\u0441\u0442\u0432\u0430"},
      {"standard page keeps both blanks", msgStandardPage, LangEnglish, L" Standard "},
      {"customer page keeps both blanks", msgCustomerPage, LangEnglish, L" Customer "},
      {"folders count framed by blanks", msgFoldersCount, LangEnglish, L" folders - "},
      {"files count ends in a blank", msgFilesCount, LangEnglish, L", files - "},
      {"found for delete ends in a blank", msgFoundForDelete, LangEnglish, L"Found for delete: "},
      {"time elapsed ends in a blank", msgTimeElapsed, LangEnglish, L"Time elapsed: "},
      {"close window hint", msgCloseWindowHint, LangEnglish, L" close window |"},
      {"more-info hint is three tooltip lines", msgMoreInfoHint, LangEnglish,
       L" if you want to view \r more information, \r please click here |"},
      {"exit question: CR LF TAB and five blanks", msgConfirmExit, LangEnglish,
       L"Are you sure do you want to close this application\r\n\t     and Exit from program?"},
      {"exit question: Russian has eight blanks", msgConfirmExit, LangRussian,
       L"\u0412\u044B \u0434\u0435\u0439\u0441\u0442\u0432\u0438\u0442\u0435\u043B\u044C\u043D\u043E "
       L"\u0445\u043E\u0442\u0438\u0442\u0435 \u0437\u0430\u043A\u0440\u044B\u0442\u044C \u044D\u0442\u043E "
       L"\u043F\u0440\u0438\u043B\u043E\u0436\u0435\u043D\u0438\u0435\r\n\t        \u0438 "
       L"\u0432\u044B\u0439\u0442\u0438 \u0438\u0437 \u043F\u0440\u043E\u0433\u0440\u0430\u043C\u043C\u044B?"},
      {"stop hint prefix ends in an opening guillemet", msgStopHintPrefix, LangEnglish,
       L"If you want to stop this process,\rplease click button " + lg},
      {"recycle bin in guillemets", msgRecycleBin, LangEnglish, lg + L"Recycle Bin" + rg},
      {"delete button count in guillemets", msgDeleteButton, LangEnglish, L"Delete " + lg + L"%.0n" + rg + L" file(s)"},
      {"exit hint in curly quotes", msgExitHint, LangEnglish, L" close the program and \u201CExit\u201D |"},
      {"toggle hint in curly quotes", msgMaskToggleHint, LangEnglish, L" click me to \u201C%s\u201D mask |"},
      {"custom mask prompt with straight quotes", msgEnterCustomMask, LangEnglish, L"Please enter value of \"Masks\""},
      {"not-found search: two CRs, guillemets and curly quotes", msgSearchAgainFrom, LangEnglish,
       L"Cannot find text " + lg + L"%s" + rg + L".\r\rSearch again from \u201C%s\u201D information?"},
      {"Russian keeps its quoted spelling", msgSearchAgainFrom, LangRussian,
       L"\u041D\u0435 \u0443\u0434\u0430\u0435\u0442\u0441\u044F \u043D\u0430\u0439\u0442\u0438 " + lg + L"%s" +
           rg + L".\r\r\u041F\u0440\u043E\u0434\u043E\u0434\u0436\u0438\u0442\u044C \u043F\u043E\u0438\u0441\u043A "
           L"\u0441 \u201C%s\u201D \u0438\u043D\u0444\u043E\u0440\u043C\u0430\u0446\u0438\u0438?"},
      {"any-file filter keeps its bar", msgAnyFileFilter, LangEnglish, L"Any file (*.*)|*.*"},
      {"language menu names itself in Russian", msgRussian, LangRussian,
       L"\u0420\u0443\u0441\u0441\u043A\u0438\u0439 (Russian)"},
  };
  // Compares the whole text, so a lost leading or trailing blank or tab fails just as a wrong
  // letter does.
  for (const auto& c : cases) EXPECT_EQ(std::wstring(c.entry.Text[c.language]), c.expected) << c.label;
}

TEST_F(CatalogueTest, ScanSummaryLinesUpWithTabs) {
  // The English summary is six CR-separated lines whose tab runs line up the values after labels
  // of different lengths.
  EXPECT_EQ(LinesOf(msgScanSummary.Text[LangEnglish]),
            (std::vector<std::wstring>{L"Mask:\t\t\t%s", L"Scanned:", L"\tfolders:\t\t%0.n", L"\tfiles:\t\t%0.n",
                                       L"Found for delete:\t%0.n", L"Time scan:\t\t%s"}));
  // The Russian labels are longer, so most take one tab more; the second line keeps its typo.
  const auto russian = LinesOf(msgScanSummary.Text[LangRussian]);
  // Asserted first so that indexes 0 to 5 below are in range.
  ASSERT_EQ(russian.size(), 6u);
  EXPECT_TRUE(russian[0].ends_with(L":\t\t\t\t%s"));
  EXPECT_EQ(russian[1], L"\u041E\u0442\u0441\u043A\u0430\u043D\u0438\u0440\u043E\u0432\u0430\u043D\u043D\u043E:");
  EXPECT_TRUE(russian[2].starts_with(L"\t") && russian[2].ends_with(L":\t\t\t%0.n"));
  EXPECT_TRUE(russian[3].starts_with(L"\t") && russian[3].ends_with(L":\t\t\t%0.n"));
  EXPECT_TRUE(russian[4].ends_with(L":\t%0.n"));
  EXPECT_TRUE(russian[5].ends_with(L":\t%s"));
  // The standalone msgScanned Russian text must match the summary's second line, so both carry the
  // same spelling.
  EXPECT_EQ(std::wstring(msgScanned.Text[LangRussian]), russian[1]);
}

TEST_F(CatalogueTest, ListHelpHasBulletsAndQuotes) {
  // Each list item opens with the bullet and two blanks, and its continuation line is indented by
  // three blanks.
  const std::wstring bulletLead = std::wstring(1, Bullet) + L"  ";
  EXPECT_EQ(LinesOf(msgListHelp.Text[LangEnglish]),
            (std::vector<std::wstring>{L"Please select item and",
                                       bulletLead + L"if you want set mode \"Remove\" / \"Undo remove\",",
                                       L"   please double click left mouse button;",
                                       bulletLead + L"if you want view more information,",
                                       L"   please click right mouse button."}));
  const auto russian = LinesOf(msgListHelp.Text[LangRussian]);
  ASSERT_EQ(russian.size(), 5u);
  EXPECT_TRUE(russian[1].starts_with(bulletLead));
  EXPECT_TRUE(russian[3].starts_with(bulletLead));
  EXPECT_TRUE(russian[2].starts_with(L"   ") && russian[4].starts_with(L"   "));
  // Pins the quoted pair in the Russian first item, with straight quotes around the first word and
  // before the second.
  EXPECT_NE(russian[1].find(L" \"\u0423\u0434\u0430\u043B\u0438\u0442\u044C\" / \""), std::wstring::npos);
  EXPECT_TRUE(russian[1].ends_with(L"\",")) << "the second quoted word closes with a straight quote";
}

// Tr with a state picks the row first, then the language. Row 0 of msgNoYes is the no text and row
// 1 the yes text, while row 0 of msgSetReset is Set.
TEST_F(CatalogueTest, StateEntriesTakeStateThenLanguage) {
  struct Case {
    const char* label;
    const StateEntry& entry;
    int state;
    TLanguage language;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {"no, English", msgNoYes, 0, LangEnglish, L"\u201CNO\u201D"},
      {"yes, English", msgNoYes, 1, LangEnglish, L"\u201CYES\u201D"},
      {"no, Russian", msgNoYes, 0, LangRussian, L"\u201C\u041D\u0415\u0422\u201D"},
      {"yes, Russian", msgNoYes, 1, LangRussian, L"\u201C\u0414\u0410\u201D"},
      {"set, English", msgSetReset, 0, LangEnglish, L"Set"},
      {"reset, English", msgSetReset, 1, LangEnglish, L"Reset"},
      {"set, Russian", msgSetReset, 0, LangRussian, L"\u0423\u0441\u0442\u0430\u043D\u043E\u0432\u0438\u0442\u044C"},
      {"reset, Russian", msgSetReset, 1, LangRussian, L"\u0421\u0431\u0440\u043E\u0441\u0438\u0442\u044C"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(std::wstring(Tr(c.entry, c.state, c.language)), c.expected) << c.label;
  }
}

TEST_F(CatalogueTest, LookupsFollowTheirOwnLanguage) {
  // Each call names its language explicitly, and consecutive calls alternate between the two.
  EXPECT_EQ(std::wstring(Tr(msgYes, LangRussian)), L"\u0414\u0430");
  EXPECT_EQ(std::wstring(Tr(msgFileNotFound, LangEnglish)), L"The system cannot find the file specified");
  EXPECT_EQ(std::wstring(Tr(msgStop, LangEnglish)), L"STOP");
  EXPECT_EQ(std::wstring(Tr(msgSelectFolder, LangRussian)),
            L"\u041F\u043E\u0436\u0430\u043B\u0443\u0439\u0441\u0442\u0430, \u0432\u044B\u0431\u0435\u0440\u0438\u0442\u0435 "
            L"\u043F\u0430\u043F\u043A\u0443");
}

TEST_F(CatalogueTest, ShortTitleIsTheTitleUpToItsLength) {
  // The length is counted in characters of the title text. 24 covers exactly "Removing temporary
  // files", so substr from that index leaves the rest checked below.
  EXPECT_EQ(TitleShortLength[LangEnglish], 24);
  EXPECT_EQ(TitleShortLength[LangRussian], 25);
  EXPECT_EQ(ShortTitle(LangEnglish), L"Removing temporary files");
  EXPECT_EQ(ShortTitle(LangRussian),
            L"\u0423\u0434\u0430\u043B\u0435\u043D\u0438\u0435 \u0432\u0440\u0435\u043C\u0435\u043D\u043D\u044B\u0445 "
            L"\u0444\u0430\u0439\u043B\u043E\u0432");
  // The rest of the title is " by the mask." and its Russian twin.
  EXPECT_EQ(std::wstring(msgTitle.Text[LangEnglish]).substr(24), L" by the mask.");
  EXPECT_EQ(std::wstring(msgTitle.Text[LangRussian]).substr(25), L" \u043F\u043E \u043C\u0430\u0441\u043A\u0435.");
}

TEST_F(CatalogueTest, MaskDescriptionsFollowTheMaskTable) {
  // Masks are numbered from 1 and the array from 0, so mask m is msgMaskDescription[m - 1]. Masks
  // 1 and 2 have empty texts in both languages, the case MayBeEmpty allows.
  for (int mask = 1; mask <= 2; ++mask)
    for (int language : {0, 1}) {
      ASSERT_NE(msgMaskDescription[mask - 1].Text[language], nullptr) << "mask " << mask;
      EXPECT_EQ(std::wstring(msgMaskDescription[mask - 1].Text[language]), L"") << "mask " << mask;
    }
  struct Case {
    int mask;
    const wchar_t* english;
  };
  const Case cases[] = {{3, L"Temporary File"},      {4, L"Backup File"},
                        {5, L"Saved File Fragment"}, {6, L"Backup File"},
                        {7, L"Windows Help Index File"}, {8, L"Temporary File"}};
  for (const auto& c : cases)
    EXPECT_EQ(std::wstring(msgMaskDescription[c.mask - 1].Text[LangEnglish]), c.english) << "mask " << c.mask;
  // The same English description has the same Russian one (.BAK/.OLD, .$$$/.TMP).
  EXPECT_EQ(std::wstring(msgMaskDescription[3].Text[LangRussian]), msgMaskDescription[5].Text[LangRussian]);
  // Indices 2 and 7 are masks 3 and 8, both "Temporary File"; indices 3 and 5 above are masks 4
  // and 6, both "Backup File".
  EXPECT_EQ(std::wstring(msgMaskDescription[2].Text[LangRussian]), msgMaskDescription[7].Text[LangRussian]);
  // Index 6 is mask 7; its Russian text keeps "Windows" in Latin letters.
  EXPECT_EQ(std::wstring(msgMaskDescription[6].Text[LangRussian]),
            L"\u0418\u043D\u0434\u0435\u043A\u0441\u043D\u044B\u0439 \u0444\u0430\u0439\u043B "
            L"\u0441\u043F\u0440\u0430\u0432\u043A\u0438 Windows");
}

}  // namespace
