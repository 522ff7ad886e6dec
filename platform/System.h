#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace platform {

struct ScreenSize {
  int width = 0;
  int height = 0;
};

// Memory in bytes, swap included; the start-up check wants both above 0.
struct MemoryStatus {
  std::uint64_t totalBytes = 0;
  std::uint64_t availableBytes = 0;
};

enum class InstanceLockResult {
  Acquired,        // this is the only instance; the lock is held until released
  AlreadyRunning,  // another instance holds it
  Unavailable,     // no lock could be made; start-up goes on
};

class ISystem {
 public:
  virtual ~ISystem() = default;

  // A message box with an OK button and no parent window; where there is no
  // display (or the dummy video driver) the message goes to stderr instead.
  virtual void ShowMessageBox(std::u16string_view caption, std::u16string_view text) = 0;
  virtual std::optional<MemoryStatus> QueryMemory() const = 0;
  // The desktop's size, or nothing without a display.
  virtual std::optional<ScreenSize> QueryScreenSize() = 0;
  // Opens an http:// or https:// address in the browser, never through a
  // shell; anything else is refused with a log line.
  virtual bool OpenUrl(std::string_view url) = 0;

  // One game per title and user: "<title>.lock" in $XDG_RUNTIME_DIR, else in
  // the data folder. The title must be a plain file name.
  virtual InstanceLockResult AcquireInstanceLock(std::string_view titleUtf8) = 0;
  virtual void ReleaseInstanceLock() = 0;

  // A monotonic clock from the moment the services started.
  virtual std::uint64_t Milliseconds() const = 0;
  virtual double Seconds() const = 0;
  // A value that differs from run to run, for seeding the game's generator.
  virtual std::uint32_t RunSeed() const = 0;
};

// Only http:// and https:// addresses (either case) with something after the scheme.
bool IsOpenableUrl(std::string_view url);

}  // namespace platform
