/*
 * Passes each line to the one installed sink or, when there is none, to stderr if the environment
 * asks for it.
 */
#include "platform/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace platform {
namespace {

LogSink& CurrentSink() {
  static LogSink sink;
  return sink;
}

bool EnvironmentAsksForLog() {
  // Read once, at the first call that finds no sink; changing the variable later in the run has no
  // effect.
  static const bool enabled = [] {
    const char* value = std::getenv("QUILLHAVEN_LOG");
    return value != nullptr && std::strcmp(value, "1") == 0;
  }();
  return enabled;
}

}  // namespace

void Log(std::string_view utf8Line) {
  if (const LogSink& sink = CurrentSink()) {
    sink(utf8Line);
    return;
  }
  if (EnvironmentAsksForLog()) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(utf8Line.size()), utf8Line.data());
  }
}

bool LogEnabled() { return CurrentSink() || EnvironmentAsksForLog(); }

LogSink SetLogSink(LogSink sink) {
  return std::exchange(CurrentSink(), std::move(sink));
}

}  // namespace platform
