#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <unistd.h>

// Where a copy of the program keeps the files it writes. A portable copy (the
// build's program directory, or a copy of it unpacked anywhere) keeps them
// beside the program. An installed copy (the install leaves InstalledMarker
// there) or one whose directory the user cannot write keeps them in the user's
// data folder, in the same layout. Header-only: the cache cleaner, which links
// nothing of the browser, decides the same way.
namespace DataLocation {

inline const QString InstalledMarker = QStringLiteral("solvirta.installed");

inline bool isPortable(const QString &programDir) {
    if (QFileInfo::exists(QDir(programDir).filePath(InstalledMarker))) return false;
    return ::access(QFile::encodeName(programDir).constData(), W_OK) == 0;
}

// $XDG_DATA_HOME/solvirta, by default ~/.local/share/solvirta.
inline QString userFolder() {
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(base + QStringLiteral("/solvirta"));
}

inline QString folderFor(const QString &programDir) {
    return isPortable(programDir) ? programDir : userFolder();
}

} // namespace DataLocation
