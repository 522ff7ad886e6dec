#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The placeholders of the demo's SVG sources, which the frame and family
// makers fill. A placeholder is an expression between braces: a name alone
// ("{wall}") stands for its value as it is; names and numbers joined by "+",
// "-", "*" and "%", and bracketed ("{base-h*0.5}", "{(frame+3)%6*4}"), for
// the number they make, products and remainders before sums, each name read
// as a number.
// Every brace of the text opens a placeholder.

// A name's value; none for a name that has none.
using PlaceholderValues = std::function<std::optional<std::string>(std::string_view name)>;

// The text with every placeholder filled; none, with the reason in error,
// when a placeholder is not closed, names a name without a value, or reckons
// with a value that is no number.
std::optional<std::string> FillPlaceholders(std::string_view text, const PlaceholderValues& values,
                                            std::string& error);

// A number as the placeholders write it: as short as "%g" makes it.
std::string PlaceholderNumber(double value);
