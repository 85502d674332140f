#pragma once
// The bilingual catalogue: every text the program shows, English and Russian side by side, by name.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/Language.h"
#include "engine/FoundList.h"
#include "engine/MaskSet.h"

// Every entry of the catalogue by its name, in the order of definition, so a check over all the
// texts cannot miss one: each definition adds its row (CATALOGUE_ENTRY in CatalogueTexts.cpp).
struct TCatalogueEntry {
  const char* Name;
  const LangPair* Pairs;  // a state entry has two, a table one per row
  size_t Count;
};
// A constant table, complete when the program is built.
std::span<const TCatalogueEntry> CatalogueEntries();

// The entries, defined in CatalogueTexts.cpp: first the words and texts several windows share,
// then each window's own. A text ending in " |" is a hint: the tooltip shows the part before the
// bar. Placeholders are filled with FillPlaceholders (system/TextFormat.h).

// Dialog words and hints.
extern const LangPair msgNo;
extern const LangPair msgYes;
extern const LangPair msgClose;
extern const LangPair msgCancel;
extern const LangPair msgCloseWindowHint;
extern const LangPair msgCloseHint;
extern const LangPair msgMoreInfoHint;
// Names assistive technology reads for controls that show no text.
extern const LangPair msgAccSizeGrip;
extern const LangPair msgAccProgress;
extern const LangPair msgAccInformation;
extern const LangPair msgAccError;
extern const LangPair msgAccWarning;
extern const LangPair msgAccQuestion;
// Default actions a reader offers.
extern const LangPair msgAccPress;
extern const LangPair msgAccJump;
extern const LangPair msgAccCheck;
extern const LangPair msgAccUncheck;

// Main menu and toolbar.
extern const LangPair msgLanguage;
// The Language menu names each language in itself: msgEnglish in English, msgRussian in Russian.
extern const LangPair msgEnglish;
extern const LangPair msgRussian;
extern const LangPair msgFile;
extern const LangPair msgExit;
extern const LangPair msgExitHint;
extern const LangPair msgOpen;
extern const LangPair msgSelectDirectoryHint;
extern const LangPair msgTools;
extern const LangPair msgRemoveToRecycleBin;
extern const LangPair msgTempWindowsFiles;
extern const LangPair msgTempInternetFiles;
extern const LangPair msgRecycleBin;
extern const LangPair msgHelp;
extern const LangPair msgAboutMenu;
extern const LangPair msgStopScanning;

// Removal and the results list.
extern const LangPair msgDeleting;
extern const LangPair msgRemovedAll;
extern const LangPair msgRemovedSome;
extern const LangPair msgOpenFolder;
extern const LangPair msgOpenWith;
extern const LangPair msgView;
extern const LangPair msgProperties;
extern const LangPair msgRemove;
extern const LangPair msgDoNotRemove;
extern const LangPair msgConfirmDelete;
extern const LangPair msgConfirmRecycle;

// Mask dialog, attention notice, system folders and shell actions.
extern const LangPair msgMaxChars;
extern const LangPair msgAttention;
extern const LangPair msgDoNotShowAgain;
extern const LangPair msgSelectFolder;
extern const LangPair msgFileNotFound;
extern const LangPair msgPathNotFound;

// File viewer.
extern const LangPair msgSelectFileHint;
extern const LangPair msgSearch;
extern const LangPair msgFind;
extern const LangPair msgSearchAgain;
extern const LangPair msgCalculator;
extern const LangPair msgReviewMode;
extern const LangPair msgBinaryMode;
extern const LangPair msgHexMode;
extern const LangPair msgAbout;
extern const LangPair msgFilesOfType;
extern const LangPair msgLookInFolder;
extern const LangPair msgFileNameLabel;
extern const LangPair msgAnyFileFilter;
extern const LangPair msgSearchAgainFrom;
extern const LangPair msgFromTop;
extern const LangPair msgCopySelectedText;
extern const LangPair msgDuplicating;

// State entries, [state][language]: "“NO”" / "“YES”" after the recycle-bin menu item, and the
// verb "Set" / "Reset" of the mask dialog's toggle hint.
extern const StateEntry msgNoYes;
extern const StateEntry msgSetReset;

