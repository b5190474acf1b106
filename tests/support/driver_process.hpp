#pragma once

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/temp_dir.hpp"

namespace testing_support {

// The real game, started headless with its automation driver, talked to over pipes: the way
// scenario tests play the game from outside the process.
class DriverProcess {
 public:
  // `args` come after "--headless --driver".
  explicit DriverProcess(std::vector<std::string> args);
  ~DriverProcess();
  DriverProcess(const DriverProcess&) = delete;
  DriverProcess& operator=(const DriverProcess&) = delete;

  // Sends one request line and reads its one answer line.
  nlohmann::json Ask(const nlohmann::json& request);
  std::string AskRaw(const std::string& line);
  // Closes stdin and waits; answers the exit code (or -signal).
  int Finish();
  // Kills the process with SIGKILL, as a crash or the system would.
  void Kill();
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  FILE* toGame_ = nullptr;
  FILE* fromGame_ = nullptr;
  int exitCode_ = 0;
  bool finished_ = false;
};

// The game binary and the assets (TempDir gives each test a fresh data directory).
std::string GameBinary();
std::string AssetsDir();

// Runs the game to the end with the given arguments, feeding `input` on stdin; answers its
// stdout and exit code.
struct RunResult {
  int exitCode;
  std::string out;
};
RunResult RunGame(const std::vector<std::string>& args, const std::string& input);

}  // namespace testing_support
