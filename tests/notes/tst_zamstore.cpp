/*
 * Tests the binary notes store. serializeNotes writes a four-byte little-endian note count
 * followed by fixed-size records, parseNotes reads such bytes back, and loadNotes and saveNotes
 * move them to and from a file. rawRecord and countBytes build bytes by hand to feed the reader
 * damaged or out-of-range data. The other cases check exact byte layout, text truncation and
 * substitution, and how saving fails.
 */
#include "fsrights.h"
#include "notes/zamstore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

QByteArray hex(const char *text) {
    return QByteArray::fromHex(text);
}

// A record's 3088 bytes with a raw title and line count and no lines.
QByteArray rawRecord(const QByteArray &title, qint32 lineCount, const QByteArray &slotFill = {}) {
    // The layout used here puts the title length at byte 0 with the title after it, and the
    // little-endian line count at 256. Eleven line slots of 256 bytes start at 260, each a length
    // byte followed by its text. Every slot gets slotFill whatever lineCount says, so it is the
    // reader's use of the count that gets tested.
    QByteArray r(ZamRecord::Size, '\0');
    r[0] = char(title.size());
    r.replace(1, title.size(), title);
    qToLittleEndian<qint32>(lineCount, r.data() + 256);
    for (int i = 0; i < 11 && !slotFill.isEmpty(); ++i) {
        r[260 + 256 * i] = char(slotFill.size());
        r.replace(261 + 256 * i, slotFill.size(), slotFill);
    }
    return r;
}

QByteArray countBytes(qint32 n) {
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(n, b.data());
    return b;
}

QStringList titles(const ZamList &notes) {
    QStringList out;
    for (const ZamRecord &n : notes)
        out << n.titleText();
    return out;
}

// The message quotes the file, then gives the system's (translated) reason.
bool namesFileAndReason(const QString &error, const QString &path) {
    // The quoted path with its colon must be followed by at least one more character, the reason.
    const QString quoted = u'"' + path + QStringLiteral("\": ");
    return error.contains(quoted) && error.size() > error.indexOf(quoted) + quoted.size();
}

} // namespace

class TestZamStore : public QObject {
    Q_OBJECT

private slots:
    // A title is stored as a length byte followed by one byte per character, padded with zeros to
    // 256 bytes. The line count follows at offset 256, and the line, stored the same way, at 260.
    void exampleBytes() {
        const QByteArray file = serializeNotes(
            {ZamRecord::fromText(QStringLiteral("Покупки"), {QStringLiteral("молоко")})});
        QCOMPARE(file.size(), 4 + 3088);
        QCOMPARE(file.left(4), hex("01000000"));
        QCOMPARE(file.mid(4, 8), hex("07CFEEEAF3EFEAE8"));
        QCOMPARE(file.mid(4 + 8, 248), QByteArray(248, '\0'));
        QCOMPARE(file.mid(4 + 256, 4), hex("01000000"));
        QCOMPARE(file.mid(4 + 260, 7), hex("06ECEEEBEEEAEE"));
        // Everything past the line carries nothing and is zero.
        QCOMPARE(file.mid(4 + 267), QByteArray(3088 - 267, '\0'));
    }

    // File offsets are record offsets plus 4 for the count. So the first record's line count is at
    // 4 + 256 = 260, its lines are at 264 and 264 + 256, and the second record starts at 4 + 3088.
    // An empty list is just a zero count.
    void twoNotesLayout() {
        const QByteArray file = serializeNotes(
            {ZamRecord::fromText(QStringLiteral("a"), {QStringLiteral("x"), QStringLiteral("y")}),
             ZamRecord::fromText(QStringLiteral("bc"), {})});
        QCOMPARE(file.size(), 4 + 2 * 3088);
        QCOMPARE(file.left(4), hex("02000000"));
        QCOMPARE(file.mid(4, 2), QByteArray("\x01"
                                            "a"));
        QCOMPARE(file.mid(260, 4), hex("02000000"));
        QCOMPARE(file.mid(264, 2), QByteArray("\x01"
                                              "x"));
        QCOMPARE(file.mid(264 + 256, 2), QByteArray("\x01"
                                                    "y"));
        QCOMPARE(file.mid(4 + 3088, 3), QByteArray("\x02"
                                                   "bc"));
        QCOMPARE(file.mid(4 + 3088 + 256, 4), hex("00000000"));
        QCOMPARE(serializeNotes({}), hex("00000000"));
    }

