#pragma once

#include <string>

// A command line run by the shell to its end, as a build step runs a tool.
struct ShellCommandResult {
  // The exit code; -1 when the command could not be run or did not exit by itself.
  int exitCode = -1;
  // What it wrote to its standard output.
  std::string output;
};

ShellCommandResult RunShellCommand(const std::string& command);
