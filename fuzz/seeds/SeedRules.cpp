// The seed rule of every fuzz target: which demo files it starts from, what
// the tests' builders add (the cases the demo data lacks), and the tags and
// words of its format for the dictionary. A new target adds its rule here.

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/app/Shell.h"
#include "engine/core/AppState.h"
#include "engine/resources/RecordIo.h"
#include "engine/script/StateList.h"
#include "engine/script/VariableStore.h"
#include "fuzz/seeds/DeskStateSeeds.h"
#include "fuzz/seeds/SeedSink.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/FuzzStage.h"
#include "fuzz/support/StageScene.h"
#include "fuzz/support/StoreInput.h"
#include "fuzz/support/TownInput.h"
#include "tests/support/ImageWriter.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"
#include "tools/lib/ArchiveWriter.h"
#include "tools/lib/SceneText.h"
#include "tools/lib/TextFileWriter.h"
#include "tools/lib/WaveWriter.h"
#include "town/GameDataFiles.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"
#include "town/ScriptGrammar.h"

namespace {

// One byte a character. The view of a literal stops before its first zero byte, so no terminator
// goes in, and a text with a zero inside would be cut there.
std::vector<std::uint8_t> Text(std::string_view text) { return {text.begin(), text.end()}; }

// Without a byte-order mark, as the targets that take plain units read them.
std::vector<std::uint8_t> Units(std::u16string_view text) { return BytesOf(text); }

// The words of command strings, conditions and scripts.
void CommandWords(SeedSink& sink) {
  // The command rule and the script rule both call this, so a keyword added here reaches both
  // dictionaries.
  for (const std::u16string_view word :
       {u"action", u"buttonbox", u"buynow", u"cluebox", u"storybox", u"letterbox", u"dialogue", u"fade",
        u"fadea", u"hide", u"show", u"killbox", u"lock", u"unlock", u"musica", u"play", u"playa",
        u"playsandbox", u"puzzle", u"quit", u"removetag", u"removestate", u"scene", u"sound", u"sounda",
        u"state", u"stop", u"tag", u"update", u"updatemusic", u"updatescene", u"wait", u"script",
        u"debug", u"done", u"rand", u"restricted", u"this", u"in", u"out", u"loop", u"clear",
        u"last_location", u"map", u"door", u"walk", u"exit", u"count", u"seen", u"yes", u" !", u"(", u")",
        u"|", u",", u" ", u"<", u">", u"+", u"-"}) {
    sink.Word(word);
  }
}

// An archive seed longer than the target's longest input loses its directory,
// which stands at its end, and with it every entry.
constexpr std::size_t kArchiveMaxLength = 8192;

// Packs texts and a few hand-made entries into one archive, and adds it whole and shortened. When
// Build yields nothing, no seed is added, and main ends the run with an error because the rule
// made none.
void ArchiveSeeds(SeedSink& sink) {
  // The demo's smaller texts under the fuzzed archive's own name, so every
  // lookup finds them, as many as leave room for the directory.
  ArchiveWriter writer;
  // Counts the bytes of the files taken, without their paths or the directory.
  std::size_t bytes = 0;
  for (const std::u16string& path : sink.DemoPaths(u"text", u"")) {
    std::vector<std::uint8_t> file = sink.DemoFile(path);
    // The files may fill a quarter of the limit, 2048 bytes. A file that would pass it is skipped
    // without ending the loop, so a smaller one later can still get in: with 1500 bytes taken, a
    // file of 600 is left out and one of 500 brings the sum to 2000.
    if (bytes + file.size() > kArchiveMaxLength / 4) {
      continue;
    }
    // Added before the move below, after which the vector's size can no longer be relied on.
    bytes += file.size();
    writer.Add(u"fuzz\\" + path, std::move(file));
  }
  writer.Add(u"FUZZ\\TEXT\\INTERFACE.TXT", Utf16TextFile(u"a second entry of the same path\n"));
  // The path starts with the letters fuzz but has no backslash after them, so it matches the bare
  // name and not the folder.
  writer.Add(u"fuzzy\\served by the prefix rule", Text("prefix"));
  // An entry with a path and no bytes at all.
  writer.Add(u"fuzz\\empty", {});
  std::string problem;
  const auto archive = writer.Build(problem);
  if (archive) {
    sink.Add("built-fuzz.dat", *archive);
    // The same with its last entry's bytes cut off: that entry lies beyond the file.
    sink.Add("built-cut.dat", std::vector<std::uint8_t>(archive->begin(), archive->end() - 3));
  }
  sink.Word(u"fuzz\\");
  sink.Word(u"\\");
  sink.Word(u".txt");
  // The length is given because a plain literal ends at its first zero byte and would make an
  // empty token. The other tokens with zero bytes in this rule set are built the same way.
  sink.Token(std::string("\x00\x00", 2));
  sink.Token("\xFF\xFF\xFF\xFF");
  sink.MaxLength(kArchiveMaxLength);
}

void TextFileSeeds(SeedSink& sink) {
  sink.AddDemoFiles(u"text", u".txt", 65536);
  // Each row holds one case of the table format: doubled quotes inside a quoted field, a row with
  // a field too few, a row that starts with #, empty leading fields, and rows after the end line.
  // Both kinds of line ending occur.
  sink.Add("built-table.txt", Utf16TextFile(u"key\ttext\toverride\r\n"
                                            u"title\t\"A \"\"quoted\"\" title\"\t0\r\n"
                                            u"short\tx\n"
                                            u"# not a comment here\tbut a key\tand an override\n"
                                            u"\t\tempty fields collapse\tvanish\n"
                                            u"end\n"
                                            u"after the end\tnever read\n"));
  // The font table's four columns. The second row puts 255 in each of them, the name included, and
  // the last two name real faces with combined and single styles.
  sink.Add("built-fonts.txt", Utf16TextFile(u"name\tsize\tstyle\teffect\n"
                                            u"255\t255\t255\t255\n"
                                            u"DejaVu Sans\t12\tbold italic\tshadow stroke\n"
                                            u"DejaVu Serif\t30\tregular\tnone\n"));
  // Made with Units and not with Utf16TextFile, so the first two bytes are the letter k and not a
  // mark.
  sink.Add("built-no-mark.txt", Units(u"key\ttext\nno\tbyte-order mark\n"));
  // Seven bytes: the byte-order mark, two whole units, and then only the first half of a third, so
  // the length is odd.
  sink.Add("built-odd.txt", {0xFF, 0xFE, 'k', 0, '\n', 0, 'x'});
  for (const std::u16string_view word : {u"\t", u"\r\n", u"\n", u"\"", u"\"\"", u"#", u"0", u"255", u"bold",
                                         u"italic", u"shadow", u"stroke", u"DejaVu Sans", u"title"}) {
    sink.Word(word);
  }
  sink.Token("\xFF\xFE");
}

void WideTextSeeds(SeedSink& sink) {
  // The texts cover quoted and tab-separated fields, numbers at the edges of their types, format
  // strings and separators. 2147483648 is one more than a signed 32-bit integer holds, 1e400 is
  // beyond a double, and the last character of the accented text takes two UTF-16 units.
  for (const std::u16string_view text :
       {u"\"quoted \"\"field\"\"\"", u"a\t\tb\tc\td\te\tf", u"  -12.5e3x", u"+2147483648", u"-0.000001",
        u"1e400", u"nan", u"%d of %s at %5.2f%%", u"%-20s|%.3s|%c|%#x", u"door,|walk:1:2:-1(x)",
        u"\u00C4\u00E9\U0001F600", u"text\\scripts\\start.txt"}) {
    // The name uses the first 12 bytes of the UTF-8 form, counted in bytes and not in characters.
    // The accented text has 2 + 2 + 4 = 8 bytes and is kept whole; a longer one could be cut
    // inside a character.
    sink.Add("built-" + ToUtf8(text).substr(0, 12), Units(text));
  }
  for (const std::u16string_view word : {u"\"", u"%", u"%s", u"%d", u"%.3f", u"%*d", u"e+308", u"inf", u"\t",
                                         u":", u",", u"|", u"(", u")", u"\\"}) {
    sink.Word(word);
  }
  // Lone surrogates, which no literal can hold.
  sink.Add("built-lone-surrogates", Units(std::u16string{u'a', char16_t{0xD800}, u'b', char16_t{0xDC00}}));
  sink.Word(std::u16string{char16_t{0xD800}});
}

void CommandSeeds(SeedSink& sink) {
  // Each text is a whole command string of one or more commands. Between them the conditions use
  // tags and states, negation, comparison, alternatives with a bar, random chance and brackets
  // inside brackets.
  for (const std::u16string_view text : {
           u"fade out, scene map, fade in",
           u"(tag door) hide door, (!tag door) show door 1",
           u"tag count +1, tag count rand 3, tag gone -1, state a b, removestate a, removetag count",
           u"(tag count <3 | state seen) play walk, wait 0.5, playa walk",
           u"playsandbox",
           u"puzzle mainmenu, action yes a b, update, updatemusic, updatescene",
           u"sound chime, sounda chime loop, stop chime, musica theme",
           u"buttonbox 3 title, cluebox x, storybox y, letterbox z, killbox, lock, unlock, dialogue clear",
           u"(scene fuzz, rand 2) fade in door, fadea out this, hide this",
           u"(tag door, (state seen|tag count >4)) scene last_location",
           u"(!debug,!restricted,done,1) quit",
       }) {
    // Sixteen characters are enough to tell these texts apart: the two that start with "(tag door"
    // differ at the tenth. A new text needs a difference within its first sixteen for its name to
    // show which one it is.
    sink.Add("built-" + ToUtf8(text).substr(0, 16), Units(text));
  }
  CommandWords(sink);
  // At two bytes a unit this is 1024 characters, far more than the longest text above.
  sink.MaxLength(2048);
}

void ScriptSeeds(SeedSink& sink) {
  sink.AddDemoFiles(u"text", u"scripts", 65536);
  // A script has one command a line, unlike the comma-separated strings of the command rule. The
  // blank third line and the single CRLF ending among plain ones are there on purpose, as is the
  // comma in the last line.
  sink.Add("built-script.txt", Utf16TextFile(u"lock\r\n"
                                             u"fade out\n"
                                             u"\n"
                                             u"script other\n"
                                             u"tag door +1\n"
                                             u"play walk\n"
                                             u"wait 0.2\n"
                                             u"unlock\n"
                                             u"fade in, commas mean nothing here (tag door)\n"));
  CommandWords(sink);
  sink.Word(u"fuzz");
  // The name that the built script's own script line calls, so that mutated lines can refer to it
  // too.
  sink.Word(u"other");
  sink.Word(u"\n");
}

void SceneSeeds(SeedSink& sink) {
  sink.AddDemoFiles(u"scenes", u".qvf", 1 << 20);
  sink.Add("built-every-kind.qvf", StageSceneFile());
  // The first object leaves out its SPRT part, the lone tag ABCD between the objects is none of
  // those listed below, and the second object gives its part a field count of its own.
  sink.Add("built-damaged.qvf", CompileSceneText("scene damaged\n"
                                                 "object 2DOB\n  name scenes\\fuzz\\door.png\n  fields 3\n"
                                                 "  omit SPRT\nend\n"
                                                 "tag ABCD\n"
                                                 "object 2DAN\n  name scenes\\fuzz\\walk01.png\n  fields 2DSP 2\nend\n"));
  for (const std::string_view tag : {"SCEN", "PUZZ", "SHOW", "OUTD", "FAKE", "NVNT", "EVNT", "MUSC", "DONE", "2DOB",
                                     "2DAN", "SPOT", "ITEM", "PATH", "PART", "LOTX", "SPRT", "2DSP", "HOTS", "PA7H",
                                     "SYST", "LOTS"}) {
    sink.Tag(tag);
  }
  // The two png names are the ones the damaged scene uses, so that a mutation can swap one valid
  // name for another of the same form.
  for (const std::u16string_view word : {u"scenes\\fuzz\\door.png", u"scenes\\fuzz\\walk01.png",
                                         u"scenes\\fuzz\\glow.tga", u"scenes\\fuzz\\sky.jpg", u"VK_ESCAPE",
                                         u"VK_RETURN", u"mainmenu", u"intro", u"levelcomplete"}) {
    sink.Word(word);
  }
  sink.Token("\xFF\xFF");
  sink.Token(std::string("\x00\x00\x80\x7F", 4));  // an infinite float
  sink.MaxLength(16384);
  // A particle system's pre-run, read with the scene, is 450 steps of up to
  // 4096 new particles: a third of a second of one system under the
  // sanitizers, and a scene adds up those of all its systems.
  sink.Timeout(10);
}

void ImageSeeds(SeedSink& sink) {
  sink.AddDemoFiles(u"interface", u".tga", 20000);
  sink.AddDemoFiles(u"interface", u".jpg", 20000);
  sink.AddDemoFiles(u"scenes", u".png", 8000);
  std::vector<std::uint32_t> pixels;
  for (std::uint32_t i = 0; i < 64; ++i) {
    // The product stays below 0x01000000 even for the last pixel, where 63 times 0x030507 is
    // 0xBE3CB9, so it fills the three colour bytes without running into the top byte. The 64
    // pixels are the 8 by 8 images below.
    pixels.push_back(0xFF000000u | i * 0x030507u | ((i % 3) == 0 ? 0u : 0x40000000u));
  }
  // The first element is spelled out as a std::pair because bare braces alone give the compiler no
  // type for the list; the others then take that type. All five kinds are written from the same
  // pixels.
  for (const auto& [name, kind] : {std::pair{"rgba", PngKind::Rgba}, {"rgb", PngKind::Rgb},
                                   {"palette", PngKind::Palette}, {"grey", PngKind::Grey},
                                   {"rgb16", PngKind::Rgb16}}) {
    sink.Add(std::string("built-") + name + ".png", WritePng(8, 8, pixels, kind));
  }
  // Two depths, raw or run-length, and two origins make eight files, with names such as
  // built-24-rle-top.tga.
  for (const int bits : {24, 32}) {
    for (const bool rle : {false, true}) {
      for (const TgaOrigin origin : {TgaOrigin::BottomUp, TgaOrigin::TopDown}) {
        sink.Add("built-" + std::to_string(bits) + (rle ? "-rle" : "-raw") +
                     (origin == TgaOrigin::TopDown ? "-top" : "-bottom") + ".tga",
                 WriteTga(8, 8, pixels, bits, origin, rle));
      }
    }
  }
  std::vector<std::uint8_t> levels(256);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // The cast keeps the value modulo 256: i = 37 gives 259, which is stored as 3. Since 7 is odd,
    // each of the 256 levels occurs exactly once.
    levels[i] = static_cast<std::uint8_t>(i * 7);
  }
  sink.Add("built-grey.jpg", WriteFlatGreyJpeg(16, 16, levels));
  // The size in the header says 16384 by 4096, which is 67108864 pixels or 256 MiB at four bytes
  // each, while the compressed data still holds 64. This reaches the decoder's handling of a size
  // that the data does not bear out.
  sink.Add("built-claims-large.png", WithClaimedSize(WritePng(8, 8, pixels, PngKind::Rgba), 16384, 4096));
  sink.Add("built-claims-large.jpg", WithClaimedSize(WriteFlatGreyJpeg(16, 16, levels), 16384, 4096));
  sink.Token("\x89PNG\r\n\x1A\n");
  for (const std::string_view chunk : {"IHDR", "IDAT", "IEND", "PLTE", "tRNS", "gAMA", "sRGB", "iCCP"}) {
    sink.Token(chunk);
  }
  for (const std::string_view marker : {"\xFF\xD8\xFF", "\xFF\xC0", "\xFF\xC2", "\xFF\xC4", "\xFF\xDA", "\xFF\xDB",
                                        "\xFF\xDD", "\xFF\xD9", "\xFF\xE0"}) {
    sink.Token(marker);
  }
  sink.Token(std::string("\x00\x00\x0A\x00", 4));  // a run-length TGA's first bytes
  // The third byte is the image type: 2 for raw true colour, where the token above has 10 for the
  // run-length form.
  sink.Token(std::string("\x00\x00\x02\x00", 4));
  sink.MaxLength(20000);
}

