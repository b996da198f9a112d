/*
 * Checks NotesFormats, which turns a list of ZamRecord notes into Markdown, plain text or HTML and
 * reads such text back. Fixed expected outputs pin down each writer's layout. edgeNotes feeds
 * round trips through every format. Further cases cover text from other writers, notes too large
 * to store, broken HTML and choosing a format by file suffix. read returns a ReadResult whose
 * notes, unfit titles and error are checked separately.
 */
#include "notes/notesformats.h"

#include <QTest>

using NotesFormats::Format;
// Needed so Format can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(NotesFormats::Format)

namespace {

ZamRecord note(const QString &title, const QStringList &lines = {}) {
    return ZamRecord::fromText(title, lines);
}

// Everything a note can hold, up to its limits.
ZamList edgeNotes() {
    // One line per allowed slot, each MaxText characters long and each of a different letter, so a
    // note at both the line limit and the length limit must survive unchanged.
    QStringList full;
    for (int i = 0; i < ZamRecord::MaxLines; ++i)
        full << QString(ZamRecord::MaxText, QChar(u'а' + i));
    // The cases cover an empty title, blank lines in the middle and at the end, lines starting
    // with '#' or a backslash, surrounding spaces and tabs, HTML-special characters, control
    // characters and a note whose only line is empty.
    return {note("Покупки", {"молоко", "хлеб"}),
            note(""),
            note("Пустые строки", {"", "середина", "", ""}),
            note("Решётки", {"# не заголовок", "#", "\\# уже с чертой", "\\", "## два"}),
            note("  Отступы  ", {"  слева", "справа  ", "\tтаб"}),
            note("<script>alert(1)</script> & \"кавычки\"", {"<b>жирный</b> &amp;"}),
            note("Полная", full),
            note("Управляющие \x01", {"звонок \x07", "\x1f"}),
            note("Последняя", {""})};
}

} // namespace

class TestNotesFormats : public QObject {
    Q_OBJECT

private slots:
    void writes_data() {
        QTest::addColumn<Format>("format");
        QTest::addColumn<QString>("text");
        // In Markdown a line starting with '#' is written as "\#" so it is not read back as a
        // heading, and a blank line separates notes; the note without lines ends at its heading.
        QTest::newRow("markdown") << Format::Markdown
                                  << QStringLiteral("# Покупки\nмолоко\n\\# хлеб\n\n# Дела\n");
        // Each title is underlined with as many '=' as it has characters: seven for "Покупки",
        // four for "Дела"; a '#' line needs no escape here.
        QTest::newRow("plain text")
            << Format::PlainText
            << QStringLiteral("Покупки\n=======\nмолоко\n# хлеб\n\nДела\n====\n");
        // The lines of a note go into one <p>, joined by newlines that the pre-wrap style keeps;
        // "Дела" has no lines and so gets no <p>.
        QTest::newRow("html") << Format::Html
                              << QStringLiteral(
                                     "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n"
                                     "<meta charset=\"utf-8\"/>\n<title>Заметки</title>\n"
                                     "<style>p { white-space: pre-wrap; }</style>\n</head>\n"
                                     "<body>\n<h1>Покупки</h1>\n<p>молоко\n# хлеб</p>\n"
                                     "<h1>Дела</h1>\n</body>\n</html>\n");
    }
    void writes() {
        QFETCH(Format, format);
        QFETCH(QString, text);
        QCOMPARE(NotesFormats::write({note("Покупки", {"молоко", "# хлеб"}), note("Дела")}, format),
                 text);
    }

    // Titles and lines, quotes and ampersands included, must come out as escaped text, never as
    // tags.
    void htmlKeepsTextAsText() {
        const QString html = NotesFormats::write(
            {note("<script>alert(1)</script>", {"<img src=x onerror=alert(2)> & \"x\""})},
            Format::Html);
        QVERIFY(!html.contains(QLatin1String("<script")));
        QVERIFY(!html.contains(QLatin1String("<img")));
        QVERIFY(html.contains(QLatin1String("<h1>&lt;script&gt;alert(1)&lt;/script&gt;</h1>")));
        QVERIFY(html.contains(
            QLatin1String("<p>&lt;img src=x onerror=alert(2)&gt; &amp; &quot;x&quot;</p>")));
    }

    void readsBackWhatItWrote_data() {
        QTest::addColumn<Format>("format");
        QTest::newRow("markdown") << Format::Markdown;
        QTest::newRow("plain text") << Format::PlainText;
        QTest::newRow("html") << Format::Html;
    }
    // Every format must give back exactly the notes it wrote, with nothing reported as unfit and
    // no error.
    void readsBackWhatItWrote() {
        QFETCH(Format, format);
        const ZamList notes = edgeNotes();
        const NotesFormats::ReadResult read =
            NotesFormats::read(NotesFormats::write(notes, format), format);
        QVERIFY(read.error.isEmpty());
        QCOMPARE(read.unfit, QStringList());
        QCOMPARE(read.notes, notes);
    }

