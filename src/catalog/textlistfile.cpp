#include "textlistfile.h"

#include "common/atomicfile.h"

#include <QDir>
#include <QFile>

namespace TextListFile {

ReadResult read(const QString &path) {
    ReadResult result;
    QFile file(path);
    result.exists = file.exists();
    if (!result.exists) return result;
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
    result.content = decodeText(bytes);
    result.ok = true;
    return result;
}

QString toEditorText(const QString &text) {
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

QString toFileText(const QString &editorText) {
    QString out = editorText;
    out.replace(u'\n', QLatin1String("\r\n"));
    return out;
}

QStringList entries(const QString &text) {
    if (text.isEmpty()) return {};
    QStringList list = toEditorText(text).split(u'\n');
    if (list.last().isEmpty()) list.removeLast(); // the break at the very end closes the last entry
    return list;
}

bool write(const QString &path, const QString &text, TextEncoding encoding, QString *error) {
    bool lossless = true;
    QByteArray bytes = encodeText(text, encoding, &lossless);
    if (!lossless) bytes = encodeText(text, TextEncoding::Utf8Bom);
    return writeFileAtomically(path, bytes, error);
}

} // namespace TextListFile

namespace TextListFile {

QString readFailedMessage(const QString &path, const QString &reason) {
    return QStringLiteral("Не удалось прочитать файл \"%1\": %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

QString writeFailedMessage(const QString &path, const QString &reason) {
    return QStringLiteral("Не удалось сохранить файл \"%1\": %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

} // namespace TextListFile
