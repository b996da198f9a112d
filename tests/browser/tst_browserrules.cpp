/*
 * Table-driven checks of browser rules that need no window: turning typed address text into a URL,
 * choosing the tab to activate after a close, making tab captions from page titles, mapping local:
 * URLs to file paths, and building the HTML listing of a folder. Each _data function lists inputs
 * with their expected outputs, and the matching test compares the result of one call per row.
 */
#include "browser/addressfixup.h"
#include "browser/localpath.h"
#include "browser/tabrules.h"

#include <QTemporaryDir>
#include <QTest>

// Rules of the browser that need no window.
class TestBrowserRules : public QObject {
    Q_OBJECT
private slots:
    void addressText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");
        QTest::newRow("bare host") << "example.com"
                                   << "http://example.com";
        QTest::newRow("host and path") << "example.com/a/b?q=1"
                                       << "http://example.com/a/b?q=1";
        QTest::newRow("host:port") << "localhost:8080/x"
                                   << "http://localhost:8080/x";
        QTest::newRow("ip:port") << "127.0.0.1:8080"
                                 << "http://127.0.0.1:8080";
        // A non-ASCII host is turned into its ASCII-compatible IDNA form, and a non-ASCII path is
        // percent-encoded as UTF-8 bytes.
        QTest::newRow("Cyrillic host") << "пдд.рф"
                                       << "http://xn--d1aa5a.xn--p1ai";
        QTest::newRow("Cyrillic host, path")
            << "пдд.рф/правила"
            << "http://xn--d1aa5a.xn--p1ai/%D0%BF%D1%80%D0%B0%D0%B2%D0%B8%D0%BB%D0%B0";
        QTest::newRow("http kept") << "http://a.ru/x"
                                   << "http://a.ru/x";
        QTest::newRow("https kept") << "https://a.ru/"
                                    << "https://a.ru/";
        QTest::newRow("about:blank kept") << "about:blank"
                                          << "about:blank";
        QTest::newRow("local kept") << "local:///tmp/x"
                                    << "local:///tmp/x";
        // Empty text gives an empty URL, which encodes to an empty string.
        QTest::newRow("empty") << ""
                               << "";
    }
    void addressText() {
        QFETCH(QString, text);
        QFETCH(QString, url);
        // toEncoded gives the fully escaped form, so the rows can spell out the exact bytes sent.
        QCOMPARE(QString::fromLatin1(urlFromAddressText(text).toEncoded()), url);
    }

    void noAddressStillGoesToTheEngine() {
        // The engine shows its error page for such a text; it is never dropped.
        QVERIFY(!urlFromAddressText(QStringLiteral(">>>>Форумы")).isEmpty());
        QCOMPARE(urlFromAddressText(QStringLiteral(">>>>Форумы")).scheme(), QStringLiteral("http"));
    }

    void closeRule_data() {
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("next"); // -1: refused
        // Worked rows: closing the last of four tabs, index 3, activates index 2, the new last
        // tab. Closing index 1 or 2 keeps the same index, which the next tab now fills. Active 0
        // gets no value, read here as -1 through value_or.
        QTest::newRow("leftmost active refuses") << 0 << 4 << -1;
        QTest::newRow("single tab refuses") << 0 << 1 << -1;
        QTest::newRow("active fourth of four -> third") << 3 << 4 << 2;
        QTest::newRow("third active of four -> index 2") << 2 << 4 << 2;
        QTest::newRow("second active of four -> keeps index 1") << 1 << 4 << 1;
        QTest::newRow("second of two -> first") << 1 << 2 << 0;
    }
    void closeRule() {
        QFETCH(int, active);
        QFETCH(int, count);
        QFETCH(int, next);
        QCOMPARE(TabRules::activeIndexAfterClose(active, count).value_or(-1), next);
    }

    void captions_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("caption");
        // about:blank gets a fixed caption in place of the raw title.
        QTest::newRow("about:blank") << "about:blank"
                                     << "Пустая вкладка";
        QTest::newRow("14 characters stay") << "Пустая вкладка"
                                            << "Пустая вкладка";
        // A 14-character title stays as it is. At 15 characters, dots are appended, and a
        // 40-character title is cut to 30 before the dots.
        QTest::newRow("15 characters gain dots") << "abcdefghijklmno"
                                                 << "abcdefghijklmno...";
        QTest::newRow("40 characters cut to 30") << QString(40, u'ж') << QString(30, u'ж') + "...";
        QTest::newRow("empty") << ""
                               << "";
    }
    void captions() {
        QFETCH(QString, title);
        QFETCH(QString, caption);
        QCOMPARE(TabRules::captionForTitle(title), caption);
    }

    void localPaths_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("path");
        QTest::newRow("three slashes") << "local:///tmp/a.txt"
                                       << "/tmp/a.txt";
        QTest::newRow("one slash") << "local:/tmp/a.txt"
                                   << "/tmp/a.txt";
        // In the host form the host part becomes the first folder of the path.
        QTest::newRow("host form") << "local://tmp/a.txt"
                                   << "/tmp/a.txt";
        // The .. is folded and escapes are decoded, so the result is a plain file path.
        QTest::newRow("dot-dot folded") << "local:///tmp/x/../a.txt"
                                        << "/tmp/a.txt";
        QTest::newRow("escaped Cyrillic") << "local:///tmp/%D0%B6.txt"
                                          << "/tmp/ж.txt";
        // Any other scheme, file: included, gives an empty path.
        QTest::newRow("other scheme") << "file:///tmp/a.txt"
                                      << "";
    }
    void localPaths() {
        QFETCH(QString, url);
        QFETCH(QString, path);
        QCOMPARE(localPathForUrl(QUrl(url)), path);
    }

    void folderListingEscapesNames() {
        QTemporaryDir dir;
        // The file name holds <, > and &, which must come out escaped in the HTML.
        QFile f(dir.filePath(QStringLiteral("<b>x&y.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QDir(dir.path()).mkdir(QStringLiteral("sub"));
        const QString html = QString::fromUtf8(directoryListingHtml(dir.path()));
        QVERIFY(html.contains(QStringLiteral("&lt;b&gt;x&amp;y.txt")));
        QVERIFY(!html.contains(QStringLiteral("<b>x")));
        // Folders are marked with a trailing slash in the link text and are listed before the
        // files.
        QVERIFY(html.contains(QStringLiteral(">sub/</a>")));
        QVERIFY(html.indexOf(QStringLiteral("sub/")) < html.indexOf(QStringLiteral("x&amp;y")));
    }
};

QTEST_GUILESS_MAIN(TestBrowserRules)
#include "tst_browserrules.moc"
