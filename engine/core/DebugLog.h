#pragma once

#include <string_view>

#include "engine/resources/WideText.h"
#include "platform/Log.h"

// The engine's trace: step names and parsing warnings. It writes nothing unless
// QUILLHAVEN_LOG=1 is set, so bad data can be traced without a log file.
void DebugLogText(std::u16string_view line);

template <typename... Args>
void DebugLog(std::u16string_view format, const Args&... args) {
  // Most runs log nothing: no formatting, no conversion then.
  if (!platform::LogEnabled()) {
    return;
  }
  if constexpr (sizeof...(Args) == 0) {
    DebugLogText(format);
  } else {
    DebugLogText(FormatW(format, args...));
  }
}
