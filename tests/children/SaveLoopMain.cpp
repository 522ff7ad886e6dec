// The kill test's child: the game's slot save and settings save for ever
// newer generations in a loop, from what a start loads, until it is killed.
//
//   qh_save_loop [--cycles K] [--chunk BYTES]
//   qh_save_loop --kill-rounds R --last-call M --seed S [--chunk BYTES]
//
// The first form saves K generations (exit 0), or without --cycles until it
// is killed: the test kills it once "saving" has appeared on stderr.
// The second forks R save loops one after the other, each killed (SIGKILL, by
// itself) just before a call of the file layer drawn from its first M calls
// (a temporary made, a write, a sync, a close or a rename), and looks at the
// files after each kill as the next start would: exit 0 with the count of
// kill points when every look was good, else 1 and what was wrong.
// --chunk makes each write take at most BYTES, so a file is written in
// pieces and a kill can fall between them. A save that fails exits 3.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>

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

// Loads as a start does, then saves generation after generation; killAt 0 kills nothing.
int SaveLoop(long cycles, long killAt) {
  gKillAt = killAt;
  gCalls = 0;
  gPlayerName = kSaveLoopPlayer;
  CVariableStore store;
  int generation = store.LoadSlot(kSaveLoopSlot) ? GenerationOf(store) : 0;
  LoadSettings();
  gSystem = platform::SetAtomicWriteCalls({MakeTemporary, Write, Sync, Close, Rename});
  if (killAt == 0) {
    std::fprintf(stderr, "saving from generation %d\n", generation);
  }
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

int KillRounds(long rounds, long lastCall, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<long> call(1, lastCall);
  SaveLoopSeen seen;
  for (long round = 0; round < rounds; ++round) {
    const long killAt = call(random);
    const pid_t pid = ::fork();
    if (pid == 0) {
      SaveLoop(0, killAt);
      ::_exit(4);  // the loop never ends by itself
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
      std::fprintf(stderr, "round %ld: the save loop did not die by its kill\n", round);
      return 1;
    }
    if (const auto wrong = CheckSaveLoopFiles(seen)) {
      std::fprintf(stderr, "round %ld, killed at call %ld: %s\n", round, killAt, wrong->c_str());
      return 1;
    }
  }
  std::fprintf(stderr, "kill points: %ld at calls of the file layer, up to generation %d\n", rounds, seen.slot);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  long cycles = 0;
  long rounds = 0;
  long lastCall = 1;
  unsigned seed = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view option = argv[i];
    const long value = std::atol(argv[i + 1]);
    if (option == "--cycles") {
      cycles = value;
    } else if (option == "--chunk") {
      gChunk = static_cast<std::size_t>(value);
    } else if (option == "--kill-rounds") {
      rounds = value;
    } else if (option == "--last-call") {
      lastCall = value;
    } else if (option == "--seed") {
      seed = static_cast<unsigned>(value);
    }
  }
  gWindowTitle = kSaveLoopTitle;
  return rounds > 0 ? KillRounds(rounds, lastCall, seed) : SaveLoop(cycles, 0);
}
