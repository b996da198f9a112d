/*
 * Converts notes to and from Markdown, underlined plain text and HTML. Writing uses one function
 * per format. Reading cuts text lines into titled notes with split and a per-format heading test,
 * or walks HTML elements with an XML reader. Then read keeps only the notes that come back
 * unchanged through ZamRecord. Each writer escapes or marks up its text so that its reader gets
 * the same titles and lines back.
 */
#include "notesformats.h"

#include <QFileInfo>
#include <QXmlStreamReader>
#include <algorithm>

namespace {

struct Note {
    QString title;
    QStringList lines;
};

const QString kHtmlTitle = QStringLiteral("Заметки");

QStringList textLines(const QString &text) {
    QString unified = text;
    // CRLF is replaced first, so it becomes one break, not two.
    unified.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    QStringList lines = unified.split(u'\n');
    // For example, "a\nb\n" splits into "a", "b", "" and loses the trailing empty part. An empty
    // text gives no lines rather than one empty line, while "\n" still gives one empty line.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast(); // the final break
    else if (lines.size() == 1 && lines.first().isEmpty())
        lines.clear();
    return lines;
}

QString markdown(const ZamList &notes) {
    QString out;
    for (const ZamRecord &note : notes) {
        // Notes after the first are preceded by an empty line, which split drops again when it
        // meets the next heading.
        if (!out.isEmpty()) out += u'\n';
        out += QStringLiteral("# ") + note.titleText() + u'\n';
        for (const QString &line : note.lineTexts()) {
            // A line that would read as a heading, or as an escape, keeps
            // its text behind a backslash.
            if (line.startsWith(u'#') || line.startsWith(u'\\')) out += u'\\';
            out += line + u'\n';
        }
    }
    return out;
}

QString plainText(const ZamList &notes) {
    QString out;
    for (const ZamRecord &note : notes) {
        if (!out.isEmpty()) out += u'\n';
        const QString title = note.titleText();
        // The underline is as long as the title but never shorter than three, the least that
        // isUnderline accepts: "Hi" gets "===".
        out += title + u'\n' + QString(std::max<qsizetype>(3, title.size()), u'=') + u'\n';
        for (const QString &line : note.lineTexts())
            out += line + u'\n';
    }
    return out;
}

QString html(const ZamList &notes) {
    // Well-formed as XML too, so it reads back without a browser engine.
    QString out = QStringLiteral("<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n"
                                 "<meta charset=\"utf-8\"/>\n<title>%1</title>\n"
                                 "<style>p { white-space: pre-wrap; }</style>\n</head>\n<body>\n")
                      .arg(kHtmlTitle);
    for (const ZamRecord &note : notes) {
        out +=
            QStringLiteral("<h1>") + note.titleText().toHtmlEscaped() + QStringLiteral("</h1>\n");
        const QStringList lines = note.lineTexts();
        // A note without lines gets no paragraph, so readHtml leaves its lines empty.
        if (!lines.isEmpty())
            out += QStringLiteral("<p>") + lines.join(u'\n').toHtmlEscaped() +
                   QStringLiteral("</p>\n");
    }
    return out + QStringLiteral("</body>\n</html>\n");
}

bool isUnderline(const QString &line) {
    return line.size() >= 3 && line.count(u'=') == line.size();
}

// The notes of a text whose headings `headingAt` finds: it gives the title
// and the number of lines the heading takes, or 0 for no heading. Lines
// before the first heading make a note titled `looseTitle`.
template <typename Heading, typename Unescape>
QList<Note> split(const QStringList &lines, const QString &looseTitle, Heading headingAt,
                  Unescape unescape) {
    QList<Note> notes;
    for (qsizetype i = 0; i < lines.size();) {
        QString title;
        if (const int taken = headingAt(lines, i, &title); taken > 0) {
            // The empty line before a heading parts the notes.
            if (!notes.isEmpty() && !notes.last().lines.isEmpty() &&
                notes.last().lines.last().isEmpty())
                notes.last().lines.removeLast();
            notes.append({title, {}});
            i += taken;
            continue;
        }
        if (notes.isEmpty()) {
            if (lines[i].trimmed().isEmpty()) { // blank lines before anything
                ++i;
                continue;
            }
            notes.append({looseTitle, {}});
        }
        // For example, the lines "intro", "", "# A", "x" read as Markdown give a loose note
        // holding "intro" (its empty line dropped at the heading) and a note "A" holding "x".
        notes.last().lines.append(unescape(lines[i]));
        ++i;
    }
    return notes;
}

QList<Note> readMarkdown(const QString &text, const QString &looseTitle) {
    return split(
        textLines(text), looseTitle,
        [](const QStringList &lines, qsizetype i, QString *title) {
            const QString &line = lines[i];
            // A bare "#" is the heading of an empty title; the writer emits "# " for one, which
            // the next test also reads as an empty title.
            if (line == u'#') {
                *title = QString();
                return 1;
            }
            if (!line.startsWith(QLatin1String("# "))) return 0;
            *title = line.mid(2);
            return 1;
        },
        [](const QString &line) {
            // Only "\#" and "\\" lose their backslash, matching the two prefixes markdown()
            // escapes; a lone "\" is kept as it is.
            const bool escaped =
                line.size() > 1 && line[0] == u'\\' && (line[1] == u'#' || line[1] == u'\\');
            return escaped ? line.mid(1) : line;
        });
}

QList<Note> readPlainText(const QString &text, const QString &looseTitle) {
    return split(
        textLines(text), looseTitle,
        [](const QStringList &lines, qsizetype i, QString *title) {
            // A line is a title only when the line after it is all "=" and at least three long;
            // the heading consumes both lines.
            if (i + 1 >= lines.size() || !isUnderline(lines[i + 1])) return 0;
            *title = lines[i];
            return 2;
        },
        [](const QString &line) { return line; });
}

// XML allows no control characters but tab and line breaks, which a note
// may hold: they are read in a private range and given back afterwards.
constexpr char16_t kControlStandIn = 0xE000;

bool isBareControl(char16_t c) {
    return c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
}

QString controlsIn(QString text) {
    for (QChar &c : text)
        if (isBareControl(c.unicode())) c = QChar(char16_t(kControlStandIn + c.unicode()));
    return text;
}

QString controlsBack(QString text) {
    for (QChar &c : text) {
        const char16_t code = c.unicode();
        if (code >= kControlStandIn && isBareControl(char16_t(code - kControlStandIn)))
            c = QChar(char16_t(code - kControlStandIn));
    }
    return text;
}

QList<Note> readHtml(const QString &text, QString *error) {
    QList<Note> notes;
    QXmlStreamReader xml(controlsIn(text));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"h1") {
            notes.append(
                {controlsBack(xml.readElementText(QXmlStreamReader::IncludeChildElements)), {}});
        } else if (xml.name() == u"p" && !notes.isEmpty() && notes.last().lines.isEmpty()) {
            notes.last().lines =
                controlsBack(xml.readElementText(QXmlStreamReader::IncludeChildElements))
                    .split(u'\n');
        }
    }
    // On a parse error the notes read so far are dropped, and the error message carries the
    // reader's line number.
    if (xml.hasError()) {
        *error = QStringLiteral("строка %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return {};
    }
    return notes;
}

} // namespace

