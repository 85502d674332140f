#pragma once
// The removal's race tests under Wine: symbolic links made, moved and looked at as themselves,
// and a look at a tree that follows no link. Wine 8's CreateSymbolicLinkW makes nothing and its MoveFileExW renames what a link
// points at, so these steps are the Unix system's own calls, made from the calling thread: a
// Unix process takes a tenth of a second to start, far too slow to change a tree mid-removal.
// A link carries no data and nobody holds one open, so Windows' sharing rules, which a Unix call
// ignores, would not stop these steps on Windows either. Files and folders are moved through
// Win32, which keeps those rules.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tests/win/support/SystemTestSupport.h"

namespace unixtree {

// True under Wine on x86-64 Linux, where the calls below reach the Unix system (Linux's own
// numbers: the kernel's proc files tell Linux from other Unix systems).
inline bool Available() {
#if defined(__x86_64__)
  return GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name") != nullptr &&
         GetFileAttributesW(L"Z:\\proc\\sys\\kernel\\osrelease") != INVALID_FILE_ATTRIBUTES;
#else
  return false;
#endif
}

namespace detail {
// A Linux system call; only ever made once Available() said this is Wine on Linux.
inline int64_t SystemCall(int64_t number, int64_t a = 0, int64_t b = 0, int64_t c = 0, int64_t d = 0,
                          int64_t e = 0) {
#if defined(__x86_64__)
  int64_t result;
  register int64_t r10 asm("r10") = d;
  register int64_t r8 asm("r8") = e;
  asm volatile("syscall"
               : "=a"(result)
               : "a"(number), "D"(a), "S"(b), "d"(c), "r"(r10), "r"(r8)
               : "rcx", "r11", "memory");
  return result;
#else
  (void)number, (void)a, (void)b, (void)c, (void)d, (void)e;
  return -38;  // ENOSYS
#endif
}
inline int64_t Arg(const std::string& text) { return int64_t(reinterpret_cast<uintptr_t>(text.c_str())); }

constexpr int64_t Open = 2, Close = 3, LinkStatus = 6, RemoveFolder = 84, Unlink = 87, Symlink = 88, ReadLink = 89;
constexpr int64_t ReadFolder = 217, RenameAt2 = 316;
constexpr int64_t CurrentFolder = -100, FolderOnly = 0x10000, CloseOnExec = 0x80000;
constexpr int64_t NoReplace = 1, Exchange = 2;
}  // namespace detail

// A symbolic link at link (Windows path) to target (Windows path). False if link exists.
inline bool MakeLink(const std::wstring& link, const std::wstring& target) {
  const std::string from = systest::UnixPathOf(link), to = systest::UnixPathOf(target);
  if (!Available() || from.empty() || to.empty()) return false;
  return detail::SystemCall(detail::Symlink, detail::Arg(to), detail::Arg(from)) == 0;
}

// Renames whatever is at from (a link as itself, never its target) to the free name to.
inline bool MoveAsItself(const std::wstring& from, const std::wstring& to) {
  const std::string a = systest::UnixPathOf(from), b = systest::UnixPathOf(to);
  if (!Available() || a.empty() || b.empty()) return false;
  return detail::SystemCall(detail::RenameAt2, detail::CurrentFolder, detail::Arg(a), detail::CurrentFolder,
                            detail::Arg(b), detail::NoReplace) == 0;
}

// Swaps the two names at once (a link re-pointed in one step: neither name is ever missing).
inline bool Exchange(const std::wstring& first, const std::wstring& second) {
  const std::string a = systest::UnixPathOf(first), b = systest::UnixPathOf(second);
  if (!Available() || a.empty() || b.empty()) return false;
  return detail::SystemCall(detail::RenameAt2, detail::CurrentFolder, detail::Arg(a), detail::CurrentFolder,
                            detail::Arg(b), detail::Exchange) == 0;
}

// What a name is on the Unix side, links not followed.
struct tEntry {
  enum class tKind { File, Folder, Link, Other } Kind = tKind::Other;
  uint64_t Inode = 0;  // the same inode is the same file or folder, wherever it went
  std::string Target;  // a link's target (Unix path)
};

inline std::optional<tEntry> Look(const std::string& unixPath) {
  if (!Available() || unixPath.empty()) return std::nullopt;
  // struct stat of x86-64 Linux: st_ino at 8, st_mode at 24, 144 bytes in all.
  alignas(8) unsigned char status[144] = {};
  if (detail::SystemCall(detail::LinkStatus, detail::Arg(unixPath), int64_t(reinterpret_cast<uintptr_t>(status))) != 0)
    return std::nullopt;
  uint64_t inode = 0;
  uint32_t mode = 0;
  memcpy(&inode, status + 8, sizeof inode);
  memcpy(&mode, status + 24, sizeof mode);
  tEntry entry;
  entry.Inode = inode;
  switch (mode & 0170000) {
    case 0100000: entry.Kind = tEntry::tKind::File; break;
    case 0040000: entry.Kind = tEntry::tKind::Folder; break;
    case 0120000: {
      entry.Kind = tEntry::tKind::Link;
      char target[4096] = {};
      const int64_t n = detail::SystemCall(detail::ReadLink, detail::Arg(unixPath),
                                           int64_t(reinterpret_cast<uintptr_t>(target)), sizeof target - 1);
      if (n > 0) entry.Target.assign(target, size_t(n));
      break;
    }
    default: break;
  }
  return entry;
}

// The names in a Unix folder (dangling links too, which Wine does not list), "." and ".." left out.
inline std::vector<std::string> List(const std::string& unixFolder) {
  std::vector<std::string> names;
  if (!Available() || unixFolder.empty()) return names;
  const int64_t folder = detail::SystemCall(detail::Open, detail::Arg(unixFolder), detail::FolderOnly | detail::CloseOnExec);
  if (folder < 0) return names;
  alignas(8) unsigned char buffer[8192];
  for (;;) {
    const int64_t n = detail::SystemCall(detail::ReadFolder, folder, int64_t(reinterpret_cast<uintptr_t>(buffer)), sizeof buffer);
    if (n <= 0) break;
    // struct linux_dirent64: inode (8), offset (8), record length (2), type (1), name.
    for (int64_t at = 0; at < n;) {
      uint16_t length = 0;
      memcpy(&length, buffer + at + 16, sizeof length);
      const std::string name(reinterpret_cast<const char*>(buffer + at + 19));
      if (name != "." && name != "..") names.push_back(name);
      at += length;
    }
  }
  detail::SystemCall(detail::Close, folder);
  return names;
}

// Removes a tree of this suite's own (its Unix path holds "/scourly-"), links as themselves.
inline void RemoveTree(const std::string& unixPath) {
  if (unixPath.find("/scourly-") == std::string::npos) return;
  const auto entry = Look(unixPath);
  if (!entry) return;
  if (entry->Kind == tEntry::tKind::Folder) {
    for (const std::string& name : List(unixPath)) RemoveTree(unixPath + "/" + name);
    detail::SystemCall(detail::RemoveFolder, detail::Arg(unixPath));
  } else {
    detail::SystemCall(detail::Unlink, detail::Arg(unixPath));
  }
}

}  // namespace unixtree
