/*
 * Builds the messages shown when a file cannot be read or saved. Each message puts the path in the
 * desktop's separator form and appends the caller's reason text unchanged.
 */
#include "fileerrors.h"

#include <QDir>

namespace FileErrors {

QString readFailed(const QString &path, const QString &reason) {
    return QStringLiteral("Не удалось прочитать файл \"%1\": %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

QString writeFailed(const QString &path, const QString &reason, Kind kind) {
    QString text;
    // Each Kind has its own wording; only the phrase before the path differs between them.
    switch (kind) {
    case Kind::File:
        text = QStringLiteral("Не удалось сохранить файл \"%1\": %2");
        break;
    case Kind::Settings:
        text = QStringLiteral("Не удалось сохранить настройки в файл \"%1\": %2");
        break;
    case Kind::Notes:
        text = QStringLiteral("Не удалось сохранить заметки в файл \"%1\": %2");
        break;
    }
    return text.arg(QDir::toNativeSeparators(path), reason);
}

} // namespace FileErrors
