/*
 * Without glibc, giveBack does nothing. With glibc, malloc_trim(0) releases free heap memory and
 * keeps no extra pad.
 */
#include "freedmemory.h"

#include <cstdlib> // defines __GLIBC__

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace FreedMemory {

void giveBack() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace FreedMemory
