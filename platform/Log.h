#pragma once

#include <functional>
#include <string_view>

namespace platform {

// The one trace line sink of the program. Silent unless QUILLHAVEN_LOG=1, when
// each line goes to stderr; tests install a sink to see what was logged.
void Log(std::string_view utf8Line);
// Whether a line would go anywhere: a sink is installed or QUILLHAVEN_LOG=1.
// Callers can skip building lines that nobody reads.
bool LogEnabled();

using LogSink = std::function<void(std::string_view)>;
// Replaces the sink (an empty function restores the default); returns the old one.
LogSink SetLogSink(LogSink sink);

}  // namespace platform