void WaveSeeds(SeedSink& sink) {
  sink.AddDemoFiles(u"sounds", u".wav", 65536);
  // Eleven bytes on purpose. As 16-bit mono they are five samples and one byte over, as 16-bit
  // stereo two frames of four bytes and three bytes over.
  const std::vector<std::uint8_t> samples{0, 16, 32, 64, 128, 192, 255, 128, 7, 9, 11};
  sink.Add("built-8-mono.wav", PcmWaveFile(1, 11025, 8, samples));
  sink.Add("built-16-stereo.wav", PcmWaveFile(2, 44100, 16, samples));
  sink.Add("built-100hz.wav", PcmWaveFile(1, 100, 16, samples));
  WaveWriter odd;
  // The three-byte chunk has an odd length and stands before the format. An empty data chunk then
  // comes before the one with the samples, so a reader that takes the first data chunk finds no
  // sound.
  odd.AddChunk("LIST", {1, 2, 3});
  odd.AddPcmFormat(1, 22050, 16);
  odd.AddChunk("data", {});
  odd.AddData(samples);
  sink.Add("built-odd-chunks.wav", odd.Build(0xFFFFFFFFu));
  WaveWriter adpcm;
  // Format 2 where PCM has 1, with one channel at 22050 samples a second (0x5622, low byte first).
  // The chunk is 14 bytes long and so lacks the bits per sample that end a PCM format chunk.
  adpcm.AddChunk("fmt ", {2, 0, 1, 0, 0x22, 0x56, 0, 0, 0, 0, 0, 0, 4, 0});
  adpcm.AddChunk("data", samples, 1000);
  sink.Add("built-not-pcm.wav", adpcm.Build());
  for (const std::string_view id : {"RIFF", "WAVE", "fmt ", "data", "LIST", "fact"}) {
    sink.Token(id);
  }
  // Format 1 with one channel, then with two, then the rate 22050, each with the bytes it has in a
  // format chunk.
  sink.Token(std::string("\x01\x00\x01\x00", 4));
  sink.Token(std::string("\x01\x00\x02\x00", 4));
  sink.Token(std::string("\x22\x56\x00\x00", 4));
  sink.MaxLength(16384);
}