    void storedText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("loaded");
        const QString latin300(300, u'a');
        const QString cyrillic300(300, u'ж');
        // Both title and line are cut to 255 bytes; Cyrillic letters take one byte each, so 255 of
        // them fit.
        QTest::newRow("300 characters keep 255")
            << latin300 << QByteArray(255, 'a') << latin300.left(255);
        QTest::newRow("300 Cyrillic keep 255 bytes")
            << cyrillic300 << QByteArray(255, '\xE6') << cyrillic300.left(255);
        QTest::newRow("empty") << QString() << QByteArray() << QString();
        // Characters outside the code page are stored as '?'. A surrogate pair counts as one
        // character and gives a single '?'.
        QTest::newRow("not in the code page")
            << QStringLiteral("日本 ok") << QByteArray("?? ok") << QStringLiteral("?? ok");
        QTest::newRow("a pair is one character")
            << QStringLiteral("\U0001F600x") << QByteArray("?x") << QStringLiteral("?x");
        // The 254 'a' plus the pair's '?' make 255 bytes, so the 'b' is cut and the pair does not
        // leave half of itself at the end.
        QTest::newRow("a pair is not split at the cut")
            << QString(254, u'a') + QStringLiteral("\U0001F600b") << QByteArray(254, 'a') + '?'
            << QString(254, u'a') + u'?';
    }
    void storedText() {
        QFETCH(QString, text);
        QFETCH(QByteArray, stored);
        QFETCH(QString, loaded);
        // The same text serves as the title and the only line, so one row checks both fields.
        const ZamRecord record = ZamRecord::fromText(text, {text});
        QCOMPARE(record.Title, stored);
        QCOMPARE(record.Lines.value(0), stored);
        const ZamList back = parseNotes(serializeNotes({record}));
        QCOMPARE(back.size(), 1);
        QCOMPARE(back[0].titleText(), loaded);
        QCOMPARE(back[0].lineTexts(), QStringList{loaded});
    }

    void moreThanElevenLinesKeepEleven() {
        QStringList lines;
        for (int i = 0; i < 13; ++i)
            lines << QString::number(i);
        // Thirteen lines come back as the first eleven.
        const ZamList back = parseNotes(serializeNotes({ZamRecord::fromText("t", lines)}));
        QCOMPARE(back[0].lineTexts(), lines.mid(0, 11));
    }

    // Whatever the bytes say, nothing is read past a record or the file.
    void robustReading_data() {
        // A lineCount of -1 means there is no first record to check.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("lineCount"); // of the first record
        const QByteArray one = rawRecord("one", 2, "L");
        const QByteArray two = rawRecord("two", 0);
        QTest::newRow("empty file") << QByteArray() << QStringList() << -1;
        QTest::newRow("short count") << QByteArray("\x01\x00", 2) << QStringList() << -1;
        // A count of zero or below gives no notes, even when a whole record follows.
        QTest::newRow("count zero") << countBytes(0) + one << QStringList() << -1;
        QTest::newRow("negative count") << countBytes(-1) + one << QStringList() << -1;
        // A record cut short ends reading: only "one" is returned, though the count promises
        // three.
        QTest::newRow("cut in the second record")
            << countBytes(3) + one + two.left(1000) << QStringList{"one"} << 2;
        // A count larger than the data yields just the records actually present.
        QTest::newRow("huge count")
            << countBytes(0x7fffffff) + one + two << QStringList{"one", "two"} << 2;
        // Line counts are clamped to the range 0 to 11, whatever the slots hold.
        QTest::newRow("line count 99 is eleven")
            << countBytes(1) + rawRecord("x", 99, "L") << QStringList{"x"} << 11;
        QTest::newRow("negative line count is none")
            << countBytes(1) + rawRecord("x", -7, "L") << QStringList{"x"} << 0;
        QTest::newRow("bytes past the count are ignored")
            << countBytes(1) + one + two << QStringList{"one"} << 2;
    }
    void robustReading() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, titles);
        QFETCH(int, lineCount);
        const ZamList fromMemory = parseNotes(bytes);
        QCOMPARE(::titles(fromMemory), titles);
        if (lineCount >= 0) QCOMPARE(fromMemory[0].Lines.size(), lineCount);

        // The same bytes written to a file and loaded must give the same notes; even an empty file
        // loads as a value, not as a failure.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("zamBase.kd"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        const std::optional<ZamList> fromFile = loadNotes(path);
        QVERIFY(fromFile.has_value());
        QCOMPARE(*fromFile, fromMemory);
    }

    // A missing file loads as no value. This is distinct from an existing file with zero notes,
    // which loads as an empty list.
    void saveAndLoad() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Base/zamBase.kd"));
        QVERIFY(!loadNotes(path).has_value());
        QString error;
        QVERIFY(!saveNotes(path, {}, &error)); // no Base folder
        QVERIFY2(namesFileAndReason(error, path), qPrintable(error));

        // Notes are saved in the given order, not sorted, and an empty title and an empty line
        // survive.
        QDir().mkpath(dir.filePath(QStringLiteral("Base")));
        const ZamList notes = {ZamRecord::fromText(QStringLiteral("Б"), {QStringLiteral("1")}),
                               ZamRecord::fromText(QStringLiteral("А"), {}),
                               ZamRecord::fromText(QString(), {QString(), QStringLiteral("в")})};
        QVERIFY(saveNotes(path, notes, &error));
        QCOMPARE(loadNotes(path), std::optional<ZamList>(notes));
        QVERIFY(saveNotes(path, {}, &error));
        QCOMPARE(loadNotes(path), std::optional<ZamList>(ZamList()));
    }

    // Base is made read-only after a first save. A second save must then fail with a message
    // naming the file, keep the old content and leave no other file behind in Base.
    void failedSaveKeepsTheFile() {
        QTemporaryDir dir;
        QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ExeOther);
        const QString base = dir.filePath(QStringLiteral("Base"));
        QDir().mkpath(base);
        const QString path = base + QStringLiteral("/zamBase.kd");
        const ZamList old = {ZamRecord::fromText(QStringLiteral("old"), {})};
        QString error;
        QVERIFY(saveNotes(path, old, &error));
        QFile::setPermissions(base, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                        QFile::ExeOther);
        bool saved = true;
        withoutRootFileRights([&] {
            saved = saveNotes(path, {ZamRecord::fromText(QStringLiteral("new"), {})}, &error);
        });
        // Restoring write permission lets QTemporaryDir remove the folder afterwards, and doing it
        // before the checks means a failing check cannot skip it.
        QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!saved);
        QVERIFY2(namesFileAndReason(error, path), qPrintable(error));
        QCOMPARE(loadNotes(path), std::optional<ZamList>(old));
        QCOMPARE(QDir(base).entryList(QDir::Files), QStringList{"zamBase.kd"});
    }

    // A device and a directory are both refused as files to load.
    void onlyPlainFilesAreRead() {
        QVERIFY(!loadNotes(QStringLiteral("/dev/zero")).has_value());
        QTemporaryDir dir;
        QVERIFY(!loadNotes(dir.path()).has_value());
    }
};

QTEST_GUILESS_MAIN(TestZamStore)
#include "tst_zamstore.moc"
