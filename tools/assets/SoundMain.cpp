// qhsound: synthesises a WAV sound from a short text description, so the demo's
// sounds are made from sources in the repository.
//
//   qhsound INPUT.sound OUTPUT.wav
//
// The description holds one directive a line ("#" starts a comment):
//   format RATE CHANNELS BITS          e.g. "format 22050 1 16" (the default)
//   tone key=value...                  a tone appended after the previous part
//   silence seconds=S
// tone keys: wave=sine|square|triangle|saw|noise, from=HZ[,HZ...] (a chord),
// to=HZ (glide of the first note; default from), seconds=S, volume=0..1,
// attack=S, release=S, vibrato=HZ, depth=0..1.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "tools/lib/FileBytes.h"
#include "tools/lib/WaveWriter.h"

namespace {

// Builds the whole sound in memory as one run of mono samples, nominally -1 to 1, and turns it
// into PCM bytes only at the end. Each line of the description either changes the format or
// appends samples, so the order of the lines is the order of the sound. Tones and silences take
// their length from the rate in force when they are read, while the file is written with the last
// format given; a format line therefore belongs before the first sound.
struct Format {
  int rate = 22050;
  int channels = 1;
  int bits = 16;
};

// Takes the rest of the directive's line. Words without "=" are skipped, and a key given twice
// keeps its last value.
std::map<std::string, std::string> ReadKeys(std::istringstream& words) {
  std::map<std::string, std::string> keys;
  std::string word;
  while (words >> word) {
    const size_t eq = word.find('=');
    if (eq != std::string::npos) {
      keys[word.substr(0, eq)] = word.substr(eq + 1);
    }
  }
  return keys;
}

// A value that does not start with a number makes std::stod throw, which main reports with the
// line's number.
double Number(const std::map<std::string, std::string>& keys, const std::string& key, double fallback) {
  const auto it = keys.find(key);
  return it == keys.end() ? fallback : std::stod(it->second);
}

// A missing key or an empty value gives an empty list, but an empty item between two commas
// throws.
std::vector<double> Numbers(const std::map<std::string, std::string>& keys, const std::string& key) {
  std::vector<double> values;
  const auto it = keys.find(key);
  if (it == keys.end()) {
    return values;
  }
  std::stringstream list(it->second);
  std::string item;
  while (std::getline(list, item, ',')) {
    values.push_back(std::stod(item));
  }
  return values;
}

// The phase counts cycles, not radians, and only its fraction shapes the wave. A kind not named
// here sounds as a sine.
double Wave(const std::string& kind, double phase, std::uint32_t& noise) {
  const double cycle = phase - std::floor(phase);
  if (kind == "square") {
    return cycle < 0.5 ? 1.0 : -1.0;
  }
  if (kind == "triangle") {
    // Starts at its peak: cycle 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
    return 4.0 * std::fabs(cycle - 0.5) - 1.0;
  }
  if (kind == "saw") {
    return 2.0 * cycle - 1.0;
  }
  if (kind == "noise") {
    // Each call steps the generator, whose top 24 bits are scaled to -1 up to just below 1; the
    // phase plays no part.
    noise = noise * 1664525u + 1013904223u;
    return static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1.0;
  }
  return std::sin(2.0 * std::numbers::pi * phase);
}

void AppendTone(std::vector<double>& samples, const Format& format, const std::map<std::string, std::string>& keys) {
  const std::string wave = keys.count("wave") ? keys.at("wave") : "sine";
  std::vector<double> notes = Numbers(keys, "from");
  if (notes.empty()) {
    notes.push_back(440.0);
  }
  const double glideTo = Number(keys, "to", notes.front());
  const double seconds = Number(keys, "seconds", 0.1);
  const double volume = Number(keys, "volume", 0.5);
  const double attack = Number(keys, "attack", 0.005);
  const double release = Number(keys, "release", 0.02);
  const double vibrato = Number(keys, "vibrato", 0.0);
  const double depth = Number(keys, "depth", 0.0);
  const auto count = static_cast<size_t>(seconds * format.rate);
  std::vector<double> phases(notes.size(), 0.0);
  // The fixed seed makes a noise tone come out the same on every run.
  std::uint32_t noise = 12345u;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / format.rate;
    double envelope = 1.0;
    if (attack > 0 && t < attack) {
      envelope = t / attack;
    }
    // The smaller of the two ramps wins, so a tone too short for both still fades out. With 0.1
    // seconds and a release of 0.02, the fade starts at 0.08.
    if (release > 0 && seconds - t < release) {
      envelope = std::min(envelope, (seconds - t) / release);
    }
    // Dividing by count - 1 lets the last sample reach the glide's end exactly; a single sample
    // would divide by zero.
    const double progress = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
    const double wobble = 1.0 + depth * std::sin(2.0 * std::numbers::pi * vibrato * t);
    double value = 0.0;
    for (size_t n = 0; n < notes.size(); ++n) {
      const double frequency = (n == 0 ? notes[0] + (glideTo - notes[0]) * progress : notes[n]) * wobble;
      // Adding up the phase step by step keeps the wave continuous while glide and vibrato change
      // the frequency.
      phases[n] += frequency / format.rate;
      value += Wave(wave, phases[n], noise);
    }
    // Dividing by the number of notes keeps a chord within the volume of a single note.
    samples.push_back(volume * envelope * value / static_cast<double>(notes.size()));
  }
}