void SlotSeeds(SeedSink& sink) {
  // Files as the game saves them, from its own store.
  const TempDir home;
  // Declared after the directory and so destroyed before it: the variable is given up while the
  // directory it names still exists. With the data home set there, SaveSlot writes below the
  // temporary directory and not among the user's own saves.
  ScopedEnvironment environment;
  environment.Set("XDG_DATA_HOME", home.Path().string());
  CVariableStore store;
  // A global that has to be set before the first save. It is cleared further down because main
  // runs the rules of many targets in one process.
  gPlayerName = u"Mayor";
  store.SaveSlot(1);
  sink.Add("saved-empty.qvf", ReadFileBytes(home / "Quorvale Files/slot1.qvf"));
  store.SetTag(u"user_gender", 1);
  store.SetTag(u"gone", kAbsentTag);
  store.SetState(u"last_location", u"scenes\\fuzz.qvf");
  StateListWriter list;
  list.Int(3);
  list.Real(0.5f);
  list.Bool(true);
  store.SetState(u"l_5_1_lot_state", list.Finish());
  // The same slot and so the same file as before. The empty save was already read into its seed,
  // so overwriting it loses nothing.
  store.SaveSlot(1);
  sink.Add("saved-full.qvf", ReadFileBytes(home / "Quorvale Files/slot1.qvf"));
  gPlayerName.clear();
  // Records the game does not write: none of them named, out of order, twice.
  RecordWriter out;
  // The state block comes first and no NAME block is written. In each block a 16-bit count comes
  // before the entries and has to match them: one state here, two tags below.
  out.WriteUInt32(MakeTag("STAT"));
  out.WriteUInt16(1);
  out.WriteWChars(u"seen", kVariableNameUnits);
  out.WriteWChars(u"yes", kStateValueUnits);
  out.WriteUInt32(MakeTag("TAGS"));
  out.WriteUInt16(2);
  // Door with 1 and door with 2 differ only in case, so they are two tags or one depending on how
  // the reader compares names.
  out.WriteWChars(u"Door", kVariableNameUnits);
  out.WriteUInt16(1);
  out.WriteWChars(u"door", kVariableNameUnits);
  out.WriteUInt16(2);
  sink.Add("built-unnamed.qvf", out.Bytes());
  sink.Tag("NAME");
  sink.Tag("TAGS");
  sink.Tag("STAT");
  sink.Token(std::string("\x00\x00", 2));
  sink.Token("\xFF\xFF");
  sink.MaxLength(8192);
}

