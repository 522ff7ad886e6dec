/*
 * Assembles a WAV file in memory. Each added chunk is serialised at once onto one shared byte
 * buffer, and Build puts the RIFF header in front of a copy of it, so Build can be called
 * repeatedly. Chunks keep their call order, so the format must be added before the samples.
 */
#include "tools/lib/WaveWriter.h"

#include <stdexcept>

#include "engine/resources/RecordIo.h"

namespace {

constexpr std::uint16_t kFormatPcm = 1;

void AppendId(std::vector<std::uint8_t>& out, std::string_view id) {
  // Checked before anything is appended, so a bad id leaves the buffer as it was.
  if (id.size() != 4) {
    throw std::invalid_argument("a chunk id has four characters");
  }
  out.insert(out.end(), id.begin(), id.end());
}

void Append(std::vector<std::uint8_t>& out, const RecordWriter& record) {
  out.insert(out.end(), record.Bytes().begin(), record.Bytes().end());
}

}  // namespace

void WaveWriter::AddChunk(std::string_view id, std::vector<std::uint8_t> bytes, std::optional<std::uint32_t> statedSize) {
  AppendId(chunks_, id);
  RecordWriter size;
  size.WriteUInt32(statedSize.value_or(static_cast<std::uint32_t>(bytes.size())));
  Append(chunks_, size);
  chunks_.insert(chunks_.end(), bytes.begin(), bytes.end());
  // The pad byte is not counted in the chunk's own size: 3 bytes of data state 3 but occupy 12
  // with the id and size fields.
  if (bytes.size() % 2 != 0) {
    chunks_.push_back(0);
  }
}

void WaveWriter::AddPcmFormat(std::uint16_t channels, std::uint32_t samplesPerSecond, std::uint16_t bitsPerSample) {
  // Bytes per sample frame: 2 channels of 16 bits give 4, and at 44100 frames per second the byte
  // rate below is 176400.
  const auto blockAlign = static_cast<std::uint16_t>(channels * (bitsPerSample / 8));
  RecordWriter format;
  format.WriteInt16(static_cast<std::int16_t>(kFormatPcm));
  format.WriteInt16(static_cast<std::int16_t>(channels));
  format.WriteUInt32(samplesPerSecond);
  format.WriteUInt32(samplesPerSecond * blockAlign);
  format.WriteInt16(static_cast<std::int16_t>(blockAlign));
  format.WriteInt16(static_cast<std::int16_t>(bitsPerSample));
  AddChunk("fmt ", format.TakeBytes());
}

void WaveWriter::AddData(std::vector<std::uint8_t> samples) { AddChunk("data", std::move(samples)); }

std::vector<std::uint8_t> WaveWriter::Build(std::optional<std::uint32_t> riffSize) const {
  std::vector<std::uint8_t> out;
  AppendId(out, "RIFF");
  RecordWriter size;
  // The 4 is the "WAVE" id; the "RIFF" id and this size field are not counted, but chunk headers
  // and pad bytes are.
  size.WriteUInt32(riffSize.value_or(static_cast<std::uint32_t>(4 + chunks_.size())));
  Append(out, size);
  AppendId(out, "WAVE");
  out.insert(out.end(), chunks_.begin(), chunks_.end());
  return out;
}

std::vector<std::uint8_t> PcmWaveFile(std::uint16_t channels, std::uint32_t samplesPerSecond,
                                      std::uint16_t bitsPerSample, std::vector<std::uint8_t> samples) {
  WaveWriter writer;
  writer.AddPcmFormat(channels, samplesPerSecond, bitsPerSample);
  writer.AddData(std::move(samples));
  return writer.Build();
}
