#include "engine/sound/WaveFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/lib/WaveWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A copy whose allocation ends where its bytes end, so the sanitizer sees any
// read past them.
Bytes Exact(const Bytes& bytes) { return Bytes(bytes.begin(), bytes.end()); }

Bytes Samples(size_t count) {
  Bytes samples;
  for (size_t i = 0; i < count; ++i) {
    samples.push_back(static_cast<std::uint8_t>(i * 7 + 1));
  }
  return samples;
}

// A "fmt " block of the given size: PCM mono 11025 Hz 8 bits, cut or padded.
Bytes FormatBlock(std::uint16_t tag, size_t size) {
  Bytes block = {static_cast<std::uint8_t>(tag), static_cast<std::uint8_t>(tag >> 8), 1, 0, 0x11, 0x2B, 0, 0,
                 0x11, 0x2B, 0, 0, 1, 0, 8, 0};
  block.resize(size, 0);
  return block;
}

TEST(ParseWave, PlainPcm) {
  const Bytes samples = Samples(40);
  const Bytes file = Exact(PcmWaveFile(2, 22050, 16, samples));
  const std::optional<WaveData> wave = ParseWave(file);
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->formatTag, kWaveFormatPcm);
  EXPECT_EQ(wave->format.channels, 2);
  EXPECT_EQ(wave->format.samplesPerSecond, 22050);
  EXPECT_EQ(wave->format.bitsPerSample, 16);
  EXPECT_EQ(Bytes(wave->samples.begin(), wave->samples.end()), samples);
  EXPECT_EQ(wave->samples.data(), file.data() + 44);
}

// Chunk layouts that a reader must walk through; each holds the same sound.
TEST(ParseWave, WalksTheChunks) {
  const Bytes samples = Samples(9);
  struct Case {
    const char* name;
    WaveWriter writer;
  };
  std::vector<Case> cases;
  {
    WaveWriter w;
    w.AddChunk("LIST", Bytes(26, 'x'));
    w.AddChunk("fmt ", FormatBlock(1, 16));
    w.AddData(samples);
    cases.push_back({"a LIST chunk before fmt", w});
  }
  {
    // Three bytes and a pad byte: the next chunk starts at an even offset.
    WaveWriter w;
    w.AddChunk("junk", Bytes{'d', 'a', 't'});
    w.AddChunk("fmt ", FormatBlock(1, 16));
    w.AddChunk("odd ", Bytes{1});
    w.AddData(samples);
    cases.push_back({"odd chunks padded", w});
  }
  {
    WaveWriter w;
    w.AddChunk("fmt ", FormatBlock(1, 16));
    w.AddData({});
    w.AddChunk("LIST", Bytes(4, 'y'));
    w.AddData(samples);
    cases.push_back({"an empty data before the real one", w});
  }
  {
    // Only the first of each counts.
    WaveWriter w;
    w.AddChunk("fmt ", FormatBlock(1, 18));
    w.AddData(samples);
    w.AddChunk("fmt ", FormatBlock(7, 16));
    w.AddData(Samples(3));
    cases.push_back({"the first fmt and data", w});
  }
  {
    WaveWriter w;
    w.AddData(samples);
    w.AddChunk("fmt ", FormatBlock(1, 16));
    cases.push_back({"data before fmt", w});
  }
  for (const Case& c : cases) {
    const Bytes file = Exact(c.writer.Build());
    const std::optional<WaveData> wave = ParseWave(file);
    ASSERT_TRUE(wave) << c.name;
    EXPECT_EQ(wave->formatTag, kWaveFormatPcm) << c.name;
    EXPECT_EQ(wave->format.channels, 1) << c.name;
    EXPECT_EQ(wave->format.samplesPerSecond, 11025) << c.name;
    EXPECT_EQ(wave->format.bitsPerSample, 8) << c.name;
    EXPECT_EQ(Bytes(wave->samples.begin(), wave->samples.end()), samples) << c.name;
  }
}

