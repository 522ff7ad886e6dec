/*
 * Exercises the binary record of scene objects: text descriptions are compiled to bytes and read
 * back through the object classes. The usual path runs from CompileSceneText into an ArchiveFile,
 * from which ReadBack takes the tag, makes the object and lets it read the rest. Where the reader
 * stops matters as much as the values it found, so two tests go on to read the closing tag, which
 * goes wrong as soon as a byte too many or too few was taken. Others look at compiled bytes
 * directly, patch them by hand, or write an object again and compare the bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/ArchiveFile.h"
#include "engine/scene/2DObject.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/HotSpot.h"
#include "engine/scene/SceneItem.h"
#include "engine/scene/Tags.h"
#include "tools/lib/SceneText.h"

namespace {

// Every field of the base record away from its default, then 'SPRT' and (for a
// hot spot) 'HOTS'; the base record cut to the given count.
std::string RecordText(std::string_view type, int fields) {
  // The raw string begins with a line break, which is what ends the "object" line.
  std::string text = "object " + std::string(type) + R"(
  name scenes\a.png
  description a sign
  alphaFlag 1
  keptSetting1 7
  x 10
  y 20
  z 30
  diffuseG 0.5
  power 2
  hitLeft 1
  hitTop 2
  hitRight 30
  hitBottom 40
  event fade out
  events tag seen => scene map
  scaleX 2
  keptSetting4 9
  visibility tag seen
  scaleY 3
  scaleZ 4
  keptSetting3 5
  locked 0
  sound sound\hum.wav
  soundLoops 1
  sortDepth 6
  cursor 3
  cursors => 2
  polygon 0,0 10,0 0,10
  priority 1
  scrollDirection 1
)";
  if (type == "SPOT") {
    text += "  keyName VK_ESCAPE\n";
  }
  // Zero is a real count and still writes "fields 0"; a negative number writes no line and leaves
  // the record at the full length of its class.
  if (fields >= 0) {
    text += "  fields " + std::to_string(fields) + "\n";
  }
  return text + "end\n";
}

// The object the scene would make for the first tag, after its ReadRecord.
std::unique_ptr<CSceneObject> ReadBack(ArchiveFile& file) {
  // Taking the tag first leaves the reader at the field count, where ReadRecord has to begin.
  std::uint32_t tag = 0;
  EXPECT_TRUE(file.ReadValue(tag));
  auto object = CreateSceneObject(tag);
  EXPECT_TRUE(object);
  object->ReadRecord(file);
  return object;
}

// A field count and what should have been read by then. One row serves both types; the test itself
// allows for defaults that differ between them.
struct CountCase {
  int fields;
  bool nameRead;
  bool eventsRead;
  // A record that ends at scale x passes that value on to the other two axes: 29 fields give 2, 2,
  // 2, while 34 fields give 2, 3, 4.
  float scaleX, scaleY, scaleZ;
  // An image is locked when its record stops short of field 35. The 0 in the text clears the lock
  // once that field is read, and a count of 0 never sets it.
  bool imageLocked;
  bool tailRead;  // sound, cursors, polygon, priority
};

// Field 29 is scale x and field 35 locked in a class with position, material
// and events; 44 is the whole record.
const CountCase kCountCases[] = {
    {0, false, false, 1, 1, 1, false, false},
    {28, true, true, 1, 1, 1, true, false},
    {29, true, true, 2, 2, 2, true, false},
    {34, true, true, 2, 3, 4, true, false},
    {44, true, true, 2, 3, 4, false, true},
};

// Each expectation chooses between the value in the text and the default of the type. With 0
// fields, for example, x stays 0 for an image but 400 for a hot spot.
TEST(SceneObjectRecord, FieldCountDecidesWhatIsRead) {
  for (const std::string_view type : {"2DOB", "SPOT"}) {
    for (const CountCase& c : kCountCases) {
      SCOPED_TRACE(std::string(type) + " with " + std::to_string(c.fields) + " fields");
      const std::string text = RecordText(type, c.fields);
      ArchiveFile file(CompileSceneText(text));
      const auto object = ReadBack(file);
      const bool spot = type == "SPOT";

      EXPECT_EQ(object->name, c.nameRead ? u"scenes\\a.png" : u"");
      EXPECT_EQ(object->defaultDescription, c.nameRead ? u"a sign" : u"");
      EXPECT_EQ(object->position.x, c.nameRead ? 10.0f : (spot ? 400.0f : 0.0f));
      EXPECT_EQ(object->position.z, c.nameRead ? 30.0f : (spot ? 5000.0f : 0.0f));
      EXPECT_EQ(object->material.diffuse.g, c.nameRead ? 0.5f : 1.0f);
      EXPECT_EQ(object->material.power, c.nameRead ? 2.0f : 0.0f);
      EXPECT_EQ(object->hitRect.right, c.nameRead ? 30 : 0);
      EXPECT_EQ(object->defaultEvent, c.eventsRead ? u"fade out" : u"");
      EXPECT_EQ(object->Events().size(), c.eventsRead ? 1u : 0u);
      EXPECT_EQ(object->scale.x, c.scaleX);
      EXPECT_EQ(object->scale.y, c.scaleY);
      EXPECT_EQ(object->scale.z, c.scaleZ);
      // Images start locked before their fields are read; hot spots do not.
      EXPECT_EQ(object->locked, !spot && c.imageLocked);
      // Counting on from scale x as field 29, this is field 34, the last one read by the row with
      // 34 fields.
      EXPECT_EQ(object->keptSetting3, c.fields >= 34 ? 5u : 1u);
      EXPECT_EQ(object->sound, c.tailRead ? u"sound\\hum.wav" : u"");
      EXPECT_EQ(object->defaultCursor, c.tailRead ? 3 : (spot ? 1 : 0));
      EXPECT_EQ(object->Cursors().size(), c.tailRead ? 1u : 0u);
      EXPECT_EQ(object->Points().size(), c.tailRead ? 3u : 0u);
      EXPECT_EQ(object->HasRegion(), c.tailRead);
      EXPECT_EQ(object->priority, c.tailRead);
      // The sub-records behind the base record are read whatever its count.
      EXPECT_EQ(static_cast<C2DObject&>(*object).scrollDirection, 1);
      if (spot) {
        // The cast is unchecked and holds because the tag SPOT made this object.
        EXPECT_EQ(static_cast<CHotSpot&>(*object).keyName, u"VK_ESCAPE");
      }
      std::uint32_t next = 0;
      EXPECT_TRUE(file.ReadValue(next));
      EXPECT_EQ(next, kSceneDoneTag);
    }
  }
}

TEST(SceneObjectRecord, FullCountsFollowTheClassFlags) {
  // Objects with next to nothing set still get the full count of their class, which is smaller for
  // PART and LOTX. Looking at the raw bytes keeps the reader out of this check.
  const struct {
    const char* type;
    size_t fields;
  } kCases[] = {{"2DOB", 44}, {"2DAN", 44}, {"SPOT", 44}, {"ITEM", 44}, {"PATH", 44}, {"PART", 34}, {"LOTX", 28}};
  for (const auto& c : kCases) {
    // A path needs its two points to be written.
    const std::string points = c.type == std::string_view("PATH") ? "  points 0,0 10,0\n" : "";
    const std::string text = std::string("object ") + c.type + "\n" + points + "end\n";
    const auto bytes = CompileSceneText(text);
    std::uint16_t count = 0;
    // The 16-bit count stands behind the four-byte tag.
    std::memcpy(&count, bytes.data() + 4, sizeof count);
    EXPECT_EQ(count, c.fields) << c.type;
  }
}

// Bends a compiled record into two awkward shapes, a name that fills its whole field and a polygon
// longer than an object keeps. In both cases the surplus must be dropped but still be read past.
TEST(SceneObjectRecord, UnterminatedTextsAndLongPolygonsStayInStep) {
  auto bytes = CompileSceneText("object LOTX\n  name x\n  omit LOTS\nend\n");
  // The name without a terminator, then a polygon of 150 points.
  for (size_t unit = 0; unit < kObjectNameUnits; ++unit) {
    // The name starts at byte 6, behind tag and count, with two bytes to a unit. Writing the low
    // bytes is enough, as the high ones are zero already.
    bytes[6 + unit * 2] = 'a';
  }
  // Counted from the end: four bytes of closing tag, four of priority and two of point count. This
  // works because LOTS is omitted, so nothing stands between priority and the closing tag.
  const size_t polygonAt = bytes.size() - 4 - 4 - 2;  // before priority and DONE
  const std::int16_t points = 150;
  std::memcpy(bytes.data() + polygonAt, &points, sizeof points);
  std::vector<std::uint8_t> coordinates;
  // 150 points take 300 numbers of 32 bits, 0 to 299, so point n is (2n, 2n + 1) and point 99 is
  // (198, 199).
  for (std::int32_t i = 0; i < 2 * points; ++i) {
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&i);
    coordinates.insert(coordinates.end(), raw, raw + sizeof i);
  }
  bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(polygonAt + 2), coordinates.begin(), coordinates.end());
  ArchiveFile file(bytes);
  const auto object = ReadBack(file);
  // The last unit of the field is given up for the terminator, hence one letter fewer than were
  // written.
  EXPECT_EQ(object->name, std::u16string(kObjectNameUnits - 1, u'a'));
  ASSERT_EQ(object->Points().size(), kMaxRegionPoints);
  EXPECT_EQ(object->Points()[99], (RegionPoint{198, 199}));
  std::uint32_t next = 0;
  EXPECT_TRUE(file.ReadValue(next));
  EXPECT_EQ(next, kSceneDoneTag);
  EXPECT_FALSE(file.HadShortRead());
}

// Comparing bytes instead of fields also catches a field that is read but not written, or written
// in the wrong place.
TEST(SceneObjectRecord, WrittenRecordReadsBackTheSame) {
  for (const std::string_view type : {"2DOB", "2DAN", "SPOT", "ITEM", "PART", "LOTX", "PATH"}) {
    SCOPED_TRACE(type);
    std::string text = "object " + std::string(type) + "\n  name x\n  z 12\n  sound s.wav\n  priority 1\n";
    if (type == "2DAN") {
      text += "  playFlags 70\n  framesPerSecond 2.5\n  playInterval 0.5\n  loops 3\n  framesPerStep 4\n"
              "  startFrame 2\n  soundDirection 1\n";
    } else if (type == "SPOT") {
      text += "  hoverObject glow\n  hoverSound a.wav\n  clickSound b.wav\n  hoverSoundLoops 1\n  keyName VK_RETURN\n";
    } else if (type == "ITEM") {
      text += "  itemSetting1 1\n  itemSetting2 2\n  itemSetting3 3\n  itemSetting4 4\n";
    } else if (type == "PART") {
      text += "  yaw 0.5\n  density 9\n  lifespan 3.5\n";
    } else if (type == "LOTX") {
      text += "  stateBlock 1 0 1\n  lotId 4\n";
    }
    // Reading a path pushes its ends 40 pixels outward, where it writes them again.
    std::string readBack = text;
    if (type == "PATH") {
      text += "  bottomDepth 7\n  polygon 100,0 200,0\n";
      // The ends move away from each other along the line, from 100 to 60 and from 200 to 240.
      readBack += "  bottomDepth 7\n  polygon 60,0 240,0\n";
    }
    const auto bytes = CompileSceneText(text + "end\n");
    ArchiveFile file(bytes);
    const auto object = ReadBack(file);
    RecordWriter again;
    object->WriteRecord(again);
    // WriteRecord stops after the object, whereas the compiled text also carries the closing tag,
    // so it is added before comparing.
    again.WriteUInt32(kSceneDoneTag);
    EXPECT_EQ(again.Bytes(), CompileSceneText(readBack + "end\n"));
  }
}

// The ITEM sub-record is cut to three settings, so the fourth stays 0 although the text says 4.
// CopyFrom passes over the fourth as well, so a copy keeps its own value there.
TEST(SceneObjectRecord, AnItemCopiesThreeOfItsFourSettings) {
  ArchiveFile file(CompileSceneText("object ITEM\n  itemSetting1 1\n  itemSetting2 2\n  itemSetting3 3\n"
                                    "  itemSetting4 4\n  fields ITEM 3\nend\n"));
  const auto read = ReadBack(file);
  const auto& item = static_cast<const CSceneItem&>(*read);
  EXPECT_EQ(item.itemSetting3, 3);
  EXPECT_EQ(item.itemSetting4, 0);  // not in the record
  CSceneItem source;
  source.itemSetting1 = 5;
  source.itemSetting3 = 7;
  source.itemSetting4 = 9;
  CSceneItem copy;
  copy.CopyFrom(source);
  EXPECT_EQ(copy.itemSetting1, 5);
  EXPECT_EQ(copy.itemSetting3, 7);
  EXPECT_EQ(copy.itemSetting4, 0);
}

}  // namespace
