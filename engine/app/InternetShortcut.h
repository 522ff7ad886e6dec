#pragma once

#include <string_view>

// Opens the address of an Internet shortcut beside the program (a ".url" file
// with a "URL=" line) through the platform, which opens only http and https
// addresses and never runs a shell. False when there is no such file, it holds
// no address or the address was not opened.
bool OpenInternetShortcut(std::u16string_view path);
