#pragma once

#include <QByteArray>
#include <QString>

// Writes the whole file or nothing: the bytes go to a temporary file beside
// the target, which then replaces it. On failure the old file is untouched,
// no temporary file is left, and `error` (if given) says why.
bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error = nullptr);
