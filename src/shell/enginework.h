#pragma once

#include <functional>

// Runs the engine's own queued work and nothing else: none of the program's
// queued calls, no input and no window-system events, so nothing of ours
// changes order. Returns once `done` holds (true), or (false) once the engine
// has had nothing to do for `idleMs`, or after `limitMs`.
bool runEngineWorkUntil(const std::function<bool()> &done, int limitMs, int idleMs);
