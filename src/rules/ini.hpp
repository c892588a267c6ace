// The INI reader and writer for every text file a person may read or edit:
// SimpleIni on plain bytes, used header-only. Its wide-character conversion
// and Debian's compiled copy (which pulls in ICU) are left out, so nothing
// here needs more than the C++ library; what the game shows of a value goes
// through the quoting rule anyway.
#pragma once

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