namespace NotesFormats {

Format forPath(const QString &path) {
    // The suffix is compared in lower case, so "NOTES.MD" is read as Markdown.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"md" || suffix == u"markdown") return Format::Markdown;
    if (suffix == u"html" || suffix == u"htm") return Format::Html;
    return Format::PlainText;
}

QString write(const ZamList &notes, Format format) {
    switch (format) {
    case Format::Markdown:
        return markdown(notes);
    case Format::PlainText:
        return plainText(notes);
    case Format::Html:
        return html(notes);
    }
    return {};
}

ReadResult read(const QString &text, Format format, const QString &looseTitle) {
    ReadResult result;
    QList<Note> notes;
    switch (format) {
    case Format::Markdown:
        notes = readMarkdown(text, looseTitle);
        break;
    case Format::PlainText:
        notes = readPlainText(text, looseTitle);
        break;
    case Format::Html:
        notes = readHtml(text, &result.error);
        break;
    }
    for (const Note &note : std::as_const(notes)) {
        // A note fits when storing it changes nothing: no line past the
        // eleventh, no text past 255 bytes, no letter Windows-1251 lacks.
        const ZamRecord record = ZamRecord::fromText(note.title, note.lines);
        // Notes that fit keep their order; each one that does not fit is named by its title in
        // unfit.
        if (note.lines.size() <= ZamRecord::MaxLines && record.titleText() == note.title &&
            record.lineTexts() == note.lines)
            result.notes.append(record);
        else
            result.unfit.append(note.title);
    }
    return result;
}

} // namespace NotesFormats
