#pragma once

#include <QByteArray>
#include <QString>

// Writes the whole file or nothing: the bytes go to a temporary file beside
// the target, which then replaces it. On failure the old file is untouched,
// no temporary file is left, and `error` (if given) says why. The data is
// synced before the rename and the folder after it, so that once this returns
// true a power cut leaves the new file, and before that the old one.
bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error = nullptr);
