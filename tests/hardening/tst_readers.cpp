#include "browser/localpath.h"
#include "common/inifile.h"
#include "common/textcodec.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Inputs that once made a reader lose or change text (found by the fuzz
// targets in fuzz/); each stays here as a case.
class TestReaders : public QObject {
    Q_OBJECT
private slots:
    void textReadsBackAfterAWrite_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("text");
        // Valid UTF-8 up to a lead byte cut off at the end is no UTF-8: a
        // code-page file ending in one Cyrillic letter.
        QTest::newRow("code page, last byte Cyrillic")
            << QByteArray("[s]\r\nk=\xC5") << int(TextEncoding::Windows1251)
            << QStringLiteral("[s]\r\nk=Е");
        QTest::newRow("code page, only byte Cyrillic")
            << QByteArray("\xDF") << int(TextEncoding::Windows1251) << QStringLiteral("Я");
        // A second mark right after the byte-order mark is text.
        QTest::newRow("UTF-16 LE, two marks")
            << QByteArray("\xFF\xFE\xFF\xFE"
                          "a\0",
                          6)
            << int(TextEncoding::Utf16LE) << QStringLiteral("\uFEFFa");
        QTest::newRow("UTF-16 BE, two marks")
            << QByteArray("\xFE\xFF\xFE\xFF\0a", 6) << int(TextEncoding::Utf16BE)
            << QStringLiteral("\uFEFFa");
        QTest::newRow("UTF-8, two marks")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                          "a")
            << int(TextEncoding::Utf8Bom) << QStringLiteral("\uFEFFa");
    }
    void textReadsBackAfterAWrite() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, encoding);
        QFETCH(QString, text);
        const DecodedText decoded = decodeText(bytes);
        QCOMPARE(int(decoded.encoding), encoding);
        QCOMPARE(decoded.text, text);
        // Written back in the encoding found, the bytes are the same.
        QCOMPARE(encodeText(decoded.text, decoded.encoding), bytes);
    }

    void settingsFileKeepsItsLastLetter() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("conf2.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[edtHome]\r\ntext=http://a.ru/\r\n[flwall]\r\nFilename=/x/\xDF");
        f.close();
        IniFile ini = IniFile::load(path);
        QCOMPARE(ini.readString(QStringLiteral("flwall"), QStringLiteral("Filename"), {}),
                 QStringLiteral("/x/Я"));
        ini.writeString(QStringLiteral("edtHome"), QStringLiteral("text"), QStringLiteral("b.ru"));
        QVERIFY(ini.save());
        QCOMPARE(IniFile::load(path).readString(QStringLiteral("flwall"),
                                                QStringLiteral("Filename"), {}),
                 QStringLiteral("/x/Я"));
    }

    void folderListingLinksLeadToTheirFiles_data() {
        QTest::addColumn<QString>("name");
        // QUrl's decoding alone made replacement characters of these.
        QTest::newRow("noncharacter U+FDEF") << QStringLiteral("a\uFDEFb.txt");
        QTest::newRow("noncharacter U+FFFE") << QStringLiteral("\uFFFE");
        QTest::newRow("noncharacter U+FFFFF") << QString::fromUcs4(U"a\U000FFFFFb");
        QTest::newRow("outside the basic plane") << QStringLiteral("𝄞.txt");
        QTest::newRow("escapes and Cyrillic") << QStringLiteral("%2F ж #?&.txt");
    }
    void folderListingLinksLeadToTheirFiles() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString file = dir.filePath(name);
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QString html = QString::fromUtf8(directoryListingHtml(dir.path()));
        static const QRegularExpression href(QStringLiteral("<a href=\"([^\"]*)\">"));
        QStringList targets;
        for (auto it = href.globalMatch(html); it.hasNext();)
            targets << localPathForUrl(
                QUrl(it.next().captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"))));
        QVERIFY2(targets.contains(file), qPrintable(targets.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestReaders)
#include "tst_readers.moc"
