/*
 * Starts and shuts down the FreeType library behind a shared handle, and turns its error codes
 * into text for the log.
 */
#include "platform/freetype/FreeTypeCore.h"

#include "platform/Log.h"

namespace platform::freetype {

std::shared_ptr<Core> Core::Create() {
  FT_Library library = nullptr;
  const FT_Error error = FT_Init_FreeType(&library);
  if (error != 0) {
    Log("FreeType could not start: " + FreeTypeError(error));
    return nullptr;
  }
  return std::shared_ptr<Core>(new Core(library));
}

Core::~Core() { FT_Done_FreeType(library_); }

std::string FreeTypeError(FT_Error error) {
  const char* text = FT_Error_String(error);
  // FreeType built without its error strings returns null here, so the bare number is given.
  return text != nullptr ? std::string(text) : "error " + std::to_string(error);
}

}  // namespace platform::freetype
