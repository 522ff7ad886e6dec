/*
 * Runs a command through popen and gathers its standard output until the pipe ends.
 */
#include "tests/support/ShellCommand.h"

#include <sys/wait.h>

#include <cstdio>

ShellCommandResult RunShellCommand(const std::string& command) {
  ShellCommandResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return result;
  }
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
    result.output += buffer;
  }
  const int status = ::pclose(pipe);
  // A command ended by a signal keeps the exit code -1.
  if (status != -1 && WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status);
  }
  return result;
}
