#pragma once

#include <sys/fsuid.h>
#include <unistd.h>

// Runs `action` with the file-system rights of an ordinary user when the
// tests run as root, so that permission bits (a read-only folder) apply.
// Only the calling thread is affected.
template <typename Action> void withoutRootFileRights(Action action) {
    const bool root = geteuid() == 0;
    if (root) setfsuid(65534);
    action();
    if (root) setfsuid(0);
}
