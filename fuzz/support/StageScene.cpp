/*
 * Builds the stage scene in memory: the text is compiled to a scene file, which is packed with
 * small generated pictures under the paths that the text's objects name. The text and the entry
 * list must agree, since a picture path changed in one alone leaves its object without an entry.
 * Nothing is kept between calls, so each one compiles and encodes again.
 */
#include "fuzz/support/StageScene.h"

#include "tests/support/ImageWriter.h"
#include "tools/lib/SceneText.h"

namespace {

// Names here are what the commands and conditions of the seeds refer to.
constexpr char kSceneText[] = R"(scene scenes\fuzz.qvf
puzzle mainmenu
events
  entry tag door => fade in, play walk
  entry !tag door, state seen | scene fuzz => tag door 1
end
music
  entry => sounds\chime.wav
end
object 2DOB
  name scenes\fuzz\door.png
  x 100
  y 80
  z 10
  visibility !tag hidden
  event state seen yes
  descriptions tag door >0 => door
  cursors => 11
  polygon 0,0 8,0 8,8 0,8
  sound sounds\chime.wav
  soundLoops 1
  scrollDirection 1
  scrollSpeed 200
end
object 2DAN
  name scenes\fuzz\walk01.png
  x 300
  y 200
  z 20
  playFlags 98
  framesPerSecond 12
  loops 2
end
object SPOT
  name exit
  hitLeft 10
  hitTop 10
  hitRight 60
  hitBottom 60
  event fade out, scene mainmenu
  hoverObject door
  keyName VK_ESCAPE
end
object ITEM
  name scenes\fuzz\glow.tga
  x 500
  y 400
  itemSetting1 3
end
object PATH
  name scenes\fuzz\sky.jpg
  pathType road
  points 0,700 300,550 600,700 1024,488
  topDepth 100
  bottomDepth 700
end
object PART
  name sparkle
  density 4
  lifespan 2
  preLoad 0
end
object LOTX
  name lot1
  flags Occupied Residential
  structure OLD_HOME_1
  lotId 7
end
)";

}  // namespace

std::vector<std::uint8_t> StageSceneFile() { return CompileSceneText(kSceneText); }

ArchiveEntries StageSceneEntries() {
  // One buffer of 16 equal values serves each 4 by 4 picture, so its length must follow if that
  // size changes.
  const std::vector<std::uint32_t> pixels(16, 0x80FF8040u);
  // The encodings differ on purpose of coverage: RGBA, palette and 16-bit PNG, a bottom-up TGA and
  // a JPEG.
  return {
      {kStageScenePath, StageSceneFile()},
      {u"scenes\\fuzz\\door.png", WritePng(4, 4, pixels, PngKind::Rgba)},
      {u"scenes\\fuzz\\walk01.png", WritePng(4, 4, pixels, PngKind::Palette)},
      {u"scenes\\fuzz\\walk02.png", WritePng(4, 4, pixels, PngKind::Rgb16)},
      {u"scenes\\fuzz\\glow.tga", WriteTga(4, 4, pixels, 32, TgaOrigin::BottomUp, true)},
      {u"scenes\\fuzz\\sky.jpg", WriteFlatGreyJpeg(8, 8, std::vector<std::uint8_t>(64, 90))},
  };
}
