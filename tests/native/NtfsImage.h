#pragma once
// NTFS images made at test time with the ntfs-3g tools: a sparse file formatted by mkntfs, filled
// and listed through a FUSE mount. Everything lives in a folder beside the test program and goes
// with the fixture.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace ntfs_image {

namespace fs = std::filesystem;

// Why images cannot be made here, or empty when they can.
inline std::string MissingTools() {
  if (geteuid() != 0) return "mounting an NTFS image through FUSE needs root";
  if (!fs::exists("/dev/fuse")) return "no /dev/fuse";
  for (const char* tool : {"mkntfs", "ntfs-3g", "ntfsinfo", "fusermount", "setfattr"})
    if (std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) != 0)
      return std::string(tool) + " is missing (scripts/setup-deps.sh installs ntfs-3g, attr and fuse3)";
  return {};
}

// Runs a bash script (handed over in the environment, so it needs no quoting); its exit code.
inline int Shell(const std::string& script) {
  setenv("NTFS_IMAGE_SCRIPT", script.c_str(), 1);
  return std::system("bash -euo pipefail -c \"$NTFS_IMAGE_SCRIPT\" >/dev/null 2>&1");
}

// A fresh folder beside the test program.
inline fs::path WorkFolder(const std::string& name) {
  const fs::path folder = fs::canonical("/proc/self/exe").parent_path() / "ntfs-images" /
                          (name + "-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// options: mkntfs's, e.g. a sector and cluster size.
inline bool Format(const fs::path& image, uint64_t megabytes, const std::string& options = "") {
  { std::ofstream(image, std::ios::binary | std::ios::trunc); }
  fs::resize_file(image, megabytes << 20);
  return Shell("mkntfs -F -Q -q " + options + " \"" + image.string() + "\"") == 0;
}

// A mount of the image for the life of the object. ntfs-3g stays in the foreground so that
// unmounting can wait for it to have written everything back.
class TMount {
 public:
  TMount(const fs::path& image, const fs::path& dir, bool readOnly) : dir_(dir) {
    fs::create_directories(dir);
    pid_ = fork();
    if (pid_ == 0) {
      const int null = open("/dev/null", O_RDWR);
      dup2(null, 1);
      dup2(null, 2);
      execlp("ntfs-3g", "ntfs-3g", "-o", readOnly ? "no_detach,ro" : "no_detach", image.c_str(), dir.c_str(),
             static_cast<char*>(nullptr));
      _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline && !Mounted() && Running())
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    mounted_ = Mounted();
  }
  ~TMount() {
    if (pid_ <= 0) return;
    if (mounted_) Shell("fusermount -u \"" + dir_.string() + "\"");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Running() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (Running()) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  TMount(const TMount&) = delete;
  TMount& operator=(const TMount&) = delete;
  bool Ok() const { return mounted_; }

 private:
  bool Mounted() const {
    struct stat self {}, parent {};
    return stat(dir_.c_str(), &self) == 0 && stat(dir_.parent_path().c_str(), &parent) == 0 &&
           self.st_dev != parent.st_dev;
  }
  bool Running() {
    if (exited_) return false;
    exited_ = waitpid(pid_, nullptr, WNOHANG) == pid_;
    return !exited_;
  }
  fs::path dir_;
  pid_t pid_ = -1;
  bool mounted_ = false;
  bool exited_ = false;
};

}  // namespace ntfs_image
