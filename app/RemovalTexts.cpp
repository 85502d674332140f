/*
 * Turns removal outcomes into texts in the current language. The file count fills the placeholder
 * of the recycle or delete question. A failed entry's reason maps to its catalogue message, and a
 * shell error or an unlisted reason shows the raw code in hexadecimal.
 */
#include "app/RemovalTexts.h"

#include <cwchar>

#include "app/OrvoLanguage.h"
#include "app/uDataLanguage.h"
#include "system/TextFormat.h"

std::wstring RemovalQuestion(size_t count, bool toRecycleBin) {
  // Example: a count of 3 fills the question's placeholder with "3".
  return FillPlaceholders(Tr(toRecycleBin ? msgConfirmRecycle : msgConfirmDelete), {std::to_wstring(count)});
}

std::wstring FailureReasonText(const FoundEntry& entry) {
  if (entry.StateImage != TStateImage::FailedImage) return {};
  switch (entry.Reason) {
    case tRemovalReason::NotRegularFile: return Tr(msgReasonNotRegularFile);
    case tRemovalReason::InUse: return Tr(msgReasonInUse);
    case tRemovalReason::AccessDenied: return Tr(msgReasonAccessDenied);
    case tRemovalReason::TooLongForRecycleBin: return Tr(msgReasonTooLong);
    case tRemovalReason::Vanished: return Tr(msgReasonVanished);
    case tRemovalReason::DeletionDeclined: return Tr(msgReasonDeclined);
    case tRemovalReason::StillThere: return Tr(msgReasonStillThere);
    // These fall through to the coded text below, as does any reason value that matches no case.
    case tRemovalReason::None:
    case tRemovalReason::ShellError: break;
  }
  wchar_t code[16];
  // Example: a code of 1234 becomes "0x4D2"; 16 characters hold "0x", eight hex digits and the
  // terminator.
  swprintf(code, 16, L"0x%X", entry.ReasonCode);
  return FillPlaceholders(Tr(msgReasonShellError), {code});
}
