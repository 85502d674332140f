// Builds the benchmark tree natively (fast): make_tree ROOT FOLDERS FILES_PER_FOLDER
// About 3% of the files match the default masks (*.TMP, *.BAK, *.~*).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: make_tree ROOT FOLDERS FILES_PER_FOLDER\n");
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path root = argv[1];
  const int folders = std::atoi(argv[2]), perFolder = std::atoi(argv[3]);
  const char* plain[] = {".txt", ".cpp", ".h", ".dll", ".png", ".xml", ".json", ".dat"};
  const char* temporary[] = {".tmp", ".bak", ".~pas"};
  fs::create_directories(root);
  long files = 0, matching = 0;
  for (int f = 0; f < folders; ++f) {
    // Three levels: 20 top folders, 25 below each, the rest spread under those.
    fs::path dir = root / ("top" + std::to_string(f % 20)) / ("mid" + std::to_string((f / 20) % 25)) /
                   ("leaf" + std::to_string(f));
    fs::create_directories(dir);
    for (int i = 0; i < perFolder; ++i, ++files) {
      const bool temp = (files * 7 + 3) % 100 < 3;
      const std::string ext = temp ? temporary[files % 3] : plain[files % 8];
      std::ofstream(dir / ("file" + std::to_string(i) + ext));
      matching += temp;
    }
  }
  std::printf("tree: %d folders (plus %d above them), %ld files, %ld matching\n", folders, 20 + 20 * 25, files,
              matching);
  return 0;
}
