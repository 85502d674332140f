#pragma once
// The catalogue entries written for this program: window texts, mask descriptions, the short title.
#include <array>
#include <cstdint>
#include <string>

#include "app/OrvoLanguage.h"
#include "engine/MaskSet.h"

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
extern const LangPair msgReasonShellError;  // %s the error code the shell or the system gave
extern const LangPair msgSorting;
extern const LangPair msgForming;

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

// Attention notice.
extern const LangPair msgNotResponsible;
extern const LangPair msgViewerCaption;
extern const LangPair msgSelectionTooLarge;

// msgMaskDescription[N - 1] describes standard mask N. Masks 1 and 2 have none: both texts are
// empty, and an empty English text means "no description".
extern const std::array<LangPair, StandardMaskCount> msgMaskDescription;

// How many leading characters of msgTitle form the short title, per language.
extern const std::array<uint8_t, 2> TitleShortLength;

// The short title ("Removing temporary files") in the given language, without a full stop.
std::wstring ShortTitle(TLanguage language);
