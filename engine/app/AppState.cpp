/*
 * Defines the globals that the header declares extern, all in one place.
 */
#include "engine/app/AppState.h"

AppSettings gSettings;
std::u16string gWindowTitle;
std::u16string gPlayerName;
