#pragma once

#include "common/textcodec.h"

#include <QString>
#include <QStringList>

// Text files of one entry per line (the category lists and the names file).
// The encoding is that of common/textcodec; any of CR LF, CR and LF ends a
// line.
namespace TextListFile {

struct ReadResult {
    bool exists = false;
    bool ok = false; // read; false when missing or unreadable
    DecodedText content;
    QString error; // why an existing file could not be read
};

ReadResult read(const QString &path);

// Entries of a text: a final line break adds no empty entry, other empty
// lines are entries, nothing is trimmed.
QStringList entries(const QString &text);

// Every line break as '\n', the form a text field holds; empty lines and a
// final break stay.
QString toEditorText(const QString &text);
// The same text with CR LF line breaks, as the files hold it.
QString toFileText(const QString &editorText);
// An editor text with more entries after its last line.
QString withEntriesAdded(QString editorText, const QStringList &entries);

} // namespace TextListFile
