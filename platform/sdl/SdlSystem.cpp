/*
 * Answers the game's questions to the operating system: messages, memory, screen size, links, the
 * instance lock, time and a random seed. Elapsed times count from the object's construction, and
 * the video subsystem is started only when the screen size is first asked for.
 */
#include "platform/sdl/SdlSystem.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/Log.h"
#include "platform/Utf.h"
#include "platform/posix/Memory.h"

namespace platform::sdl {

SdlSystem::SdlSystem() : start_(std::chrono::steady_clock::now()) {}

void SdlSystem::ShowMessageBox(std::u16string_view caption, std::u16string_view text) {
  const std::string title = ToUtf8(caption);
  const std::string message = ToUtf8(text);
  // A box nobody can see would block the game for ever.
  if (VideoIsVisible() &&
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0) {
    return;
  }
  // Reached both when video is not visible and when SDL fails to show the box, so the message is
  // not lost.
  std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
}

std::optional<MemoryStatus> SdlSystem::QueryMemory() const { return posix::QueryMemory(); }

std::optional<ScreenSize> SdlSystem::QueryScreenSize() {
  // Kept after the first call. A failed start is kept too, so later calls return nothing without
  // trying again.
  if (!video_) {
    video_ = std::make_unique<SdlSubsystem>(SDL_INIT_VIDEO);
  }
  SDL_DisplayMode mode{};
  if (!video_->Ok() || SDL_GetDesktopDisplayMode(0, &mode) != 0) {
    return std::nullopt;
  }
  return ScreenSize{mode.w, mode.h};
}

bool SdlSystem::OpenUrl(std::string_view url) {
  // The check comes before SDL sees the address, and a refusal is logged and reported as false.
  if (!IsOpenableUrl(url)) {
    Log("address refused: " + std::string(url));
    return false;
  }
  // SDL starts the desktop's opener directly, without a shell in between.
  if (SDL_OpenURL(std::string(url).c_str()) != 0) {
    Log(std::string("address could not be opened: ") + SDL_GetError());
    return false;
  }
  return true;
}

InstanceLockResult SdlSystem::AcquireInstanceLock(std::string_view titleUtf8) {
  return lock_.Acquire(posix::LockFolder(), titleUtf8);
}

void SdlSystem::ReleaseInstanceLock() { lock_.Release(); }

// The steady clock does not jump when the system time is changed.
std::uint64_t SdlSystem::Milliseconds() const {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
}

double SdlSystem::Seconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

std::uint32_t SdlSystem::RunSeed() const {
  const auto wall = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  const auto mono = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // The process id goes into the upper half, so that two copies started at the same moment can
  // still differ.
  const std::uint64_t mixed = wall ^ (mono << 1) ^ (static_cast<std::uint64_t>(::getpid()) << 32);
  // Folds the upper half into the lower before cutting to 32 bits, otherwise the process id would
  // be lost: 0x0000000500000003 gives 5 ^ 3 = 6.
  return static_cast<std::uint32_t>(mixed ^ (mixed >> 32));
}

}  // namespace platform::sdl
