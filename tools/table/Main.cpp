// qhtable: turns a table's readable text into the game's table or level file.
//
//   qhtable INPUT.csv.table OUTPUT.csv
//
// tools/table/README.md describes the text.

#include <cstdio>

#include "tools/lib/SourceText.h"
#include "tools/lib/TableText.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qhtable INPUT.table OUTPUT\n");
    return 2;
  }
  return WriteFileFromSource("qhtable", argv[1], argv[2], CompileTableText);
}