TEST(ParseWave, SizesPastTheEndAreCutToTheBytesThereAre) {
  const Bytes samples = Samples(10);
  {
    // The RIFF size of a writer that never filled it in.
    WaveWriter w;
    w.AddPcmFormat(1, 22050, 8);
    w.AddData(samples);
    const Bytes file = Exact(w.Build(0xFFFFFFF0u));
    const auto wave = ParseWave(file);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->samples.size(), samples.size());
  }
  {
    // A truncated file: the samples that are there.
    WaveWriter w;
    w.AddPcmFormat(1, 22050, 8);
    w.AddChunk("data", samples, 100000);
    const Bytes file = Exact(w.Build());
    const auto wave = ParseWave(file);
    ASSERT_TRUE(wave);
    EXPECT_EQ(Bytes(wave->samples.begin(), wave->samples.end()), samples);
  }
  {
    // A chunk before the sound claims everything after it.
    WaveWriter w;
    w.AddChunk("LIST", Bytes(6, 'z'), 0xFFFFFFFFu);
    w.AddPcmFormat(1, 22050, 8);
    w.AddData(samples);
    EXPECT_FALSE(ParseWave(Exact(w.Build())));
  }
  {
    // A "fmt " cut short by the end of the file.
    WaveWriter w;
    w.AddData(samples);
    w.AddChunk("fmt ", FormatBlock(1, 10), 16);
    EXPECT_FALSE(ParseWave(Exact(w.Build())));
  }
  {
    // The RIFF size ends the walk even where more bytes follow.
    WaveWriter w;
    w.AddPcmFormat(1, 22050, 8);
    w.AddData(samples);
    EXPECT_FALSE(ParseWave(Exact(w.Build(4 + 24))));
    const auto cut = ParseWave(Exact(w.Build(4 + 24 + 8 + 4)));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->samples.size(), 4u);
  }
  {
    // A header cut in the middle of a chunk header.
    Bytes file = PcmWaveFile(1, 22050, 8, samples);
    file.resize(12 + 24 + 5);
    EXPECT_FALSE(ParseWave(Exact(file)));
  }
}

TEST(ParseWave, FormatBlockSizes) {
  struct Case {
    std::uint16_t tag;
    size_t size;
    bool parses;
  };
  // PCM needs its bits per sample; another format is read up to its block
  // alignment and left to the device to refuse.
  for (const Case& c : {Case{1, 16, true}, Case{1, 14, false}, Case{1, 15, false}, Case{2, 14, true},
                        Case{2, 13, false}, Case{1, 0, false}}) {
    WaveWriter w;
    w.AddChunk("fmt ", FormatBlock(c.tag, c.size));
    w.AddData(Samples(4));
    const auto wave = ParseWave(Exact(w.Build()));
    EXPECT_EQ(wave.has_value(), c.parses) << c.tag << " " << c.size;
    if (wave) {
      EXPECT_EQ(wave->formatTag, c.tag);
      EXPECT_EQ(wave->format.bitsPerSample, c.size >= 16 ? 8 : 0);
    }
  }
}

TEST(ParseWave, RefusesWhatIsNoWave) {
  const Bytes good = PcmWaveFile(1, 22050, 8, Samples(4));
  auto changed = [&](size_t at, char value) {
    Bytes file = good;
    file[at] = static_cast<std::uint8_t>(value);
    return file;
  };
  WaveWriter noData;
  noData.AddPcmFormat(1, 22050, 8);
  noData.AddData({});
  WaveWriter noFormat;
  noFormat.AddData(Samples(4));
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty", {}},
      {"short", Bytes(good.begin(), good.begin() + 11)},
      {"RIFX", changed(3, 'X')},
      {"not WAVE", changed(8, 'A')},
      {"an ID3 tag", {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"only an empty data", noData.Build()},
      {"no fmt", noFormat.Build()},
      {"only the header", Bytes(good.begin(), good.begin() + 12)},
      {"a RIFF size below its own header", [&] {
         Bytes file = good;
         file[4] = 2;
         file[5] = file[6] = file[7] = 0;
         return file;
       }()},
  };
  for (const auto& [name, bytes] : cases) {
    EXPECT_FALSE(ParseWave(Exact(bytes))) << name;
  }
}

}  // namespace
