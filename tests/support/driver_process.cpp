/*
 * Runs the game binary as a child process and exchanges text with it. One way keeps the child
 * alive behind two pipes, where a request line is flushed out and its answer line read back. The
 * other runs the child to its end with files as stdin and stdout. Both report a normal exit code
 * as it is and a death by signal as the negative signal number.
 */
#include "support/driver_process.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace testing_support {

std::string GameBinary() { return BRAMBLIX_BINARY; }
std::string AssetsDir() { return std::string(BRAMBLIX_SOURCE_DIR) + "/assets"; }

namespace {
// The pointers lead into the strings of `args`, which must outlive the result and stay unchanged;
// execv needs the closing null.
std::vector<char*> Argv(std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return argv;
}
}  // namespace

DriverProcess::DriverProcess(std::vector<std::string> args) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> full = {GameBinary(), "--headless", "--driver", "--assets", AssetsDir(),
                                   "--log-level", "warn"};
  full.insert(full.end(), args.begin(), args.end());
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    // The originals go once duplicated; a child still holding in[1] would never see the end of its
    // own stdin.
    close(in[0]);
    close(in[1]);
    close(out[0]);
    close(out[1]);
    auto argv = Argv(full);
    execv(argv[0], argv.data());
    // Reached only when execv failed; _exit skips the exit handlers and stdio buffers copied from
    // the parent.
    _exit(127);
  }
  close(in[0]);
  // With this write end left open, reading answers would not hit end of file after the game dies.
  close(out[1]);
  toGame_ = fdopen(in[1], "w");
  fromGame_ = fdopen(out[0], "r");
}

DriverProcess::~DriverProcess() {
  if (!finished_) Finish();
}

std::string DriverProcess::AskRaw(const std::string& line) {
  std::fputs(line.c_str(), toGame_);
  std::fputc('\n', toGame_);
  std::fflush(toGame_);
  std::string answer;
  int c;
  while ((c = std::fgetc(fromGame_)) != EOF && c != '\n') answer.push_back(static_cast<char>(c));
  return answer;
}

nlohmann::json DriverProcess::Ask(const nlohmann::json& request) {
  const std::string answer = AskRaw(request.dump());
  auto parsed = nlohmann::json::parse(answer, nullptr, false);
  if (parsed.is_discarded()) return nlohmann::json{{"ok", false}, {"error", "no answer: " + answer}};
  return parsed;
}

int DriverProcess::Finish() {
  if (finished_) return exitCode_;
  finished_ = true;
  // Closing comes before waiting: a game that reads until end of input would otherwise never exit.
  if (toGame_) std::fclose(toGame_);
  int status = 0;
  waitpid(pid_, &status, 0);
  if (fromGame_) std::fclose(fromGame_);
  // Exit code 3 gives 3, death by SIGKILL gives -9.
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  return exitCode_;
}

void DriverProcess::Kill() {
  kill(pid_, SIGKILL);
  Finish();
}

RunResult RunGame(const std::vector<std::string>& args, const std::string& input) {
  TempDir scratch;
  const auto inFile = scratch.path() / "in.txt", outFile = scratch.path() / "out.txt";
  {
    FILE* f = std::fopen(inFile.c_str(), "w");
    std::fputs(input.c_str(), f);
    std::fclose(f);
  }
  pid_t pid = fork();
  if (pid == 0) {
    std::vector<std::string> full = {GameBinary(), "--assets", AssetsDir(), "--log-level", "warn"};
    full.insert(full.end(), args.begin(), args.end());
    if (!std::freopen(inFile.c_str(), "r", stdin) || !std::freopen(outFile.c_str(), "w", stdout))
      _exit(126);
    auto argv = Argv(full);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  std::string out;
  if (FILE* f = std::fopen(outFile.c_str(), "r")) {
    int c;
    while ((c = std::fgetc(f)) != EOF) out.push_back(static_cast<char>(c));
    std::fclose(f);
  }
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status), out};
}

}  // namespace testing_support
