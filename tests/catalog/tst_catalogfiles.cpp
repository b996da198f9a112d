/*
 * Tests the catalog's list files from the outside. TextListFile turns bytes into text plus a
 * detected encoding, writeTextFile writes them back, CategoryTable holds the fixed built-in
 * categories, and CategoryFiles picks between Base/<n>.kd files and built-in lists. Each test
 * writes raw bytes into a temporary folder, runs the code under test on them, and compares
 * entries, encodings or bytes. formOf reduces each built-in entry to one letter, so the shape of
 * every built-in list can be compared as a short string.
 */
#include "catalog/categoryfiles.h"
#include "catalog/categorytable.h"
#include "catalog/textlistfile.h"
#include "common/textcodec.h"
#include "common/textfile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

// Lets TextEncoding values be stored in QTest data columns and read with QFETCH.
Q_DECLARE_METATYPE(TextEncoding)

namespace {

QByteArray utf16(const QString &text, QStringEncoder::Encoding encoding) {
    // Encodes in the given byte order. The test rows prepend their own byte-order mark to the
    // result.
    QStringEncoder e(encoding);
    return e.encode(text);
}

// One letter per entry: B bare host, C Cyrillic host, P host and path,
// Q … with a query, F … with a fragment, U https URL with path "/",
// H section header.
QChar formOf(const QString &entry) {
    static const QRegularExpression host(QStringLiteral("^[a-z0-9.-]+\\.[a-z]{2,}$"));
    static const QRegularExpression cyrillicHost(QStringLiteral("^[а-я0-9.-]+\\.[а-я]{2,}$"));
    // Needs a host, a slash and then no '?' or '#' up to the match end, but it is not anchored at
    // the end. So "a.ru/x?y=1#z" still matches, and the tail test below picks Q because '?' is
    // checked before '#'.
    static const QRegularExpression path(QStringLiteral("^[a-z0-9.-]+\\.[a-z]{2,}/[^?#]*"));
    // Order matters: headers are tested first, then the https form, then the host patterns. An
    // entry that is just ">>>>" fails every test and ends as '?'.
    if (entry.startsWith(QLatin1String(">>>>")) && entry.size() > 4) return u'H';
    // A URL counts as U only with https, a lower-case host and exactly the root path. Anything
    // after the slash fails the $.
    if (QRegularExpression(QStringLiteral("^https://[a-z0-9.-]+/$")).match(entry).hasMatch())
        return u'U';
    // Hosts must be lower case and end in a label of at least two letters. So "b.ru" is B, while
    // "гибдд.рф" fails this pattern and matches cyrillicHost as C.
    if (host.match(entry).hasMatch()) return u'B';
    if (cyrillicHost.match(entry).hasMatch()) return u'C';
    if (path.match(entry).hasMatch())
        return entry.contains(u'?') ? u'Q' : entry.contains(u'#') ? u'F' : u'P';
    return u'?';
}

} // namespace

