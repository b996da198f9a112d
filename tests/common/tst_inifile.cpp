/*
 * Pins down how IniFile reads and writes INI text, and how MainSettings lays out conf.ini, by
 * writing byte fixtures into a temporary folder, loading them and comparing what comes back. The
 * write and read helpers move raw bytes in and out of m_dir, so each case controls the exact line
 * endings and encodings. Data-driven slots pair a _data table with a body that fetches one row.
 * Read cases ask for a sentinel default, so a missing entry can be told apart from an empty one.
 * Write cases save through IniFile and then inspect the saved bytes or the decoded text.
 */
#include "common/inifile.h"
#include "common/textcodec.h"
#include "settings/settingsfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestIniFile : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Opens with WriteOnly, which truncates, so a row's file replaces the previous row's file of
    // the same name.
    QString write(const QString &name, const QByteArray &bytes) {
        const QString p = m_dir.filePath(name);
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return p;
    }
    // Returns raw bytes so comparisons see line endings and byte order marks exactly as saved.
    QByteArray read(const QString &p) {
        QFile f(p);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private slots:
    void readRules_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected"); // "<default>" when the default comes back

        // One fixture serves every row. The first section mixes CRLF endings with blanks and
        // double quotes around the name and value. [q] holds the quoting edge cases. [dup] repeats
        // a key and also the section itself, to settle which occurrence is read.
        const QByteArray f = "[Edthome]\r\n Text =  \"http://a.ru/\"  \r\n"
                             "[q]\nsingle='x y'\nodd=\"x'\nempty=\nlone=\"\n"
                             "[dup]\nk=first\nk=second\n[dup]\nk=third\n";
        // Section and key are asked for in a different case than written; the value loses its
        // surrounding blanks and then its paired double quotes.
        QTest::newRow("names ignore case, blanks and quotes go") << f << "edtHome"
                                                                 << "text"
                                                                 << "http://a.ru/";
        QTest::newRow("single quotes") << f << "q"
                                       << "single"
                                       << "x y";
        // Quotes are stripped only when the first and last characters match, so a value opening
        // with a double quote and ending with a single one comes back whole.
        QTest::newRow("mismatched quotes stay") << f << "q"
                                                << "odd"
                                                << "\"x'";
        // A key with nothing after = yields an empty string, not the <default> sentinel.
        QTest::newRow("empty value is not missing") << f << "q"
                                                    << "empty"
                                                    << "";
        // A single double quote is not a matched pair, so it is returned as is.
        QTest::newRow("one quote alone stays") << f << "q"
                                               << "lone"
                                               << "\"";
        // Both the later k in the same section and the second [dup] section are ignored; the
        // earliest entry wins.
        QTest::newRow("first entry wins") << f << "dup"
                                          << "k"
                                          << "first";
        QTest::newRow("missing key") << f << "q"
                                     << "nokey"
                                     << "<default>";
        QTest::newRow("missing section") << f << "none"
                                         << "text"
                                         << "<default>";
        // Text exists only under [Edthome], so looking it up in [q] must not fall through to
        // another section.
        QTest::newRow("key of another section") << f << "q"
                                                << "text"
                                                << "<default>";
    }
    void readRules() {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // Every row reloads from disk, so no state carries over from an earlier row.
        const IniFile ini = IniFile::load(write(QStringLiteral("r.ini"), file));
        QCOMPARE(ini.readString(section, key, QStringLiteral("<default>")), expected);
    }

    // Any nonzero decimal or 0x/0X hex integer, including a negative one, reads as true, and zero
    // reads as false. Paired quotes are removed first, so a quoted 1 is 1. Rows with def true
    // (yes, empty, a bare 0x) prove those values fall back to the default; 1.0, $1 and +1 are only
    // shown not to read as true.
    void booleans_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("def");
        QTest::addColumn<bool>("expected");
        QTest::newRow("1") << QByteArray("1") << false << true;
        QTest::newRow("0") << QByteArray("0") << true << false;
        QTest::newRow("2 is true") << QByteArray("2") << false << true;
        QTest::newRow("0x1 is true") << QByteArray("0x1") << false << true;
        QTest::newRow("0x0 is false") << QByteArray("0x0") << true << false;
        QTest::newRow("-1 is true") << QByteArray("-1") << false << true;
        QTest::newRow("yes is missing (default false)") << QByteArray("yes") << false << false;
        QTest::newRow("yes is missing (default true)") << QByteArray("yes") << true << true;
        QTest::newRow("empty is missing") << QByteArray("") << true << true;
        QTest::newRow("quoted 1") << QByteArray("\"1\"") << false << true;
        QTest::newRow("1.0 is no integer") << QByteArray("1.0") << false << false;
        QTest::newRow("$1 is no integer") << QByteArray("$1") << false << false;
        QTest::newRow("+1 is no integer") << QByteArray("+1") << false << false;
        QTest::newRow("0X1 is true") << QByteArray("0X1") << false << true;
        QTest::newRow("0x alone is no integer") << QByteArray("0x") << true << true;
    }
    void booleans() {
        QFETCH(QByteArray, value);
        QFETCH(bool, def);
        QFETCH(bool, expected);
        // Written as N5 and Checked but read as n5 and checked, so every row also exercises
        // case-insensitive lookup.
        const IniFile ini =
            IniFile::load(write(QStringLiteral("b.ini"), "[N5]\nChecked=" + value + "\n"));
        QCOMPARE(ini.readBool(QStringLiteral("n5"), QStringLiteral("checked"), def), expected);
    }

    void longValueIsCut() {
        const QByteArray value(3000, 'a');
        const IniFile ini = IniFile::load(write(QStringLiteral("l.ini"), "[s]\nk=" + value + "\n"));
        // The stored value is 3000 characters, and the returned length is pinned at exactly 2047.
        QCOMPARE(ini.readString(QStringLiteral("s"), QStringLiteral("k"), {}).size(), 2047);
    }

    void missingFileGivesDefaults() {
        // A path that does not exist is not an error: every read falls back to its default, for
        // strings and booleans alike.
        const IniFile ini = IniFile::load(m_dir.filePath(QStringLiteral("nothing.ini")));
        QCOMPARE(ini.readString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("d")),
                 QStringLiteral("d"));
        QCOMPARE(ini.readBool(QStringLiteral("s"), QStringLiteral("k"), true), true);
    }

    // Saving edits in place, so the comment, the blank line, the order, the CRLF endings and
    // untouched keys must all survive.
    void writeKeepsEverythingElse() {
        const QString p = write(QStringLiteral("w.ini"),
                                "; a comment\r\n[a]\r\nx=1\r\nkeep=me\r\n\r\n[b]\r\ny=2\r\n");
        IniFile ini = IniFile::load(p);
        // The case differs from the file's [a] and x, yet the existing line is rewritten in place
        // and takes the new spelling X.
        ini.writeString(QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("new"));
        // A new key in an existing section goes after that section's last entry, before the blank
        // line that precedes [b].
        ini.writeString(QStringLiteral("a"), QStringLiteral("added"), QStringLiteral("v"));
        // A missing section is appended at the end of the file, and true is written as 1.
        ini.writeBool(QStringLiteral("c"), QStringLiteral("flag"), true);
        QVERIFY(ini.save());
        QCOMPARE(
            read(p),
            QByteArray("; a comment\r\n[a]\r\nX=new\r\nkeep=me\r\nadded=v\r\n\r\n[b]\r\ny=2\r\n"
                       "[c]\r\nflag=1\r\n"));
        // Earlier cases leave their own files in m_dir, so the listing is filtered to names
        // containing w.ini; exactly one means no temporary or backup copy of it is left behind.
        QCOMPARE(QDir(m_dir.path())
                     .entryList(QDir::Files | QDir::Hidden)
                     .filter(QStringLiteral("w.ini"))
                     .size(),
                 1);
    }

    // Each row starts a file in one encoding. After a read and a write, decodeText must report
    // that same encoding.
    void encodingsSurviveAWrite_data() {
        QTest::addColumn<int>("encoding");
        QTest::newRow("UTF-16 LE") << int(TextEncoding::Utf16LE);
        QTest::newRow("UTF-16 BE") << int(TextEncoding::Utf16BE);
        QTest::newRow("UTF-8 with mark") << int(TextEncoding::Utf8Bom);
        QTest::newRow("Windows-1251") << int(TextEncoding::Windows1251);
    }
    void encodingsSurviveAWrite() {
        QFETCH(int, encoding);
        // The row stores the encoding as int; it is cast back to TextEncoding here and compared as
        // int after the save.
        const auto enc = TextEncoding(encoding);
        const QString p =
            write(QStringLiteral("e.ini"),
                  encodeText(QStringLiteral("[edtHome]\ntext=http://пдд.рф/\n"), enc));
        IniFile ini = IniFile::load(p);
        QCOMPARE(ini.readString(QStringLiteral("edtHome"), QStringLiteral("text"), {}),
                 QStringLiteral("http://пдд.рф/"));
        // The new value also holds Cyrillic, so the write path itself must encode non-Latin text
        // in the file's encoding.
        ini.writeString(QStringLiteral("flwall"), QStringLiteral("Filename"),
                        QStringLiteral("/обои/x.jpg"));
        QVERIFY(ini.save());
        const DecodedText back = decodeText(read(p));
        QCOMPARE(int(back.encoding), encoding);
        QVERIFY(back.text.contains(QStringLiteral("text=http://пдд.рф/")));
        QVERIFY(back.text.contains(QStringLiteral("Filename=/обои/x.jpg")));
    }

    void codePageFileTakesUnmappableText() {
        // Windows-1251 cannot hold this; the file becomes UTF-8 instead of losing it.
        const QString p =
            write(QStringLiteral("cp.ini"), encodeWindows1251(QStringLiteral("[s]\nk=привет\n")));
        IniFile ini = IniFile::load(p);
        // This value has no Windows-1251 form; after the save, both the old Cyrillic value and the
        // new one must read back.
        ini.writeString(QStringLiteral("s"), QStringLiteral("k2"), QStringLiteral("日本"));
        QVERIFY(ini.save());
        // A fresh load detects the encoding from the saved bytes, so this checks the file on disk
        // rather than the copy in memory.
        const IniFile again = IniFile::load(p);
        QCOMPARE(again.readString(QStringLiteral("s"), QStringLiteral("k"), {}),
                 QStringLiteral("привет"));
        QCOMPARE(again.readString(QStringLiteral("s"), QStringLiteral("k2"), {}),
                 QStringLiteral("日本"));
    }

    void confIniDefaultsAndRoundTrip() {
        const QString p = m_dir.filePath(QStringLiteral("conf.ini"));
        // conf.ini does not exist yet, so read yields the defaults; writing them then pins the
        // exact layout of a new file.
        const MainSettings fresh = MainSettings::read(p);
        QCOMPARE(fresh.skinName, QStringLiteral("DarkMetro (internal)"));
        QVERIFY(fresh.showBookmarksBar);
        // Of the fifteen bookmark slots, only the first is visible by default.
        QVERIFY(fresh.bookmarks[0].visible);
        for (int i = 1; i < 15; ++i)
            QVERIFY(!fresh.bookmarks[i].visible);

        QString error;
        QVERIFY(fresh.write(p, &error));
        // Lines are split on \n only, with empty ones dropped; the layout checks below index into
        // this list.
        const QStringList lines = QString::fromUtf8(read(p)).split(u'\n', Qt::SkipEmptyParts);
        const QStringList entries = lines.filter(QStringLiteral("="));
        QCOMPARE(entries.size(), 32);
        QCOMPARE(entries.first(), QStringLiteral("SkinName=DarkMetro (internal)"));
        QCOMPARE(entries[1], QStringLiteral("Checked=1"));
        QCOMPARE(lines[4], QStringLiteral("[tlbfu1]"));
        QCOMPARE(entries[2], QStringLiteral("Visible=1"));
        QCOMPARE(entries[3], QStringLiteral("Caption="));
        // The file ends with the fifteenth slot's empty caption, so no entry follows the bookmark
        // sections.
        QCOMPARE(lines.last(), QStringLiteral("Caption="));
        QVERIFY(lines.contains(QStringLiteral("[tlbfu15]")));
    }

    // Partly filled slots: a missing Caption reads as empty, while a Visible value that is no
    // integer keeps the slot's default.
    void slotWithoutCaptionIsEmpty() {
        const QString p =
            write(QStringLiteral("c.ini"), "[tlbfu1]\nVisible=1\nCaption=a.ru\n[tlbfu2]\nVisible="
                                           "1\n[tlbfu3]\nVisible=yes\nCaption=c.ru\n");
        const MainSettings s = MainSettings::read(p);
        QCOMPARE(s.bookmarks[0].caption, QStringLiteral("a.ru"));
        QVERIFY(s.bookmarks[1].visible);
        QCOMPARE(s.bookmarks[1].caption, QString());
        QVERIFY(!s.bookmarks[2].visible); // "yes" is no integer: the default stays
        QCOMPARE(s.bookmarks[2].caption, QStringLiteral("c.ru"));
    }
};

// Uses a core application with no GUI, since only files are touched.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
