#pragma once

#include "common/programdir.h"

#include <QString>

class QWebEngineProfile;
class QObject;
class TRequestFilter;

struct EngineOptions {
    // The debugging port listens on 127.0.0.1 only.
    bool remoteDebugging = true;
    int remoteDebuggingPort = 9000;
};

// Before the application object exists, while no other thread runs: sandbox
// handling for root, shared GL contexts, the debugging port, the "local"
// scheme, and the environment's variables that the engine's start and
// createEngineProfile() set later, when threads read the environment.
void prepareEngine(const EngineOptions &options = {});

// The one persistent profile of the program, rooted in the program
// directory's Cache/, with the "local" scheme handler and the request filter installed.
QWebEngineProfile *createEngineProfile(const ProgramDir &dir, QObject *parent,
                                       const QString &storageName = QStringLiteral("solvirta"));

// The request filter createEngineProfile() installed on the profile.
const TRequestFilter *requestFilterOf(const QWebEngineProfile *profile);
