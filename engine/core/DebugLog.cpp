/*
 * Converts a finished trace line to UTF-8 for the platform's log.
 */
#include "engine/core/DebugLog.h"

#include "platform/Log.h"

void DebugLogText(std::u16string_view line) { platform::Log(ToUtf8(line)); }
