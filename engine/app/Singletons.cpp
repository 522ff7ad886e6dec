#include "engine/app/Singletons.h"

AppSingletons gAppSingletons;