void SettingsSeeds(SeedSink& sink) {
  const TempDir home;
  ScopedEnvironment environment;
  environment.Set("XDG_CONFIG_HOME", home.Path().string());
  // The path read back below has this title as a folder name, so the two have to change together,
  // and the title has to be set before SaveSettings.
  gWindowTitle = u"Quillhaven";
  gSettings = {3, 10, 0, 5};
  SaveSettings();
  sink.Add("saved.ini", ReadFileBytes(home / "varnock/Quillhaven/settings.ini"));
  // Has a comment line, a key the settings do not know, and known keys in other letter cases, with
  // CRLF endings throughout.
  sink.Add("built-crlf-and-later-lines.ini", Text("# a later version\r\nColourBlind=1\r\nmusic=4\r\nSLOT=2\r\n"));
  // Besides negative and too large numbers, Music comes a second time with a fitting value, one
  // line has no key before its equals sign, and the last has neither an equals sign nor a line
  // end.
  sink.Add("built-out-of-range.ini", Text("Music=11\nSound=-1\nFullscreen=2\nSlot=99999999999\nMusic=3\n=5\nSlot"));
  for (const std::string_view token : {"Music=", "Sound=", "Fullscreen=", "Slot=", "\n", "\r\n", "=", "-",
                                       "2147483648", "0"}) {
    sink.Token(token);
  }
}

