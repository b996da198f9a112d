#pragma once

// The C library keeps what a program frees for its own later use; after a
// burst of short-lived allocations (a start, a closed page) most of that
// stays mapped though nothing uses it. This hands the unused pages back.
namespace FreedMemory {
void giveBack();
} // namespace FreedMemory
