// Archive lookup: entries found by path and read through the archive manager,
// against the same bytes read from one open file at known offsets; and the
// opening of an archive (its directory read and indexed), against reading the
// directory's bytes. Archives of 3,000, 10,000 and 30,000 entries show that
// neither grows with the square of the entry count; one of 100,000 entries
// holds more than the 32,768 an archive's directory is read for, and shows that
// the rest costs nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/resources/ArchiveManager.h"
#include "engine/resources/RecordIo.h"
#include "engine/resources/WideText.h"
#include "tests/support/TempDir.h"
#include "tools/lib/FileBytes.h"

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

// Written here rather than by the archive writer, which refuses more entries
// than the game reads.
BulkArchive::BulkArchive(int entries) {
  RecordWriter out;
  out.WriteUInt32(static_cast<std::uint32_t>(entries));
  const std::vector<std::uint8_t> reserved(kArchiveDirectoryOffset - sizeof(std::uint32_t), 0);
  out.WriteBytes(reserved.data(), reserved.size());
  auto offset =
      static_cast<std::uint32_t>(kArchiveDirectoryOffset + kArchiveEntrySize * static_cast<std::uint32_t>(entries));
  for (int i = 0; i < entries; ++i) {
    const auto size = static_cast<std::uint32_t>(64 + (i * 37) % 448);
    paths.push_back(FormatW(u"bulk\\group%03d\\entry%05d.dat", i / 100, i));
    offsets.push_back(offset);
    sizes.push_back(size);
    offset += size;
    out.WriteWChars(paths.back(), kArchivePathUnits);
    out.WriteUInt32(offsets.back());
    out.WriteUInt32(size);
  }
  for (int i = 0; i < entries; ++i) {
    const std::vector<std::uint8_t> bytes(sizes[static_cast<std::size_t>(i)], static_cast<std::uint8_t>(i));
    out.WriteBytes(bytes.data(), bytes.size());
  }
  std::filesystem::create_directories(folder / "data");
  if (!WriteFileBytes(File(), out.Bytes())) {
    throw std::runtime_error("cannot write the benchmark's archive");
  }
  for (int k = 0; k < kLookups; ++k) {
    // 7919 is prime, so the lookups are all different entries.
    lookups.push_back(static_cast<std::size_t>(k) * 7919u % static_cast<std::size_t>(entries));
  }
}

// The entries an archive of that many is read for.
std::int64_t EntriesRead(std::int64_t entries) { return std::min<std::int64_t>(entries, kArchiveMaxEntries); }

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
  // Fitted over the entries read, which is what opening can grow with.
  state.SetComplexityN(EntriesRead(state.range(0)));
}

void ArchiveOpen_Baseline(benchmark::State& state) {
  const BulkArchive& bulk = Bulk(state.range(0));
  // The header and the entries the game reads, into memory that is not cleared first.
  const std::size_t directoryEnd =
      kArchiveDirectoryOffset + kArchiveEntrySize * static_cast<std::size_t>(EntriesRead(state.range(0)));
  for (auto _ : state) {
    std::ifstream file(bulk.File(), std::ios::binary);
    const auto directory = std::make_unique_for_overwrite<char[]>(directoryEnd);
    file.read(directory.get(), static_cast<std::streamsize>(directoryEnd));
    benchmark::DoNotOptimize(directory.get());
  }
  // Fitted as the engine's is, to show how much of its growth the reading has.
  state.SetComplexityN(EntriesRead(state.range(0)));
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
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(ArchiveOpen_Baseline)
    ->Name("ArchiveOpen/baseline")
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
