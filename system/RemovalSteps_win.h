#pragma once
// The steps a found file's removal is made of (check, hold, last look, verdict), shared by the
// removal of one file and the removal of a batch.
#include <windows.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "system/FoundFacts.h"
#include "system/Handles.h"
#include "system/RemovalOutcome.h"
#include "system/ScanRoot.h"
#include "system/ShellRecycle_win.h"

namespace removal {

std::wstring FinalPathOf(HANDLE file);
bool SamePathIgnoringCase(const std::wstring& a, const std::wstring& b);

tRemovalOutcome Failure(tRemovalReason reason, uint32_t code = 0);
// The reason of a system or shell error code that says why a file could not be opened or removed.
tRemovalOutcome FailureOfCode(DWORD code);
inline bool IsDecidedAgainst(const tRemovalOutcome& outcome) { return outcome.Reason != tRemovalReason::None; }

// Paths the shell's file operation cannot take.
inline bool TooLongForShell(const std::wstring& path) { return path.size() >= MAX_PATH; }

// A plain full path below the root, before anything is opened.
bool IsPathBelowRoot(const std::wstring& path, const tScanRoot& root);

// The root a removal acts on: the chosen folder's final path as both its names, so that no path
// opened for a check or given to the shell goes through a link that could be re-pointed. Reason
// None when the chosen folder still leads where the scan found it; ChangedDuringRemoval when it
// now leads elsewhere (a re-pointed link, a drive mapped anew).
tRemovalOutcome ResolveRoot(const tScanRoot& root, tScanRoot& acting);
// The found path (below root.Folder) as the removal acts on it: below the root's final path.
std::wstring ActingPath(const std::wstring& path, const tScanRoot& root);
// Where the file's own final path must be: the root's final path and the path below the root.
std::wstring ExpectedFinalPath(const std::wstring& path, const tScanRoot& root);

// Opens the found file for its check, without following a link at its end. DELETE access makes
// a file held open by another program without delete sharing fail here, with its reason.
UniqueHandle OpenFoundFile(const std::wstring& path, DWORD extraAccess);
// The same open without delete sharing: while it is open nobody else can rename, replace or
// delete the file, so its name leads to it until the program lets go. A file another program
// holds open for deletion fails with a sharing violation.
UniqueHandle OpenFoundFileGuarded(const std::wstring& path, DWORD extraAccess);
// Deletes the checked file through its own handle: no path is looked up again.
tRemovalOutcome DeleteByHandle(HANDLE file);

// Who a file is: the same volume and file index is the same file, whatever its name now.
struct tFileIdentity {
  DWORD Volume = 0;
  DWORD IndexHigh = 0, IndexLow = 0;
  bool operator==(const tFileIdentity&) const = default;
};
// Where identities are compared. Within the folders a removal holds (tHeldFolders), which cannot
// be renamed, removed or replaced, a name stays on their volume: the file index alone tells a
// file, and the volume's serial, which some systems look up slowly for every file, is not asked.
// Identities of one scope are compared only with identities of the same scope.
enum class tIdentityScope { Volume, HeldFolder };
std::optional<tFileIdentity> IdentityOf(HANDLE file, tIdentityScope scope = tIdentityScope::Volume);

// The check of CheckFoundFile on an open handle; identity, where given, is set to the file's.
tRemovalOutcome CheckOpenFile(HANDLE file, const std::wstring& path, const tFoundFacts& facts, const tScanRoot& root,
                              tFileIdentity* identity = nullptr, tIdentityScope scope = tIdentityScope::Volume);

// Opens what a path leads to for its identity only: an attribute-only open takes part in no
// sharing, so it neither fails on nor hinders anybody else's.
UniqueHandle OpenForIdentity(const std::wstring& path);

// What the found name leads to now, against the held file.
enum class tNameNow { HeldFile, Nothing, SomethingElse };
tNameNow NameLeadsTo(const std::wstring& path, const tFileIdentity& held,
                     tIdentityScope scope = tIdentityScope::Volume);
// What the name of a deleted file leads to now: the attribute look first (it opens nothing, and
// a name gone with its file is the common case), the identity only when something is there.
tNameNow NameAfterDeletion(const std::wstring& path, const tFileIdentity& held,
                           tIdentityScope scope = tIdentityScope::Volume);

// The folders from the root down to found files' own folders, each held open without delete
// sharing: while they are held, none of them can be renamed, removed or replaced by a link.
// Files of one folder share its hold.
class tHeldFolders {
 public:
  // Reason None when every folder on the way to path is held and each is a real folder (no link;
  // other reparse points, such as cloud placeholders, are folders like any other).
  tRemovalOutcome Hold(const std::wstring& path, const tScanRoot& root);
  // Whether the held folder of path (its own folder) holds the file of that identity under
  // another name than path's. Where the system cannot say where a held file went, this tells a
  // file another program renamed inside its folder from one the shell took.
  bool HoldsUnderAnotherName(const std::wstring& path, const tFileIdentity& identity) const;

 private:
  std::vector<UniqueHandle> folders_;
  std::unordered_map<std::wstring, size_t> held_;  // the folders held, as the paths name them
  // A held folder's names by file index, listed once when first asked (after the shell's act).
  mutable std::unordered_map<size_t, std::unordered_multimap<LONGLONG, std::wstring>> listed_;
};

// What the held file says of itself after the shell's move, taken before it is let go.
struct tHeldFileState {
  bool DeletePending = false;  // deleted for good, gone once the last handle closes
  std::wstring FinalPath;
};
tHeldFileState StateOfHeldFile(HANDLE held);
// Where the held file went once its name no longer leads to it. movedByAnother: the file is known
// to have left its name by another program's hand (still in its folder under another name, see
// tHeldFolders::HoldsUnderAnotherName, or gone although the shell failed).
tRemovalOutcome FateOfHeldFile(const tHeldFileState& held, const std::wstring& expectedFinalPath,
                               bool movedByAnother = false);

// A file checked and held for its move to the Recycle Bin: the name must still lead to Identity
// right before the shell's move.
struct tHeldFoundFile {
  UniqueHandle File;  // attribute-only: the shell's own open never runs into it
  tFileIdentity Identity;
};
// Checks the file and holds it; its folders must be held already (identities of the held
// folder's scope). openForDeletion: the check
// opens the file for deletion, so a file another program keeps from being deleted fails here;
// otherwise the hold alone is opened and checked, and the caller finds such a file later.
tRemovalOutcome CheckAndHold(const std::wstring& path, const tFoundFacts& facts, const tScanRoot& root,
                             tHeldFoundFile& held, bool openForDeletion);
// The verdict on a held file after the shell's move: where it went, or why it stayed (the
// shell's own outcome for the file still in place). Lets go of the file. path and root are the
// acting ones (ActingPath, ResolveRoot); folders are the ones held for it.
tRemovalOutcome VerdictAfterShell(const std::wstring& path, const tScanRoot& root, tHeldFoundFile& held,
                                  const tRecycleOutcome& shell, size_t item, const tHeldFolders& folders);

}  // namespace removal
