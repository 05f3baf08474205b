/*
 * Starts a program with fork and execv, points its output at two files and collects its exit
 * status through waitpid. A status of -1 means the child has not been reaped; Wait or WaitFor
 * fills it once, and after that Kill does nothing, since the system may reuse the pid. The
 * destructor kills and reaps a child that is still open.
 */
#include "torture/Child.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

Child::Child(const std::vector<std::string>& arguments, const std::filesystem::path& output,
             const std::filesystem::path& errors) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  // execv finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);
  pid = ::fork();
  if (pid == 0) {
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) ::dup2(out, STDOUT_FILENO);
    if (err >= 0) ::dup2(err, STDERR_FILENO);
    ::execv(argv[0], argv.data());
    // Reached only when execv fails; _Exit leaves the stdio buffers copied from the parent
    // unflushed.
    std::_Exit(127);
  }
  if (pid < 0) std::perror("save torture: fork");
}

Child::~Child() {
  if (pid > 0 && status < 0) {
    Kill(SIGKILL);
    Wait();
  }
}

void Child::Kill(int signal) {
  if (pid > 0 && status < 0) ::kill(pid, signal);
}

int Child::Wait() {
  if (pid <= 0) return 127;
  if (status >= 0) return status;
  int raw = 0;
  while (::waitpid(pid, &raw, 0) < 0) {
    if (errno != EINTR) return status = 127;
  }
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return status;
}

bool Child::WaitFor(int milliseconds) {
  if (pid <= 0 || status >= 0) return true;
  // The child is polled before each sleep, so WaitFor(0) still checks once.
  for (int waited = 0; waited <= milliseconds; waited += 5) {
    int raw = 0;
    if (::waitpid(pid, &raw, WNOHANG) == pid) {
      status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      return true;
    }
    SleepMilliseconds(5);
  }
  return false;
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void SleepMilliseconds(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
