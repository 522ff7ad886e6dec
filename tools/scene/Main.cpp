// qhscene: turns a scene description into a scene file.
//
//   qhscene INPUT.qvf.scene OUTPUT.qvf
//   qhscene --fields TYPE        lists the fields of an object type ("2DOB")
//
// tools/scene/README.md describes the text.

#include <cstdio>
#include <string>

#include "desk/RegisterDeskClasses.h"
#include "tools/lib/SceneText.h"
#include "tools/lib/SourceText.h"
#include "town/RegisterTownClasses.h"

namespace {

int ListFields(const char* type) {
  const auto fields = DescribeObjectFields(type);
  if (fields.empty()) {
    std::fprintf(stderr, "qhscene: \"%s\" names no object type\n", type);
    return 1;
  }
  for (const SceneFieldInfo& field : fields) {
    std::printf("%-5s %-18s %s\n", field.record.c_str(), field.name.c_str(), field.value.c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The objects are written as the game reads them, by the game's own classes.
  RegisterTownClasses();
  RegisterDeskClasses();
  if (argc == 3 && std::string(argv[1]) == "--fields") {
    return ListFields(argv[2]);
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: qhscene INPUT OUTPUT.qvf\n       qhscene --fields TYPE\n");
    return 2;
  }
  return WriteFileFromSource("qhscene", argv[1], argv[2], CompileSceneText);
}
