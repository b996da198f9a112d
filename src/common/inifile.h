#pragma once

#include "common/textcodec.h"

#include <QString>
#include <QStringList>
#include <optional>

// An INI file with the rules of the Windows profile functions the stored files
// were made with: names match without regard to case, blanks around a value
// and one pair of enclosing quotes are dropped, at most 2047 characters are
// read, booleans are integers ("1"/"0", also "0x…"), and a write changes one
// entry and leaves every other line alone.
class IniFile {
public:
    static constexpr int MaxValueLength = 2047;

    // A missing or unreadable file reads as empty.
    static IniFile load(const QString &path);

    const QString &path() const { return m_path; }

    std::optional<QString> value(const QString &section, const QString &key) const;
    QString readString(const QString &section, const QString &key, const QString &def) const;
    bool readBool(const QString &section, const QString &key, bool def) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeBool(const QString &section, const QString &key, bool value);

    // Atomic: on failure the file on disk is unchanged and `error` says why.
    bool save(QString *error = nullptr) const;

    QString text() const;

    // The integer rule of the profile functions: decimal, or hexadecimal with
    // "0x"/"$"; an optional sign. Anything else is no integer.
    static std::optional<qint64> parseInteger(const QString &text);

private:
    int findSection(const QString &section) const;
    int findKey(int sectionLine, const QString &key) const;
    static std::optional<QString> sectionName(const QString &line);
    static std::optional<QString> keyName(const QString &line);

    QString m_path;
    QStringList m_lines;
    TextEncoding m_encoding = TextEncoding::Utf8; // new files: UTF-8 without a mark
    QString m_newline = QStringLiteral("\n");
};
