#include "app/Catalogue.h"

#include <cwchar>
#include <string_view>

#include "system/TextFormat.h"

// CatalogueEntries is defined with the texts, in CatalogueTexts.cpp.

TLanguage CurrentLanguage = LangEnglish;
TLanguage SharedLanguage = LangEnglish;

const std::array<uint8_t, 2> TitleShortLength{24, 25};

std::wstring ShortTitle(TLanguage language) {
  // substr clips, so a length beyond the text can never read past it.
  return std::wstring(std::wstring_view(msgTitle.Text[language]).substr(0, TitleShortLength[language]));
}

std::wstring RemovalQuestion(size_t count, bool toRecycleBin, bool hasRecycleBin) {
  const LangPair& question = !toRecycleBin ? msgConfirmDelete : hasRecycleBin ? msgConfirmRecycle : msgConfirmNoRecycleBin;
  return FillPlaceholders(Tr(question), {std::to_wstring(count)});
}

std::wstring NotRecyclableQuestion(size_t count) {
  return FillPlaceholders(Tr(msgConfirmNotRecyclable), {std::to_wstring(count)});
}

std::wstring MarkedTotalText(uint32_t count, const std::wstring& size, bool toRecycleBin) {
  return FillPlaceholders(Tr(toRecycleBin ? msgTotalToRecycleBin : msgTotalForGood), {std::to_wstring(count), size});
}

std::wstring FailureReasonText(const FoundEntry& entry) {
  if (entry.StateImage == TStateImage::DeletedForGoodImage) return Tr(msgOutcomeDeletedForGood);
  if (entry.StateImage != TStateImage::FailedImage) return {};
  switch (entry.Reason) {
    case tRemovalReason::NotRegularFile: return Tr(msgReasonNotRegularFile);
    case tRemovalReason::InUse: return Tr(msgReasonInUse);
    case tRemovalReason::AccessDenied: return Tr(msgReasonAccessDenied);
    case tRemovalReason::TooLongForRecycleBin: return Tr(msgReasonTooLong);
    case tRemovalReason::Vanished: return Tr(msgReasonVanished);
    case tRemovalReason::DeletionDeclined: return Tr(msgReasonDeclined);
    case tRemovalReason::StillThere: return Tr(msgReasonStillThere);
    case tRemovalReason::ChangedDuringRemoval: return Tr(msgReasonChanged);
    case tRemovalReason::NotRecyclable: return Tr(msgReasonNotRecyclable);
    case tRemovalReason::ChangedSinceScan: return Tr(msgReasonChangedSinceScan);
    case tRemovalReason::None:
    case tRemovalReason::ShellError: break;
  }
  wchar_t code[16];
  swprintf(code, 16, L"0x%X", entry.ReasonCode);
  return FillPlaceholders(Tr(msgReasonShellError), {code});
}
