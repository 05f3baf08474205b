#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

// A program the torture starts, with its output in files, and then kills or waits for.
class Child {
 public:
  Child(const std::vector<std::string>& arguments, const std::filesystem::path& output,
        const std::filesystem::path& errors);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  void Kill(int signal);
  // The exit status, or 128 + N when signal N ended it.
  int Wait();
  // Waits at most `milliseconds`; true when it has ended (Wait then returns at once).
  bool WaitFor(int milliseconds);

 private:
  pid_t pid = -1;
  int status = -1;
};

std::string ReadText(const std::filesystem::path& path);
void SleepMilliseconds(int milliseconds);
