/*
 * Builds the texts that are assembled from catalogue entries at run time: the short title, the
 * removal questions, the marked-files total and an entry's failure reason. Each one picks an
 * entry, reads it through Tr for the given language and, where the text has placeholders, fills
 * them with FillPlaceholders.
 */
#include "app/Catalogue.h"

#include <cwchar>
#include <string_view>

#include "system/TextFormat.h"

// CatalogueEntries is defined with the texts, in CatalogueTexts.cpp.

const std::array<uint8_t, 2> TitleShortLength{24, 25};

// TitleShortLength is indexed by the language value, so that value must be 0 or 1. English keeps
// 24 characters of msgTitle, "Removing temporary files", and Russian keeps 25, "Удаление временных
// файлов", so a reworded title needs new lengths.
std::wstring ShortTitle(TLanguage language) {
  // substr clips, so a length beyond the text can never read past it.
  return std::wstring(std::wstring_view(msgTitle.Text[language]).substr(0, TitleShortLength[language]));
}

std::wstring RemovalQuestion(TLanguage language, size_t count, bool toRecycleBin, bool hasRecycleBin) {
  // hasRecycleBin matters only when toRecycleBin is true: toRecycleBin false gives
  // msgConfirmDelete, both true gives msgConfirmRecycle, and true with no bin gives
  // msgConfirmNoRecycleBin.
  const LangPair& question = !toRecycleBin ? msgConfirmDelete : hasRecycleBin ? msgConfirmRecycle : msgConfirmNoRecycleBin;
  return FillPlaceholders(Tr(question, language), {std::to_wstring(count)});
}

std::wstring NotRecyclableQuestion(TLanguage language, size_t count) {
  return FillPlaceholders(Tr(msgConfirmNotRecyclable, language), {std::to_wstring(count)});
}

std::wstring MarkedTotalText(TLanguage language, uint32_t count, const std::wstring& size, bool toRecycleBin) {
  return FillPlaceholders(Tr(toRecycleBin ? msgTotalToRecycleBin : msgTotalForGood, language),
                          {std::to_wstring(count), size});
}

std::wstring FailureReasonText(TLanguage language, const FoundEntry& entry) {
  // DeletedForGoodImage is tested first and yields an outcome text, not a failure; any state other
  // than FailedImage then yields an empty string.
  if (entry.StateImage == TStateImage::DeletedForGoodImage) return Tr(msgOutcomeDeletedForGood, language);
  if (entry.StateImage != TStateImage::FailedImage) return {};
  switch (entry.Reason) {
    case tRemovalReason::NotRegularFile: return Tr(msgReasonNotRegularFile, language);
    case tRemovalReason::InUse: return Tr(msgReasonInUse, language);
    case tRemovalReason::AccessDenied: return Tr(msgReasonAccessDenied, language);
    case tRemovalReason::TooLongForRecycleBin: return Tr(msgReasonTooLong, language);
    case tRemovalReason::Vanished: return Tr(msgReasonVanished, language);
    case tRemovalReason::DeletionDeclined: return Tr(msgReasonDeclined, language);
    case tRemovalReason::StillThere: return Tr(msgReasonStillThere, language);
    case tRemovalReason::ChangedDuringRemoval: return Tr(msgReasonChanged, language);
    case tRemovalReason::NotRecyclable: return Tr(msgReasonNotRecyclable, language);
    case tRemovalReason::ChangedSinceScan: return Tr(msgReasonChangedSinceScan, language);
    case tRemovalReason::None:
    case tRemovalReason::ShellError: break;
  }
  // The code is written in upper-case hexadecimal after 0x, so 255 gives "0xFF"; None, ShellError
  // and any value outside the listed cases all reach this text.
  wchar_t code[16];
  swprintf(code, 16, L"0x%X", entry.ReasonCode);
  return FillPlaceholders(Tr(msgReasonShellError, language), {code});
}