// The state-list target's input: a count byte, two bits an item, then the value.
void StateListSeeds(SeedSink& sink) {
  StateListWriter list;
  list.Int(-5);
  list.Real(2.75f);
  list.Bool(true);
  list.IntOrNone(-1);
  // The item kinds are read from the lowest two bits up: 00, 01, 10 and 11 stand for the integer,
  // the real, the flag and the integer or none written above, in that order. A new item above
  // needs the count and the bits changed with it.
  std::vector<std::uint8_t> record{4, 0b11100100};
  const std::vector<std::uint8_t> value = Units(list.Finish());
  record.insert(record.end(), value.begin(), value.end());
  sink.Add("built-every-item", record);
  // Six items of kind 01, a real, need two bytes of kinds: four in the first and two in the
  // second. The value below has only five fields, so the sixth real finds the list at its end.
  std::vector<std::uint8_t> shortList{6, 0b01010101, 0b0101};
  const std::vector<std::uint8_t> reals = Units(u"1.5:-0.000001:1e38:nan:3");
  shortList.insert(shortList.end(), reals.begin(), reals.end());
  sink.Add("built-short-reals", shortList);
  for (const std::u16string_view word : {u":", u"-1", u".", u"2:", u"1:", u"e", u"nan", u"inf"}) {
    sink.Word(word);
  }
}

void DialogueSeeds(SeedSink& sink) {
  sink.AddDemoFiles(u"text", u"dialogue", 65536);
  // One row is without its text and one without its conversation, and INTRO comes back in capitals
  // after that gap. The last text of 1500 characters takes 3000 bytes, well within the limit
  // below.
  sink.Add("built-dialogue.txt", Utf16TextFile(u"intro\tmayor\t\"Welcome, \"\"Mayor\"\"!\"\r\n"
                                                 u"intro\tclerk\n"
                                                 u"\t\tno conversation\n"
                                                 u"INTRO\tmayor\tanother run of the same id\n"
                                                 u"tutorial\tclerk\t" +
                                                 std::u16string(1500, u'x') + u"\n"));
  for (const std::u16string_view word : {u"\t", u"\r\n", u"\n", u"\"", u"\"\"", u"intro", u"mayor"}) {
    sink.Word(word);
  }
  sink.MaxLength(8192);
}

// The town's token names (structures, groups, upgrades, districts...) for the tables' dictionaries.
void TokenWords(SeedSink& sink) {
  // The names come from the town's own vocabulary, so a token added there reaches the dictionaries
  // of the game data and the level files without a change here. The values are not needed.
  for (const auto& [name, value] : TownVocabulary().All()) {
    sink.Word(name);
  }
  for (const std::u16string_view word : {u"\t", u"\r\n", u"\n", u"#", u"\"", u"0.5", u"-1", u"1e9"}) {
    sink.Word(word);
  }
}

void GameDataSeeds(SeedSink& sink) {
  // This is the game's own list of tables, so a table added to it is looked for in the demo data
  // as well.
  for (const GameDataTable& table : kGameDataTables) {
    const std::vector<std::uint8_t> bytes = sink.DemoFile(table.path);
    // A table for which the demo data yields no bytes adds no empty seed; the built table below
    // still gives the rule one.
    if (!bytes.empty()) {
      sink.Add("demo-" + ToUtf8(table.path), bytes);
    }
  }
  // 1e40 is beyond a float, whose largest value is about 3.4e38. The next row has empty columns, a
  // negative number and nan, and the last a doubled quote inside a quoted name.
  sink.Add("built-table.csv", Utf16TextFile(u"# name\tvalue\n"
                                            u"lot_build_time\t1e40\n"
                                            u"OLD_HOME_1\t\t\tSUBURBEAST_DISTRICT\t-3\tnan\n"
                                            u"\"quoted\"\"name\"\t7\n"));
  TokenWords(sink);
  // Read as every one of the ten tables, an input costs ten times its length.
  sink.MaxLength(2048);
}

