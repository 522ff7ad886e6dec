#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/lib/SourceText.h"

// A family of pictures from one SVG template and a table: the demo's number
// glyphs, and any other set of pictures that differ only in a few values.
//
// The table is written as qhtable's text (tools/table/README.md), one row a
// line. Its first row names the columns, the first of which is "file"; every
// later row is one picture: its file (a plain name ending in ".png", in the
// table's folder or in folders below it, "anim/rotor01.png") and its values.
// Each "{column}" in the template stands for the row's value of that column,
// written as XML text (with &, <, > and quotes escaped), so a value may stand
// in text or in an attribute; each "{=expression}" for the number the
// columns' values make (tools/lib/SvgTemplate.h), so a family's parts can be
// placed by a few sizes. A reference to a part ("href=\"#part\"") must find
// the part in the picture, which would otherwise draw nothing of it.

struct FamilyPicture {
  // The picture's file name, as the table gives it.
  std::string file;
  // Its SVG source.
  std::string svg;
};

// One picture per row. Throws SourceTextError naming the table's line: a row
// without a plain ".png" name, a name given twice, more values than columns,
// a placeholder of the template that no column names, an expression that a
// row's values do not make a number of, or a part that a row's picture lacks.
std::vector<FamilyPicture> ExpandPictureFamily(std::string_view svgTemplate, std::string_view tableText);
