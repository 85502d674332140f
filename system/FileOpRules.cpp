#include "system/FileOpRules.h"

#include <array>
#include <utility>

namespace {
// Option bit -> shell flag, in bit order.
constexpr std::array<std::pair<tFileOpOptions, unsigned>, 10> OptionFlags{{
    {fooAllowUndo, 0x40},          // FOF_ALLOWUNDO
    {fooFilesOnly, 0x80},          // FOF_FILESONLY
    {fooSilent, 0x04},             // FOF_SILENT
    {fooNoConfirmation, 0x10},     // FOF_NOCONFIRMATION
    {fooNoConfirmMkDir, 0x200},    // FOF_NOCONFIRMMKDIR
    {fooSimpleProgress, 0x100},    // FOF_SIMPLEPROGRESS
    {fooRenameOnCollision, 0x08},  // FOF_RENAMEONCOLLISION
    {fooNoErrorUI, 0x400},         // FOF_NOERRORUI
    {fooMultiDestFiles, 0x01},     // FOF_MULTIDESTFILES
    {fooWantNukeWarning, 0x4000},  // FOF_WANTNUKEWARNING
}};
}  // namespace

unsigned ShellOperationOf(tFileOpKind kind) {
  switch (kind) {
    case foCopy: return 2;    // FO_COPY
    case foDelete: return 3;  // FO_DELETE
    case foMove: return 1;    // FO_MOVE
    case foRename: return 4;  // FO_RENAME
  }
  return 0;
}

unsigned ShellFlagsOf(tFileOpOptions options) {
  unsigned flags = 0;
  for (const auto& [bit, flag] : OptionFlags)
    if (options & bit) flags |= flag;
  return flags;
}

std::optional<std::wstring> SingleItemList(const std::wstring& path) {
  if (path.empty() || path.find(L'\0') != std::wstring::npos) return std::nullopt;
  std::wstring list = path;
  list.push_back(L'\0');
  return list;
}

std::wstring MailToLink(const std::wstring& address, const std::wstring& subject) {
  if (address.empty()) return {};
  return L"mailto:" + address + L"?subject=" + subject;
}

tFileOpOptions DeletePresetOptions(tFileOpOptions options, bool toRecycleBin) {
  constexpr tFileOpOptions binBits = fooAllowUndo | fooWantNukeWarning;
  return toRecycleBin ? tFileOpOptions(options | binBits) : tFileOpOptions(options & ~binBits);
}