void LevelFileSeeds(SeedSink& sink) {
  sink.AddDemoFiles(u"text", u"level_", 65536);
  sink.AddDemoFiles(u"text", u"sandbox_", 65536);
  // The level number does not fit 32 bits, the district is given twice with an unknown name first,
  // and the section headers differ in letter case. The parameter x is none of the keywords listed
  // below.
  sink.Add("built-level.csv", Utf16TextFile(u"# a level\nlevel\t99999999999\ndistrict\tNO_SUCH_DISTRICT\n"
                                            u"district\tTOWN_CENTER_DISTRICT\n@LEVEL_PARAMETERS\nx\t1\n"
                                            u"@level_script\n@level_goals\n"));
  // Every parameter keyword and goal type, with tokens of the wrong table, counts below 1 and short lines.
  sink.Add("built-goals.csv",
           Utf16TextFile(u"district\tANY\n@level_parameters\ngive_greentech\tGROUP_SHOP\nLock_Lot\t2\n"
                         u"lock_lot\t3,,-5,99999999999\nset_day_bonus\t-4\ngive_smart_grid\tANY\n"
                         u"unlock_natural_structure\tNATURE_PATH\nunlock_district_upgrade\tEVENT_CLICK\nstart_money\n"
                         u"@level_script\nwait\t1\n@level_goals\n"
                         u"build_structure\tOLD_HOME_1\t0\tGOAL_TEXT_1\tUSE_VAR_2_1\n"
                         u"build_structure_from_group\tGROUP_SHOP\t-3\tGOAL_TEXT_2\n"
                         u"build_diff_structure_from_group\tGROUP_SHOP\n"
                         u"buy_materials\t2\tGOAL_TEXT_1\tANY\ndemolish_structure\tGROUP_OLD_FARM\t1\tNO_TEXT\n"
                         u"examine_structure\nupgrade_structure\tANY\tANY\t2\tGOAL_TEXT_3\tUSE_VAR_1_2\n"
                         u"upgrade_any_structure_in_group\tANY\t2\tANY\t0\tGOAL_TEXT_3\n"
                         u"apply_any_upgrade\tGROUP_OLD_HOME\t1\tGOAL_TEXT_1\nAPPLY_ANY_UPGRADE\tANY\t1\tx\n"
                         u"purchase_district_upgrade\tANY\tGOAL_TEXT_1\n"
                         u"purchase_district_upgrade\tDISTRICT_UPGRADE_SPEED_BUMPS\tGOAL_TEXT_1\n"
                         u"research_greentech\tGREENTECH_SHOP\tGOAL_TEXT_1\nresearch_greentech\tSHOP_1\n"
                         u"reach_daily_income\t0\tGOAL_TEXT_4\nreach_daily_energy_credits\t-1\tGOAL_TEXT_4\n"
                         u"raise_happiness_level\t250\tGOAL_TEXT_5\nraise_environment_level\t-9\tGOAL_TEXT_6\n"));
  TokenWords(sink);
  // The section names, parameters and goal types are listed by hand, so a new one has to be added
  // here. The last three words are format marks, as a goal's text may carry them.
  for (const std::u16string_view word :
       {u"level", u"district", u"@level_parameters", u"@level_script", u"@level_goals", u"give_greentech",
        u"unlock_district_upgrade", u"unlock_natural_structure", u"give_smart_grid", u"set_day_bonus", u"lock_lot",
        u"build_structure", u"build_structure_from_group", u"build_diff_structure_from_group", u"buy_materials",
        u"demolish_structure", u"examine_structure", u"upgrade_structure", u"upgrade_any_structure_in_group",
        u"apply_any_upgrade", u"purchase_district_upgrade", u"research_greentech", u"reach_daily_income",
        u"reach_daily_energy_credits", u"raise_happiness_level", u"raise_environment_level", u"GOAL_TEXT_1", u"%d",
        u"%s", u"%%"}) {
    sink.Word(word);
  }
  // The level script's keywords.
  sink.Add("built-script.csv",
           Utf16TextFile(u"@level_parameters\n@level_script\nwait_for_event\tEVENT_LEVEL_START\nstop_clock\n"
                         u"disable_player_input\ndisable_lot_selection\tallow_lot\t1,-1\n"
                         u"spawn_arrow_pointer\t1\t0\t100\t200\nspawn_arrow_pointer\t1\t9\t0\t0\n"
                         u"activate_tab\tALL_TABS\tBUTTON_GROUP_BUILD_STRUCTURES\n"
                         u"enable_button\tSTRUCTURE_TAB\tBUTTON_STRUCTURE_BUILD,BUTTON_BACK\n"
                         u"disable_button\tDISTRICT_TAB\tBUTTON_DISTRICT_REP\nenable_all_tab_buttons\tALL_TABS\n"
                         u"disable_all_tab_buttons\tGREEN_GUIDE_TAB\tx\nselect_lot\t1\nselect_lot\t-7\n"
                         u"spawn_event\tdialogue nobody\npause\t0.5\nwait_for_event\tEVENT_PAUSE_FINISHED\n"
                         u"wait_for_event\tEVENT_BUTTON_PRESS\tBUTTON_STRUCTURE_BUILD\n"
                         u"wait_for_event\tEVENT_LOT_SELECTED\t-1\nwait_for_event\tEVENT_GOAL_REACHED\n"
                         u"remove_arrow_pointer\t1\nenable_player_input\nenable_clock\nreset_tabs\n"
                         u"spawn_level_end_event\tfade out\nno_such_command\t1\n@level_goals\n"));
  // These come from the script grammar's own table, so a new script command enters the dictionary
  // by itself.
  for (const ScriptKeyword& keyword : ScriptKeywords()) {
    sink.Word(keyword.keyword);
  }
  // Stands as an argument of disable_lot_selection in the script above and not at the start of a
  // line.
  sink.Word(u"allow_lot");
  sink.MaxLength(8192);
}

