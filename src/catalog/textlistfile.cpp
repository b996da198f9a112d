/*
 * Reads list files, splits texts into entries and converts line breaks between the editor's '\n'
 * form and the files' CR LF form. read tells a missing file apart from an unreadable one and
 * decodes the bytes through decodeText.
 */
#include "textlistfile.h"

#include <QFile>

namespace TextListFile {

ReadResult read(const QString &path) {
    ReadResult result;
    QFile file(path);
    result.exists = file.exists();
    // A missing file is not an error: error stays empty and ok stays false.
    if (!result.exists) return result;
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    // readAll can return partial data after a read error, so the device's error is checked as
    // well.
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
    // CR LF goes first; otherwise each one would become two breaks.
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

QString toFileText(const QString &editorText) {
    QString out = editorText;
    out.replace(u'\n', QLatin1String("\r\n"));
    return out;
}

QString withEntriesAdded(QString editorText, const QStringList &entries) {
    // A break is added only when the text lacks one, so no empty entry appears between the old
    // lines and the new ones.
    if (!editorText.isEmpty() && !editorText.endsWith(u'\n')) editorText += u'\n';
    for (const QString &entry : entries)
        editorText += entry + u'\n';
    return editorText;
}

QStringList entries(const QString &text) {
    // One pass over the text: lists of many thousand entries open often.
    QStringList list;
    const QChar *const data = text.constData();
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = data[i];
        if (c != u'\r' && c != u'\n') continue;
        list.append(QString(data + start, i - start));
        // CR LF counts as a single break, so "a\r\n\nb" gives a, an empty entry and b.
        if (c == u'\r' && i + 1 < size && data[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < size) // the break at the very end closes the last entry
        list.append(QString(data + start, size - start));
    return list;
}

} // namespace TextListFile