    // Markdown goes further: writing what was read reproduces the same text character for
    // character. An empty list writes an empty string, and an empty string reads as no notes.
    void markdownRoundTripIsIdentical() {
        const QString markdown = NotesFormats::write(edgeNotes(), Format::Markdown);
        const NotesFormats::ReadResult read = NotesFormats::read(markdown, Format::Markdown);
        QCOMPARE(NotesFormats::write(read.notes, Format::Markdown), markdown);
        QCOMPARE(NotesFormats::write({}, Format::Markdown), QString());
        QCOMPARE(NotesFormats::read(QString(), Format::Markdown).notes, ZamList());
    }

    void readsOtherWriters_data() {
        QTest::addColumn<Format>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<ZamList>("notes");
        // Windows line ends are accepted, and a "##" subheading stays an ordinary line of the note
        // above it.
        QTest::newRow("markdown without blank lines, CR LF, subheadings as lines")
            << Format::Markdown << QStringLiteral("# A\r\na1\r\n## под\r\n# B\r\nb1")
            << ZamList{note("A", {"a1", "## под"}), note("B", {"b1"})};
        // Text before any heading becomes a note titled by the third argument of read, and the
        // blank lines around it are dropped.
        QTest::newRow("text before the first heading")
            << Format::Markdown << QStringLiteral("\n\nвступление\n\n# A\na1\n")
            << ZamList{note("файл", {"вступление"}), note("A", {"a1"})};
        // Lone CR line ends also split lines, and a file with no headings at all becomes one note
        // under that title.
        QTest::newRow("a text file without headings")
            << Format::PlainText << QStringLiteral("купить\rхлеб\r")
            << ZamList{note("файл", {"купить", "хлеб"})};
        // Three '=' under "A" make it a heading, but two under "x" do not, so "x" and "==" stay
        // lines of A.
        QTest::newRow("short underline is a line")
            << Format::PlainText << QStringLiteral("A\n===\nx\n==\n")
            << ZamList{note("A", {"x", "=="})};
    }
    void readsOtherWriters() {
        QFETCH(Format, format);
        QFETCH(QString, text);
        QFETCH(ZamList, notes);
        QCOMPARE(NotesFormats::read(text, format, QStringLiteral("файл")).notes, notes);
    }

    void unfitNotesAreNamedNotCut() {
        QStringList twelve;
        for (int i = 0; i < 12; ++i)
            twelve << QString::number(i);
        // Four notes cannot be stored: one with twelve lines, one with a 256-character line, one
        // with a 256-character title, and one whose line has characters outside the stored code
        // page. These are listed by title in file order and left out. The notes around them are
        // kept whole, including one with a 255-character line.
        const QString markdown = QStringLiteral("# Влезает\nда\n\n# Двенадцать строк\n") +
                                 twelve.join(u'\n') + QStringLiteral("\n\n# Длинная строка\n") +
                                 QString(256, u'ж') + QStringLiteral("\n\n# ") +
                                 QString(256, u'З') + QStringLiteral("\n\n# Иероглиф\n中文\n\n") +
                                 QStringLiteral("# Тоже влезает\n") + QString(255, u'ж') + u'\n';
        const NotesFormats::ReadResult read = NotesFormats::read(markdown, Format::Markdown);
        QCOMPARE(read.unfit, (QStringList{"Двенадцать строк", "Длинная строка", QString(256, u'З'),
                                          "Иероглиф"}));
        QCOMPARE(read.notes,
                 (ZamList{note("Влезает", {"да"}), note("Тоже влезает", {QString(255, u'ж')})}));
    }

    // Unbalanced HTML sets an error and yields no notes at all, not a partial list.
    void brokenHtmlIsAnError() {
        const NotesFormats::ReadResult read =
            NotesFormats::read(QStringLiteral("<html><body><h1>A<br></h1>"), Format::Html);
        QVERIFY(!read.error.isEmpty());
        QCOMPARE(read.notes, ZamList());
    }

    // Suffixes match regardless of case; any other suffix, or none, means plain text.
    void formatBySuffix() {
        QCOMPARE(NotesFormats::forPath("/a/b.MD"), Format::Markdown);
        QCOMPARE(NotesFormats::forPath("b.markdown"), Format::Markdown);
        QCOMPARE(NotesFormats::forPath("b.htm"), Format::Html);
        QCOMPARE(NotesFormats::forPath("b.html"), Format::Html);
        QCOMPARE(NotesFormats::forPath("b.txt"), Format::PlainText);
        QCOMPARE(NotesFormats::forPath("b"), Format::PlainText);
    }
};

QTEST_GUILESS_MAIN(TestNotesFormats)
#include "tst_notesformats.moc"