bool WriteWave(const std::string& path, const Format& format, const std::vector<double>& samples) {
  std::vector<std::uint8_t> bytes;
  for (double sample : samples) {
    const double clamped = std::fmax(-1.0, std::fmin(1.0, sample));
    // Every channel gets the same sample, so stereo output is the mono sound twice.
    for (int c = 0; c < format.channels; ++c) {
      if (format.bits == 8) {
        // 8-bit WAV samples are unsigned around 128: -1 becomes 1 and 1 becomes 255.
        bytes.push_back(static_cast<std::uint8_t>(std::lround(clamped * 127.0) + 128));
      } else {
        // 16-bit samples are signed and stored low byte first: -1 becomes -32767, written as 0x01,
        // 0x80.
        const auto value = static_cast<std::uint16_t>(std::lround(clamped * 32767.0));
        bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
      }
    }
  }
  const std::vector<std::uint8_t> file =
      PcmWaveFile(static_cast<std::uint16_t>(format.channels), static_cast<std::uint32_t>(format.rate),
                  static_cast<std::uint16_t>(format.bits), std::move(bytes));
  return WriteFileBytes(path, file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qhsound INPUT.sound OUTPUT.wav\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "qhsound: cannot read %s\n", argv[1]);
    return 1;
  }
  Format format;
  std::vector<double> samples;
  std::string line;
  int number = 0;
  try {
    while (std::getline(in, line)) {
      ++number;
      std::istringstream words(line.substr(0, line.find('#')));
      std::string directive;
      // Blank lines and lines holding only a comment end here, though they are still counted for
      // error messages.
      if (!(words >> directive)) {
        continue;
      }
      if (directive == "format") {
        // Values left out at the end keep their earlier setting, while a word that is no number
        // reads as 0 and is refused below.
        words >> format.rate >> format.channels >> format.bits;
        if (format.rate <= 0 || (format.channels != 1 && format.channels != 2) ||
            (format.bits != 8 && format.bits != 16)) {
          throw std::invalid_argument("bad format");
        }
      } else if (directive == "tone") {
        AppendTone(samples, format, ReadKeys(words));
      } else if (directive == "silence") {
        const auto keys = ReadKeys(words);
        samples.insert(samples.end(), static_cast<size_t>(Number(keys, "seconds", 0.1) * format.rate), 0.0);
      } else {
        throw std::invalid_argument("unknown directive " + directive);
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qhsound: %s:%d: %s\n", argv[1], number, e.what());
    return 1;
  }
  // Reached only when every line was accepted, so a bad description leaves an existing output
  // untouched.
  if (!WriteWave(argv[2], format, samples)) {
    std::fprintf(stderr, "qhsound: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