// Each window's own texts.
// Main window.
extern const LangPair msgTitle;
extern const LangPair msgMask;
extern const LangPair msgMaskHint;
extern const LangPair msgScanResultsHint;
extern const LangPair msgScanSummary;  // %s masks, %0.n folders, %0.n files, %0.n found, %s time
extern const LangPair msgSelectSourceFolder;
extern const LangPair msgNothingFound;
extern const LangPair msgPleaseWait;
extern const LangPair msgScanned;
extern const LangPair msgFoldersCount;
extern const LangPair msgFilesCount;
extern const LangPair msgFoundForDelete;
extern const LangPair msgTimeElapsed;
extern const LangPair msgDeleteButton;  // %.0n marked files
extern const LangPair msgListHelp;
// Why a file was not removed: shown in the status line while its entry is pointed at or selected.
extern const LangPair msgReasonNotRegularFile;
extern const LangPair msgReasonInUse;
extern const LangPair msgReasonAccessDenied;
extern const LangPair msgReasonTooLong;
extern const LangPair msgReasonVanished;
extern const LangPair msgReasonDeclined;
extern const LangPair msgReasonStillThere;
extern const LangPair msgReasonChanged;
extern const LangPair msgReasonNotRecyclable;
extern const LangPair msgReasonShellError;  // %s the error code the shell or the system gave
extern const LangPair msgReasonChangedSinceScan;
extern const LangPair msgSorting;
extern const LangPair msgForming;
// What assistive technology reads: the results list's name, and a removed entry's outcome.
extern const LangPair msgAccFoundFiles;
extern const LangPair msgAccRemoved;
// Sizes, the keep-list, the age filter and a drive without a Recycle Bin.
extern const LangPair msgTotalToRecycleBin;  // %s marked files (count), %s their size
extern const LangPair msgTotalForGood;       // %s marked files (count), %s their size
extern const LangPair msgFoundTotal;         // %s the found files' size; appended to msgScanSummary
extern const LangPair msgAgeFilterSummary;   // %0.n days, %0.n newer matches passed over
extern const LangPair msgAlwaysKeep;
extern const LangPair msgForgetKept;
extern const LangPair msgConfirmForgetKept;  // %0.n kept paths
extern const LangPair msgConfirmNoRecycleBin;  // %d files
extern const LangPair msgOutcomeDeletedForGood;
// Asked after a removal into the Recycle Bin that the bin refused some files: %d their number.
extern const LangPair msgConfirmNotRecyclable;
extern const LangPair msgKeepListUnreadable;  // %s the keep-list's file

// Mask dialog.
extern const LangPair msgMasksToSearch;
extern const LangPair msgSearchMode;  // the Russian text begins with a blank, the English one does not
extern const LangPair msgStandardPage;
extern const LangPair msgCustomerPage;
extern const LangPair msgFileNameHeader;
extern const LangPair msgFileExtensionHeader;
extern const LangPair msgMaskHelp;
extern const LangPair msgMaskToggleHint;  // %s is msgSetReset's verb
extern const LangPair msgMaskOkHint;
extern const LangPair msgEnterCustomMask;
extern const LangPair msgAgeFilterCheck;  // before the number of days
extern const LangPair msgAgeFilterDays;   // after it
extern const LangPair msgAgeFilterHint;

// Attention notice.
extern const LangPair msgNotResponsible;
extern const LangPair msgViewerCaption;
extern const LangPair msgSelectionTooLarge;
extern const LangPair msgSearchTextNotInCodePage;  // %s the search text

// msgMaskDescription[N - 1] describes standard mask N. Masks 1 and 2 have none: both texts are
// empty, and an empty English text means "no description".
extern const std::array<LangPair, StandardMaskCount> msgMaskDescription;

// How many leading characters of msgTitle form the short title, per language.
extern const std::array<uint8_t, 2> TitleShortLength;

// The short title ("Removing temporary files") in the given language, without a full stop.
std::wstring ShortTitle(TLanguage language);

// Message window questions and the stop hint.
// Asked when the user presses Escape in the main window.
extern const LangPair msgConfirmExit;
// Asked when the user stops a running scan.
extern const LangPair msgConfirmStop;
// The Stop button's name, used in the stop hint when no other name is given.
extern const LangPair msgStop;
// The stop hint is this prefix, the button's name and a closing "»".
extern const LangPair msgStopHintPrefix;

// Texts built from entries, in the given language: the removal question naming how many files go
// and where (to the Recycle Bin or for good), and why an entry's file was not removed (empty
// unless it failed). A drive without a Recycle Bin (hasRecycleBin false) makes a Recycle Bin
// removal a deletion for good, and the question says so.
std::wstring RemovalQuestion(TLanguage language, size_t count, bool toRecycleBin, bool hasRecycleBin = true);
// The question after a Recycle Bin removal that the bin refused count files.
std::wstring NotRecyclableQuestion(TLanguage language, size_t count);
// The status line's total of the marked files: their count and size, and where they go.
std::wstring MarkedTotalText(TLanguage language, uint32_t count, const std::wstring& size, bool toRecycleBin);
std::wstring FailureReasonText(TLanguage language, const FoundEntry& entry);
