#pragma once

#include "zamstore.h"

#include <QString>
#include <QStringList>

// The notes as files other programs read: Markdown (a "# " heading per note,
// its lines below), plain text (the title underlined with "=") and HTML.
namespace NotesFormats {

enum class Format { Markdown, PlainText, Html };

// By the file's suffix: .md/.markdown, .html/.htm, anything else is text.
Format forPath(const QString &path);

QString write(const ZamList &notes, Format format);

struct ReadResult {
    ZamList notes;     // those that fit a note as they are
    QStringList unfit; // titles of those that do not: more lines, longer
                       // texts or letters than a note holds
    QString error;     // the text is not of the format (HTML only)
};
// Text before the first heading becomes a note titled `looseTitle`.
ReadResult read(const QString &text, Format format, const QString &looseTitle = {});

} // namespace NotesFormats
