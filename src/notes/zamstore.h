#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One note as the notes file holds it: the title and the lines in
// Windows-1251, each at most 255 bytes, at most eleven lines.
struct ZamRecord {
    static constexpr int Size = 3088;
    static constexpr int MaxLines = 11;
    static constexpr int MaxText = 255;

    QByteArray Title;
    QList<QByteArray> Lines;

    // Each text cut to 255 characters, converted (unrepresentable characters
    // become '?'), then cut to 255 bytes; lines past the eleventh are dropped.
    static ZamRecord fromText(const QString &title, const QStringList &lines);
    QString titleText() const;
    QStringList lineTexts() const;

    bool operator==(const ZamRecord &) const = default;
};

using ZamList = QList<ZamRecord>;

// The notes file below the program directory.
inline const QString NotesFileName = QStringLiteral("Base/zamBase.kd");

// The file's bytes: a little-endian record count, then the records. Never
// reads past the bytes given: a short file yields its whole records, a
// count of zero or less none, a line count outside 0-11 is clamped.
ZamList parseNotes(QByteArrayView bytes);
QByteArray serializeNotes(const ZamList &notes);

// Nothing when the file cannot be opened (missing, unreadable, not a file).
std::optional<ZamList> loadNotes(const QString &path);
// Atomic: on failure the previous file stays and `error` names the file and why.
bool saveNotes(const QString &path, const ZamList &notes, QString *error);
