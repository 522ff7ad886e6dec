#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

// The placeholders of the demo's SVG sources, which the frame and family
// makers fill. "{name}" (letters, digits and "_") stands for the name's value
// as it is; "{=expression}" for the number that names and numbers joined by
// "+", "-", "*" and "%", and bracketed, make ("{=base-h*0.5}",
// "{=(frame+3)%6*4}"), products and remainders before sums, each name read as
// a number. Any other brace is the SVG's own and stays as it is.

// A name's value; none for a name that has none.
using PlaceholderValues = std::function<std::optional<std::string>(std::string_view name)>;

// The text with every placeholder filled; none, with the reason in error,
// when a placeholder names a name without a value, reckons with a value that
// is no number, or is no expression.
std::optional<std::string> FillPlaceholders(std::string_view text, const PlaceholderValues& values,
                                            std::string& error);

// Every name that the text's placeholders name, in their expressions too.
std::set<std::string, std::less<>> PlaceholderNames(std::string_view text);

// A number as the placeholders write it: as short as "%g" makes it.
std::string PlaceholderNumber(double value);
