/*
 * Tries to mount a tmpfs once, in the constructor, and that result decides how filling and freeing
 * work from then on: by writing and removing a filler file, or by lowering and restoring the
 * process's file size limit.
 */
#include "support/small_disk.hpp"

#include <sys/mount.h>

#include <csignal>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace testing_support {

namespace fs = std::filesystem;

SmallDisk::SmallDisk(std::size_t bytes) : path_(dir_.path() / "disk") {
  fs::create_directories(path_);
  const std::string options = "size=" + std::to_string(bytes);
  mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

SmallDisk::~SmallDisk() {
  Free();
  // Unmounted before dir_ removes the folder; MNT_DETACH works even while files in it are open.
  if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
}

std::string SmallDisk::how() const {
  return mounted_ ? "a small tmpfs" : "the file size limit (tmpfs could not be mounted)";
}

void SmallDisk::Fill() {
  if (mounted_) {
    // Every free block goes to one file.
    std::ofstream filler(path_ / "filler", std::ios::binary);
    const std::vector<char> block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
    return;
  }
  // A second call would save the lowered limit as the one to restore.
  if (limited_) return;
  // No byte may be written to any file (the test writes only to this disk meanwhile).
  ::signal(SIGXFSZ, SIG_IGN);
  ::getrlimit(RLIMIT_FSIZE, &saved_);
  rlimit limit = saved_;
  // Only the soft limit drops, so it can be raised again without privileges.
  limit.rlim_cur = 0;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  limited_ = true;
}

void SmallDisk::Free() {
  if (mounted_) {
    std::error_code ec;
    fs::remove(path_ / "filler", ec);
  }
  if (limited_) {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    limited_ = false;
  }
}

}  // namespace testing_support
