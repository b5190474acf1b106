#pragma once

#include <sys/resource.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "support/temp_dir.hpp"

namespace testing_support {

// A folder on a disk that a test can fill up and free again. It is a small tmpfs mounted for
// the test when the test may mount one (root, outside a sandbox that forbids it); otherwise the
// folder lies in the temp dir and a full disk is played by the process's file size limit
// (RLIMIT_FSIZE, with SIGXFSZ ignored): a write to any file then fails with EFBIG
// instead of ENOSPC, which the code under test sees the same way.
class SmallDisk {
 public:
  explicit SmallDisk(std::size_t bytes = 512 * 1024);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  const std::filesystem::path& path() const { return path_; }
  bool isTmpfs() const { return mounted_; }
  // How the full disk is made, for the test's output.
  std::string how() const;

  // No file on the disk can grow any more.
  void Fill();
  // The space is back.
  void Free();

 private:
  TempDir dir_;
  std::filesystem::path path_;
  bool mounted_ = false;
  bool limited_ = false;
  rlimit saved_{};
};

}  // namespace testing_support