class TestCatalogFiles : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Makes parent folders and overwrites any earlier file, so every reading row reuses list.kd.
    QString put(const QString &relative, const QByteArray &bytes) {
        const QString p = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(p).path());
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return p;
    }
    QByteArray get(const QString &relative) {
        QFile f(m_dir.filePath(relative));
        // Returns an empty array when the file cannot be opened.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void reading_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<TextEncoding>("encoding");

        // Every encoding row must decode this Cyrillic host to the same QString.
        const QString cyr = QStringLiteral("гибдд.рф");
        // In the marked rows the mark picks the encoding and is not part of the entries. The three
        // rows use CR LF, LF and lone CR as breaks.
        QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF") + (cyr + "\r\nb.ru").toUtf8()
                                    << QStringList{cyr, "b.ru"} << TextEncoding::Utf8Bom;
        QTest::newRow("UTF-16 LE mark")
            << QByteArray("\xFF\xFE") + utf16(cyr + "\nb.ru\n", QStringEncoder::Utf16LE)
            << QStringList{cyr, "b.ru"} << TextEncoding::Utf16LE;
        QTest::newRow("UTF-16 BE mark")
            << QByteArray("\xFE\xFF") + utf16(cyr + "\rb.ru", QStringEncoder::Utf16BE)
            << QStringList{cyr, "b.ru"} << TextEncoding::Utf16BE;
        // Unmarked rows must still be told apart: valid UTF-8 comes back as Utf8, and the
        // code-page row as Windows1251 with the same host.
        QTest::newRow("valid UTF-8 without mark")
            << (cyr + "\r\n").toUtf8() << QStringList{cyr} << TextEncoding::Utf8;
        QTest::newRow("Windows-1251 without mark")
            << QByteArray("\xE3\xE8\xE1\xE4\xE4.\xF0\xF4\r\n") << QStringList{cyr}
            << TextEncoding::Windows1251;
        QTest::newRow("CR LF with final break")
            << QByteArray("a\r\nb\r\nc\r\n") << QStringList{"a", "b", "c"} << TextEncoding::Utf8;
        QTest::newRow("CR LF without final break")
            << QByteArray("a\r\nb\r\nc") << QStringList{"a", "b", "c"} << TextEncoding::Utf8;
        QTest::newRow("lone LF and lone CR")
            << QByteArray("a\nb\rc") << QStringList{"a", "b", "c"} << TextEncoding::Utf8;
        QTest::newRow("CR LF CR LF is an empty entry")
            << QByteArray("a\r\n\r\nb") << QStringList{"a", "", "b"} << TextEncoding::Utf8;
        // CR LF, lone LF and lone CR each end one entry, and a final break adds none. So
        // "a\r\r\nb\n\n" gives a (CR), empty (CR LF), b (LF), empty (LF, final) = {a, "", b, ""}.
        QTest::newRow("CR then CR LF")
            << QByteArray("a\r\r\nb\n\n") << QStringList{"a", "", "b", ""} << TextEncoding::Utf8;
        // An empty file and a mark-only file give no entries, while one break alone gives one
        // empty entry.
        QTest::newRow("empty file") << QByteArray() << QStringList{} << TextEncoding::Utf8;
        QTest::newRow("mark only")
            << QByteArray("\xEF\xBB\xBF") << QStringList{} << TextEncoding::Utf8Bom;
        QTest::newRow("one break") << QByteArray("\r\n") << QStringList{""} << TextEncoding::Utf8;
        // Entries are not trimmed: spaces and tabs around or instead of text are kept.
        QTest::newRow("spaces kept") << QByteArray(" a.ru \r\n  \r\n\tb")
                                     << QStringList{" a.ru ", "  ", "\tb"} << TextEncoding::Utf8;
    }
    void reading() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, entries);
        QFETCH(TextEncoding, encoding);
        const TextListFile::ReadResult file = TextListFile::read(put("list.kd", bytes));
        QVERIFY(file.ok);
        // entries() splits the decoded text by the break rules of the rows above.
        QCOMPARE(TextListFile::entries(file.content.text), entries);
        QCOMPARE(file.content.encoding, encoding);
    }

    void missingAndUnreadable() {
        // A missing file is not an error: exists and ok are false and error stays empty. The
        // folder below does exist and fails with a message.
        const TextListFile::ReadResult missing = TextListFile::read(m_dir.filePath("none.kd"));
        QVERIFY(!missing.exists);
        QVERIFY(!missing.ok);
        QVERIFY(missing.error.isEmpty());

        QDir().mkpath(m_dir.filePath("folder.kd")); // exists, cannot be read as a file
        const TextListFile::ReadResult folder = TextListFile::read(m_dir.filePath("folder.kd"));
        QVERIFY(folder.exists);
        QVERIFY(!folder.ok);
        QVERIFY(!folder.error.isEmpty());
    }

    void writingRoundTrips_data() {
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<QByteArray>("mark");
        QTest::newRow("UTF-8") << TextEncoding::Utf8 << QByteArray();
        QTest::newRow("UTF-8 with mark") << TextEncoding::Utf8Bom << QByteArray("\xEF\xBB\xBF");
        QTest::newRow("UTF-16 LE") << TextEncoding::Utf16LE << QByteArray("\xFF\xFE");
        QTest::newRow("UTF-16 BE") << TextEncoding::Utf16BE << QByteArray("\xFE\xFF");
        QTest::newRow("Windows-1251") << TextEncoding::Windows1251 << QByteArray();
    }
    void writingRoundTrips() {
        QFETCH(TextEncoding, encoding);
        QFETCH(QByteArray, mark);
        // Cyrillic, an empty line, spaces, URL punctuation and CR LF breaks with no final one, so
        // the round trip must keep every character and break exactly.
        const QString text = QStringLiteral("пдд.рф\r\n\r\n  a.ru/x?y=1#z \r\nЁлки");
        const QString path = m_dir.filePath("rt.kd");
        QString error;
        QVERIFY2(writeTextFile(path, text, encoding, &error), qPrintable(error));
        const QByteArray bytes = get("rt.kd");
        QVERIFY(bytes.startsWith(mark));
        if (encoding == TextEncoding::Windows1251)
            QVERIFY(bytes.startsWith("\xEF\xE4\xE4")); // "пдд" byte for byte
        // The read-back must give the same text and detect the same encoding it was written in.
        const TextListFile::ReadResult back = TextListFile::read(path);
        QCOMPARE(back.content.text, text);
        QCOMPARE(back.content.encoding, encoding);
    }

    void windows1251KeepsWhatItCannotHold() {
        // Characters beyond the code page switch the file to UTF-8 with a mark.
        const QString text = QStringLiteral("例え.jp\r\nпдд.рф\r\n");
        const QString path = m_dir.filePath("wide.kd");
        // The write still succeeds when Windows1251 is asked for, and the read-back finds Utf8Bom
        // with every character intact.
        QVERIFY(writeTextFile(path, text, TextEncoding::Windows1251));
        const TextListFile::ReadResult back = TextListFile::read(path);
        QCOMPARE(back.content.text, text);
        QCOMPARE(back.content.encoding, TextEncoding::Utf8Bom);
    }

    void editorText() {
        const QString file = QStringLiteral("a\r\nb\rc\n\r\nd\r\n");
        // toEditorText turns CR LF, lone CR and LF each into LF, so "b\rc" becomes "b\nc".
        // toFileText turns each LF back into CR LF and leaves text without a break as it is.
        const QString shown = TextListFile::toEditorText(file);
        QCOMPARE(shown, QStringLiteral("a\nb\nc\n\nd\n"));
        QCOMPARE(TextListFile::toFileText(shown), QStringLiteral("a\r\nb\r\nc\r\n\r\nd\r\n"));
        QCOMPARE(TextListFile::toFileText(QStringLiteral("x")), QStringLiteral("x"));
    }

    void categoryTable_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("forms");
        const QString b(1, u'B');
        // Expected formOf strings for positions 0 to 42 in order. Positions from 43 up get an
        // empty string, so those categories must have no built-in entries.
        const QStringList forms = {
            b,
            b.repeated(11),
            "BBBBBQBB",
            b.repeated(4),
            b.repeated(27),
            b.repeated(3),
            "BBBBBBBPB",
            b.repeated(25),
            "BBBBBBBHPBB",
            "BBQFPPP",
            b.repeated(18),
            b.repeated(28),
            b.repeated(18),
            b.repeated(6),
            "BBUUBBBBBBBBBBB",
            b.repeated(5),
            b.repeated(8),
            b.repeated(6),
            b.repeated(3),
            b.repeated(6),
            b.repeated(6),
            b.repeated(7),
            b.repeated(5),
            b.repeated(10),
            "BBCBP",
            b.repeated(8),
            b.repeated(6),
            b.repeated(3),
            b.repeated(2),
            b.repeated(56),
            b.repeated(16),
            b.repeated(12),
            b.repeated(15),
            b.repeated(3),
            b.repeated(5),
            b.repeated(4),
            b.repeated(5),
            b.repeated(5),
            b.repeated(9) + "H" + b.repeated(4) + "H" + b.repeated(4),
            b.repeated(12),
            b.repeated(4),
            b.repeated(10),
            b.repeated(21),
        };
        for (int i = 0; i < CategoryTable::Count; ++i)
            QTest::addRow("%d", i) << i << (i < forms.size() ? forms[i] : QString());
    }
    void categoryTable() {
        QFETCH(int, position);
        QFETCH(QString, forms);
        const Category &c = CategoryTable::at(position);
        // at(position) must return the category whose own position field matches.
        QCOMPARE(c.position, position);
        QString actual;
        for (const QString &entry : c.builtIn)
            actual += formOf(entry);
        QCOMPARE(actual, forms);

        // No host twice in a list, but for the one repeated on purpose.
        QStringList unique = c.builtIn;
        unique.removeDuplicates();
        // Position 23 may shrink by exactly one, and its pair must be at indexes 1 and 8. Every
        // other list must keep its size.
        QCOMPARE(unique.size(), c.builtIn.size() - (position == 23 ? 1 : 0));
        if (position == 23) QCOMPARE(c.builtIn[1], c.builtIn[8]);
    }

    void categoryTableShape() {
        const QList<Category> &all = CategoryTable::all();
        QCOMPARE(all.size(), CategoryTable::Count);
        QSet<QString> classes;
        QList<int> hand;
        for (const Category &c : all) {
            classes.insert(c.frameClass);
            if (c.handCursor) hand << c.position;
            // Each category's height follows from its frame class alone, so a frame class with
            // another height needs its own case here.
            const int height = c.frameClass == "TfrMP3"         ? 280
                               : c.frameClass == "TfrmParty"    ? 253
                               : c.frameClass == "TfrmProgGraf" ? 256
                                                                : 250;
            QCOMPARE(c.height, height);
        }
        // The set's size equals Count only if no two categories share a frame class.
        QCOMPARE(classes.size(), CategoryTable::Count);
        QCOMPARE(CategoryTable::at(0).frameClass, QStringLiteral("TfrmMySites"));
        QCOMPARE(CategoryTable::at(43).frameClass, QStringLiteral("Tfrm43"));
        QCOMPARE(CategoryTable::at(49).caption, QStringLiteral("Пустая категория"));
        // Exactly these positions, in table order, use the hand cursor.
        QCOMPARE(hand, (QList<int>{0, 1, 3, 6, 8, 10, 12, 14, 16, 17, 19, 21, 25}));

        const QStringList names = CategoryTable::defaultNames();
        QCOMPARE(names.size(), CategoryTable::Count);
        QList<int> differ;
        for (int i = 0; i < names.size(); ++i)
            if (names[i] != all[i].caption) differ << i;
        // The default names differ from the captions in exactly these three positions. Both
        // spellings are checked word for word below, so changing either one fails here.
        QCOMPARE(differ, (QList<int>{12, 24, 41}));
        QCOMPARE(names[12], QStringLiteral("Развекательные порталы"));
        QCOMPARE(names[24], QStringLiteral("Экзамен ПДД"));
        QCOMPARE(names[41], QStringLiteral("Интенет магазины"));
        QCOMPARE(all[12].caption, QStringLiteral("Развлекательные порталы"));
        QCOMPARE(all[24].caption, QStringLiteral("Экзамен ПДД онлайн"));
        QCOMPARE(all[41].caption, QStringLiteral("Интернет магазины"));
    }

    void eachCategoryReadsItsOwnFile() {
        QTemporaryDir dir;
        // Base is created after files is constructed, so files are looked up when entries() is
        // called, not at construction.
        const CategoryFiles files{ProgramDir(dir.path())};
        QDir(dir.path()).mkdir("Base");
        auto write = [&](int i, const QByteArray &bytes) {
            QFile f(dir.filePath(QStringLiteral("Base/%1.kd").arg(i)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        write(31, "woman.example\r\n");
        write(32, "kids.example\r\nkids2.example");
        write(44, "");
        QDir(dir.path()).mkdir("Base/45.kd"); // there, but not readable as a file

        // With no 16.kd the built-in list is used, which has 8 entries as in the table data.
        const CategoryFiles::Entries e16 = files.entries(16);
        QVERIFY(!e16.fromFile);
        QCOMPARE(e16.entries, CategoryTable::at(16).builtIn);
        QCOMPARE(e16.entries.size(), 8);
        QCOMPARE(files.entries(31).entries, QStringList{"woman.example"});
        // A file's text is split like any list file: the last entry counts even without a final
        // break.
        QCOMPARE(files.entries(32).entries, (QStringList{"kids.example", "kids2.example"}));
        // Position 43 has neither a file nor built-in entries, so it gives an empty list.
        QCOMPARE(files.entries(43).entries, QStringList{});
        const CategoryFiles::Entries e44 = files.entries(44); // an empty file is an empty list
        QVERIFY(e44.fromFile);
        QVERIFY(e44.entries.isEmpty());
        // A 45.kd that is a folder gives an error, and fromFile is false.
        const CategoryFiles::Entries e45 = files.entries(45);
        QVERIFY(!e45.fromFile);
        QVERIFY(!e45.error.isEmpty());
    }

    void namesFile_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("used");
        QTest::newRow("three") << 3 << 3;
        QTest::newRow("fifty") << 50 << 50;
        QTest::newRow("sixty") << 60 << 50;
    }
    void namesFile() {
        QFETCH(int, lines);
        QFETCH(int, used);
        QTemporaryDir dir;
        const CategoryFiles files{ProgramDir(dir.path())};
        // Before Base exists, readNames reports no file.
        QVERIFY(!files.readNames().fromFile);

        QDir(dir.path()).mkdir("Base");
        // The file gets a UTF-8 mark and lines "Имя 0", "Имя 1" and so on. Only the first 50 are
        // used, so 60 lines still give 50 names ending in "Имя 49".
        QByteArray bytes = "\xEF\xBB\xBF";
        for (int i = 0; i < lines; ++i)
            bytes += QStringLiteral("Имя %1\r\n").arg(i).toUtf8();
        QFile f(dir.filePath("Base/catBase.kd"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();

        const CategoryFiles::Names names = files.readNames();
        QVERIFY(names.fromFile);
        QCOMPARE(names.names.size(), used);
        QCOMPARE(names.names.last(), QStringLiteral("Имя %1").arg(used - 1));
        QCOMPARE(names.encoding, TextEncoding::Utf8Bom);

        // Written back in the same encoding, every name closed by CR LF.
        QVERIFY(files.writeNames(names.names, names.encoding, nullptr));
        QFile back(dir.filePath("Base/catBase.kd"));
        QVERIFY(back.open(QIODevice::ReadOnly));
        const QByteArray written = back.readAll();
        QVERIFY(written.startsWith("\xEF\xBB\xBF"));
        QVERIFY(written.endsWith(QStringLiteral("Имя %1\r\n").arg(used - 1).toUtf8()));
        // One CR LF per name, the last included, and no more.
        QCOMPARE(written.count("\r\n"), used);
    }

    void writingWithoutBaseFolder() {
        QTemporaryDir dir;
        const CategoryFiles files{ProgramDir(dir.path())};
        QString error;
        // Without a Base folder both writes fail, writeList reports an error text, and the folder
        // stays empty, with no Base and no file created.
        QVERIFY(!files.writeList(3, QStringLiteral("a.ru\n"), TextEncoding::Utf8, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!files.writeNames({QStringLiteral("x")}, TextEncoding::Utf8, &error));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), {});
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestCatalogFiles)
#include "tst_catalogfiles.moc"
