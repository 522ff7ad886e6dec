// Archive lookup: entries found by path and read through the archive manager,
// against the same bytes read from one open file at known offsets; and the
// opening of an archive (its directory read and indexed), against reading the
// directory's bytes. Archives of 3,000, 10,000 and 30,000 entries show that
// neither grows with the square of the entry count.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/ArchiveManager.h"
#include "engine/resources/WideText.h"
#include "tests/support/ArchiveFixture.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kLookups = 1000;

// "data/bulk.dat" of that many entries of 64 to 511 bytes, with where each lies.
struct BulkArchive {
  explicit BulkArchive(int entries);

  std::filesystem::path File() const { return folder / "data" / "bulk.dat"; }

  TempDir folder;
  std::vector<std::u16string> paths;
  std::vector<std::uint32_t> offsets;
  std::vector<std::uint32_t> sizes;
  // The entries looked up, spread over the whole archive in no file order.
  std::vector<std::size_t> lookups;
};

BulkArchive::BulkArchive(int entries) {
  ArchiveEntries contents;
  auto offset =
      static_cast<std::uint32_t>(kArchiveDirectoryOffset + kArchiveEntrySize * static_cast<std::uint32_t>(entries));
  for (int i = 0; i < entries; ++i) {
    const auto size = static_cast<std::uint32_t>(64 + (i * 37) % 448);
    paths.push_back(FormatW(u"bulk\\group%03d\\entry%05d.dat", i / 100, i));
    offsets.push_back(offset);
    sizes.push_back(size);
    offset += size;
    contents.push_back({paths.back(), std::vector<std::uint8_t>(size, static_cast<std::uint8_t>(i))});
  }
  WriteArchive(folder, "bulk", contents);
  for (int k = 0; k < kLookups; ++k) {
    // 7919 is prime, so the lookups are all different entries.
    lookups.push_back(static_cast<std::size_t>(k) * 7919u % static_cast<std::size_t>(entries));
  }
}

const BulkArchive& Bulk(std::int64_t entries) {
  static std::map<std::int64_t, std::unique_ptr<BulkArchive>> archives;
  auto& archive = archives[entries];
  if (!archive) {
    archive = std::make_unique<BulkArchive>(static_cast<int>(entries));
  }
  return *archive;
}

void ArchiveLookup_Engine(benchmark::State& state) {
  const BulkArchive& bulk = Bulk(state.range(0));
  CArchiveManager archives(bulk.folder / "data");
  // Opened before the clock runs: opening is measured on its own.
  if (!archives.FileExists(bulk.paths.front())) {
    state.SkipWithError("the archive did not open");
    return;
  }
  for (auto _ : state) {
    for (const std::size_t entry : bulk.lookups) {
      auto bytes = archives.ReadFile(bulk.paths[entry]);
      benchmark::DoNotOptimize(bytes);
    }
  }
  state.SetItemsProcessed(state.iterations() * kLookups);
}

void ArchiveLookup_Baseline(benchmark::State& state) {
  const BulkArchive& bulk = Bulk(state.range(0));
  std::ifstream file(bulk.File(), std::ios::binary);
  for (auto _ : state) {
    for (const std::size_t entry : bulk.lookups) {
      std::vector<std::uint8_t> bytes(bulk.sizes[entry]);
      file.seekg(static_cast<std::streamoff>(bulk.offsets[entry]));
      file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      benchmark::DoNotOptimize(bytes);
    }
  }
  state.SetItemsProcessed(state.iterations() * kLookups);
}

void ArchiveOpen_Engine(benchmark::State& state) {
  const BulkArchive& bulk = Bulk(state.range(0));
  for (auto _ : state) {
    auto archives = std::make_unique<CArchiveManager>(bulk.folder / "data");
    DataArchive* archive = archives->OpenArchive(u"bulk");
    if (archive == nullptr) {
      state.SkipWithError("the archive did not open");
      break;
    }
    benchmark::DoNotOptimize(archive);
    state.PauseTiming();
    archives.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void ArchiveOpen_Baseline(benchmark::State& state) {
  const BulkArchive& bulk = Bulk(state.range(0));
  const std::size_t directoryEnd =
      kArchiveDirectoryOffset + kArchiveEntrySize * static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    std::ifstream file(bulk.File(), std::ios::binary);
    std::vector<char> directory(directoryEnd);
    file.read(directory.data(), static_cast<std::streamsize>(directory.size()));
    benchmark::DoNotOptimize(directory);
  }
}

BENCHMARK(ArchiveLookup_Engine)
    ->Name("ArchiveLookup/engine")
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ArchiveLookup_Baseline)
    ->Name("ArchiveLookup/baseline")
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ArchiveOpen_Engine)
    ->Name("ArchiveOpen/engine")
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(ArchiveOpen_Baseline)
    ->Name("ArchiveOpen/baseline")
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
