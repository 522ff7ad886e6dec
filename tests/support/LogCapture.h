/*
 * Replaces the log sink with one that copies each line into a list, and puts the former sink back
 * at its end. The sink holds this object's address, so the object can't be copied.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"

// Collects the trace lines logged while it lives.
class LogCapture {
 public:
  LogCapture() {
    previous_ = platform::SetLogSink([this](std::string_view line) { lines_.emplace_back(line); });
  }
  ~LogCapture() { platform::SetLogSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  // Looks for the part within single lines, so text spread over two lines isn't found.
  bool Contains(std::string_view part) const {
    for (const std::string& line : lines_) {
      if (line.find(part) != std::string::npos) {
        return true;
      }
    }
    return false;
  }

 private:
  std::vector<std::string> lines_;
  platform::LogSink previous_;
};