// As a lot keeps it: a fresh lot's, and those of the demo district's lots.
void LotStateSeeds(SeedSink& sink) {
  // A lot made by itself, before the stage begins and with no scene around it.
  sink.Add("saved-fresh-lot", Units(CLot().StateString()));
  FuzzStage& stage = FuzzStage::Get();
  stage.Begin();
  CScene scene;
  scene.Load(kStageScenePath);
  std::vector<CSceneObject*> lots;
  scene.CollectObjectsByTag(MakeTag("LOTX"), lots);
  for (CSceneObject* object : lots) {
    // The tag alone does not prove the class, so an object that is not a CLot is passed over.
    if (const auto* lot = dynamic_cast<const CLot*>(object)) {
      sink.Add("saved-stage-lot", Units(lot->StateString()));
    }
  }
  stage.End();
  // Under construction, with the work's time and both scaffolds' frames, and
  // with a real beyond what six decimals hold.
  StateListWriter out;
  // A state list has no names, only positions, so the writes from here to Finish have to keep the
  // order in which a lot reads its items. An item added to the lot's state needs its place here
  // too, or what follows is read as something else.
  for (const std::int32_t value : {1, 0, -1, -1, -1, -1, 0, -1}) {
    out.IntOrNone(value);
  }
  out.Int(4);
  out.Int(3);
  // The loop runs over the class's own count, so the list keeps its right length when a flag is
  // added. Only the two named flags are true.
  for (std::size_t flag = 0; flag < CLot::kStateFlagCount; ++flag) {
    out.Bool(flag == CLot::UnderConstruction || flag == CLot::Occupied);
  }
  for (std::size_t upgrade = 0; upgrade < CLot::kUpgradeCount; ++upgrade) {
    // True for upgrades 0, 3, 6 and so on, so that set and clear values alternate and a shift by
    // one place shows.
    out.Bool(upgrade % 3 == 0);
  }
  out.Real(12.5f);
  // Close to the largest float and, written out without an exponent, 39 digits long.
  out.Real(3.0e38f);
  for (const std::int32_t value : {3, 1, 0, 2}) {
    out.IntOrNone(value);
  }
  sink.Add("built-under-construction", Units(out.Finish()));
  for (const std::u16string_view word : {u":", u"-1", u"1:", u"2:", u"3:", u"4:", u".", u"e38"}) {
    sink.Word(word);
  }
  // 512 characters at two bytes each.
  sink.MaxLength(1024);
}

