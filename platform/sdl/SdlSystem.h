/*
 * Declares the SDL implementation of the system services, which holds a start time, a video
 * subsystem made on demand and the instance lock for its whole life.
 */
#pragma once

#include <chrono>
#include <memory>

#include "platform/System.h"
#include "platform/posix/InstanceLock.h"
#include "platform/sdl/SdlSubsystem.h"

namespace platform::sdl {

class SdlSystem final : public ISystem {
 public:
  SdlSystem();

  void ShowMessageBox(std::u16string_view caption, std::u16string_view text) override;
  std::optional<MemoryStatus> QueryMemory() const override;
  std::optional<ScreenSize> QueryScreenSize() override;
  bool OpenUrl(std::string_view url) override;
  InstanceLockResult AcquireInstanceLock(std::string_view titleUtf8) override;
  void ReleaseInstanceLock() override;
  std::uint64_t Milliseconds() const override;
  double Seconds() const override;
  std::uint32_t RunSeed() const override;

 private:
  // Zero point of both Milliseconds and Seconds.
  std::chrono::steady_clock::time_point start_;
  // Null until QueryScreenSize is first called; afterwards it keeps video started.
  std::unique_ptr<SdlSubsystem> video_;
  posix::InstanceLock lock_;
};

}  // namespace platform::sdl
