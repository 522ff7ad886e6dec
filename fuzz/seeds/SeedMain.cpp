// qhfuzzseeds DEMO_DATA OUT TARGET...: writes each target's seed corpus and
// dictionary below OUT from the packed demo archives in DEMO_DATA and the
// tests' builders. A target without a rule fails the run, so none is left
// without seeds.

#include <cstdio>
#include <exception>
#include <filesystem>

#include "fuzz/seeds/SeedSink.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: qhfuzzseeds DEMO_DATA OUT TARGET...\n");
    return 2;
  }
  const std::filesystem::path demoData = argv[1];
  const std::filesystem::path out = argv[2];
  try {
    for (int i = 3; i < argc; ++i) {
      const SeedRule rule = FindSeedRule(argv[i]);
      if (rule == nullptr) {
        std::fprintf(stderr, "qhfuzzseeds: no seed rule for the target %s (fuzz/seeds/SeedRules.cpp)\n", argv[i]);
        return 1;
      }
      SeedSink sink(out, argv[i], demoData);
      rule(sink);
      if (sink.SeedCount() == 0) {
        std::fprintf(stderr, "qhfuzzseeds: the rule for %s made no seed\n", argv[i]);
        return 1;
      }
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "qhfuzzseeds: %s\n", error.what());
    return 1;
  }
  return 0;
}