// Level saves as the town writes them: a level with little in it, one with
// something in every part of the save, and damaged values it must refuse or drop.
void LevelSaveSeeds(SeedSink& sink) {
  FuzzStage& stage = FuzzStage::Get();
  // Runs one level from Begin to End and returns its save as bytes. The flag decides whether the
  // town is filled first or saved as it was made.
  const auto saved = [&stage](bool filled) {
    stage.Begin();
    {
      // No save is called here. The town writes its level to the store when the inner block
      // destroys it, which is why the store is read after that block and not inside it.
      CQuillhaven town;
      if (filled) {
        town.fvars[fMoney] = 1234.5f;
        town.moneyChanges = {150.0f, -75.0f};
        town.activeLots = {{2, 2}};
        LevelGoal goal;
        // The goal has its type, text, ids and tally set before it is copied into the list; a
        // field set after the push would not reach the town.
        goal.type = LevelGoal::kBuildDiffStructureFromGroup;
        goal.display_text = u"Build %d homes";
        goal.ids = {{12, 2}};
        goal.tally = {{5, 1}};
        town.goals.push_back(goal);
        town.goalUndo[2] = {0};
        auto command = std::make_unique<ScriptCommand>();
        command->opcode = ScriptCommand::kSpawnEvent;
        command->lots = {4, 7};
        command->text = std::u16string(300, u'x');
        // The command is moved into the list and the local pointer is null afterwards, so its
        // opcode, lots and text have to be set above.
        town.script.push_back(std::move(command));
        town.allowedLots = {1, 3};
        town.SpawnArrowPointer(3, 2, 400.0f, 250.0f);
        town.environmentPopups.push_back({kEnvironmentPopup, 1.0f, 2.0f, 0.0f, -30.0f, 1.5f, {}});
        // The same layout as the environment popup above, but with a text in the last field, which
        // is empty there.
        town.numberPopups.push_back({kMoneyNumberPopup, 1.0f, 2.0f, 0.0f, -30.0f, 1.5f, u"+$5"});
        town.lockedLotIds = {3};
        // The flag goes with the text below: the save has a variable for each, as the last two
        // words of the dictionary show.
        town.hasLevelEndEvent = true;
        town.levelEndEvent = u"wait 1, tag ended 1";
      }
    }
    // Copied into bytes while the stage is still up, so the returned seed no longer depends on the
    // store.
    std::vector<std::uint8_t> bytes = Units(StoreLines(*gVariableStore));
    stage.End();
    return bytes;
  };
  sink.Add("saved-level", saved(false));
  sink.Add("saved-full-level", saved(true));
  // A line with # sets a number and one with = a text. Counts promise more than follows: 32767
  // goals where only goal 0 has a line, with type 99, and two popups with the state of one. Other
  // lines put letters, nan, inf or too few fields where numbers belong.
  sink.Add("built-damaged", Units(u"0_g_var_i_1#5\ng_bvars_0=2:x:\ng_fvars_0_1=nan:inf:1e999:-1\ng_mo_num_0#32767\n"
                                  u"g_mo_q_0_0=inf\n0_g_save_num_goals#32767\n0_goal_0_type#99\n"
                                  u"0_g_num_0_popups#2\ng_popup_state_0_0_0=101:1:2:3:4:5:-1\n"
                                  u"0_g_level_script_size#2\n0_0_g_ls_state=101:-1\n0_1_g_ls_state=5:1:1:1:1:1:1:1:x:y:z:"
                                  u"32767:5:-1\n0_g_ls_num_arrow_pointers#1\n0_0_g_ls_arrow=3:101:1.0:2.0\n"
                                  u"0_g_in_level_end_event#1\n"));
  // The same variable as in the first line of the damaged save, alone and with 40 in place of 5,
  // so that no other line can influence the result.
  sink.Add("built-district-40", Units(u"0_g_var_i_1#40\n"));
  // Most names are cut where an index stands, so that the fuzzer can put them together around any
  // number: 0_goal_, then 0, then _type gives the key used in the damaged save.
  for (const std::u16string_view word :
       {u"#", u"=", u"\n", u":", u"-1", u"32767", u"_more1", u"0_g_var_i_1", u"g_bvars_0", u"g_fvars_0_", u"g_mo_num_0",
        u"g_mo_q_0_", u"0_g_num_lot_active", u"0_g_level_script_size", u"_g_ls_state", u"_g_ls_EventString",
        u"0_g_ls_lot_ids_select_exempt", u"0_g_ls_num_arrow_pointers", u"_g_ls_arrow", u"0_g_ls_cur_lot_id",
        u"0_g_save_num_goals", u"0_goal_", u"_type", u"_num_id_keys", u"_id_key_", u"_ids_", u"0_goal_num_undos",
        u"0_g_num_", u"_popups", u"g_popup_state_0_", u"g_q_popup_state_0_", u"g_num_locked_lots_0",
        u"0_g_in_level_end_event", u"0_g_level_end_event_str"}) {
    sink.Word(word);
  }
  sink.MaxLength(16384);
}

// The achievements' texts: the demo's, and lines that are short, long, empty or without their fields.
void AchievementSeeds(SeedSink& sink) {
  sink.AddDemoFiles(u"text", u"achievements", 65536);
  // Row 1 has an empty title with its rule one column too far right, row 2 a title of 60 and a
  // rule of 600 characters, and row 3 a number and nothing else.
  sink.Add("built-achievements.txt", Utf16TextFile(u"number\ttitle\trule\r\n"
                                                   u"0\tSmiling Street\tA rule.\r\n"
                                                   u"1\t\t\tonly a rule\n"
                                                   u"2\t" + std::u16string(60, u'T') + u"\t" +
                                                   std::u16string(600, u'r') + u"\n"
                                                   u"3\n"
                                                   u"4\tafter the end\tnever read\n"));
  // The last two words are a row's number together with its tab, so that a mutation can start a
  // row with a low or a high number.
  for (const std::u16string_view word : {u"\t", u"\r\n", u"\n", u"0\t", u"44\t"}) {
    sink.Word(word);
  }
  sink.MaxLength(8192);
}

// The names are the target names given on the command line. A rule takes effect only through its
// row here; the order of the rows does not matter as long as each name occurs once.
constexpr std::pair<std::string_view, SeedRule> kSeedRules[] = {
    {"archive", ArchiveSeeds},   {"text_files", TextFileSeeds}, {"wide_text", WideTextSeeds},
    {"commands", CommandSeeds},  {"scripts", ScriptSeeds},      {"scene", SceneSeeds},
    {"image", ImageSeeds},       {"wave", WaveSeeds},           {"slot", SlotSeeds},
    {"settings", SettingsSeeds}, {"state_list", StateListSeeds}, {"dialogue", DialogueSeeds},
    {"game_data", GameDataSeeds}, {"level_file", LevelFileSeeds}, {"lot_state", LotStateSeeds},
    {"level_save", LevelSaveSeeds},
    // The desk's saved state.
    {"desk_state", DeskStateSeeds},
    // The achievement box's text file.
    {"achievements", AchievementSeeds},
};

}  // namespace

// Compares the whole name, letter case included, and returns the first match. Null means that the
// target has no rule, which main reports as an error before it makes a sink for it.
SeedRule FindSeedRule(std::string_view target) {
  for (const auto& [name, rule] : kSeedRules) {
    if (name == target) {
      return rule;
    }
  }
  return nullptr;
}
