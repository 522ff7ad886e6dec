// The kill test's child: loads the slot and the settings as a start does,
// then saves both for ever newer generations in a loop, through the game's
// own saves, until it is killed.
//
//   qh_save_loop [--cycles K] [--kill-at N] [--chunk BYTES]
//
// --cycles ends the loop after K generations (exit 0). --kill-at makes the
// process kill itself (SIGKILL) just before the N-th call of the file layer
// (a temporary made, a write, a sync, a close or a rename), counted from its
// start. --chunk makes each write take at most BYTES, so a file is written in
// pieces and a kill can fall between them. Without --kill-at the parent kills
// it once "saving" has appeared on stderr. A save that fails exits 3.

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/app/Shell.h"
#include "platform/Files.h"
#include "tests/children/SaveLoop.h"

namespace {

long gKillAt = 0;
long gCalls = 0;
std::size_t gChunk = 0;
platform::AtomicWriteCalls gSystem;

void Count() {
  if (++gCalls == gKillAt) {
    ::kill(::getpid(), SIGKILL);
  }
}

int MakeTemporary(char* pattern) {
  Count();
  return gSystem.makeTemporary(pattern);
}

ssize_t Write(int fd, const void* data, std::size_t size) {
  Count();
  return gSystem.write(fd, data, gChunk != 0 ? std::min(size, gChunk) : size);
}

int Sync(int fd) {
  Count();
  return gSystem.sync(fd);
}

int Close(int fd) {
  Count();
  return gSystem.close(fd);
}

int Rename(const char* from, const char* to) {
  Count();
  return gSystem.rename(from, to);
}

}  // namespace

int main(int argc, char** argv) {
  long cycles = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view option = argv[i];
    const long value = std::atol(argv[i + 1]);
    if (option == "--cycles") {
      cycles = value;
    } else if (option == "--kill-at") {
      gKillAt = value;
    } else if (option == "--chunk") {
      gChunk = static_cast<std::size_t>(value);
    }
  }
  gWindowTitle = kSaveLoopTitle;
  gPlayerName = kSaveLoopPlayer;
  CVariableStore store;
  int generation = store.LoadSlot(kSaveLoopSlot) ? GenerationOf(store) : 0;
  LoadSettings();
  gSystem = platform::SetAtomicWriteCalls({MakeTemporary, Write, Sync, Close, Rename});
  std::fprintf(stderr, "saving from generation %d\n", generation);
  for (long cycle = 0; cycles == 0 || cycle < cycles; ++cycle) {
    ++generation;
    FillSaveLoopStore(store, generation);
    if (!store.SaveSlot(kSaveLoopSlot)) {
      return 3;
    }
    gSettings = SaveLoopSettings(generation);
    if (!SaveSettings()) {
      return 3;
    }
  }
  return 0;
}
