/*
 * Exercises the catalogue search: SiteAddress turns typed addresses into comparable keys and gives
 * a Cyrillic host in its other script, CatalogIndex finds entries by text across the list files,
 * and CatalogFinder ranks index hits together with category names and page titles that come from
 * two callbacks. initTestCase writes a few Base/<n>.kd list files once into one temporary
 * directory, and each test builds its own CategoryFiles and CatalogIndex over it. A Match is a
 * category position and an entry row, so {9, 1} is the second line of Base/9.kd.
 */
#include "catalog/catalogfinder.h"
#include "catalog/catalogindex.h"
#include "catalog/categoryfiles.h"
#include "catalog/siteaddress.h"
#include "testfiles.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using Match = CatalogIndex::Match;
using KnownTitle = CatalogFinder::KnownTitle;
// Registers the list type so QFETCH can carry expected matches as a data column.
Q_DECLARE_METATYPE(QList<Match>)

class TestCatalogFinder : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Writes Base/<position>.kd under the shared temporary directory, which lives as long as the
    // test object, so every test sees the same lists.
    void put(int position, const QString &text) {
        writeTestFile(m_dir.filePath(QStringLiteral("Base/%1.kd").arg(position)), text.toUtf8());
    }

private slots:
    void initTestCase() {
        // Lines end in CRLF, and entries count from 0 within each file, so two.ru is {5, 1}.
        put(5, QStringLiteral("one.ru\r\ntwo.ru\r\n"));
        put(7, QStringLiteral("radio-x.ru\r\nthree.ru\r\n"));
        // Entry 1 of 9 and entry 0 of 11 become the same page once www, case and the default port
        // are dropped, so one title in the history reaches both.
        put(9, QStringLiteral("x.ru/радио\r\nhttp://www.titled.ru/\r\nfour.ru\r\n"));
        put(11, QStringLiteral("TITLED.ru:80\r\n"));
        // 20 holds a host in punycode and 21 one in Unicode, so the search has to cross scripts in
        // both directions.
        put(20, QStringLiteral("http://xn--80aswg.xn--p1ai\r\n"));
        put(21, QStringLiteral("https://пример.рф/страница\r\n"));
        put(22, QString()); // an empty list: its name finds nothing
    }

    // The true rows show what a key drops and the false rows what it keeps; the Cyrillic row needs
    // the host turned into punycode while the path stays Cyrillic on both sides.
    void samePageSameKey_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("bare host and the loaded address") << "alpha.ru"
                                                          << "http://alpha.ru/" << true;
        QTest::newRow("scheme, www, case, port") << "HTTPS://WWW.Alpha.ru:443/"
                                                 << "alpha.ru" << true;
        QTest::newRow("fragment") << "alpha.ru/a#top"
                                  << "http://alpha.ru/a" << true;
        QTest::newRow("Cyrillic host and punycode") << "сайт.рф/Раздел"
                                                    << "http://xn--80aswg.xn--p1ai/Раздел" << true;
        QTest::newRow("path case counts") << "alpha.ru/A"
                                          << "alpha.ru/a" << false;
        QTest::newRow("query counts") << "alpha.ru/?q=1"
                                      << "alpha.ru/?q=2" << false;
        QTest::newRow("other port") << "alpha.ru:8080"
                                    << "alpha.ru" << false;
        QTest::newRow("other host") << "alpha.ru"
                                    << "alpha.com" << false;
    }
    void samePageSameKey() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        // Only the equality of two keys is tested, never the text of a key.
        QCOMPARE(SiteAddress::key(a) == SiteAddress::key(b), same);
    }

    // An empty expected string means there is no other script: an ASCII-only address, or a label
    // that starts with xn-- but does not decode.
    void otherScript_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("other");
        QTest::newRow("Unicode host") << "сайт.рф"
                                      << "xn--80aswg.xn--p1ai";
        QTest::newRow("punycode host") << "xn--80aswg.xn--p1ai"
                                       << "сайт.рф";
        // The xn-- prefix and the label are read without regard to case, and a lone label with no
        // zone is converted too.
        QTest::newRow("punycode in capitals") << "XN--80ASWG"
                                              << "сайт";
        QTest::newRow("with scheme and path") << "http://сайт.рф/a"
                                              << "http://xn--80aswg.xn--p1ai/a";
        QTest::newRow("ASCII only") << "alpha.ru/path"
                                    << "";
        QTest::newRow("broken punycode stays") << "xn--"
                                               << "";
    }
    void otherScript() {
        QFETCH(QString, text);
        QFETCH(QString, other);
        QCOMPARE(SiteAddress::otherScript(text), other);
    }

    void cyrillicHostsInEitherScript_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<Match>>("found");
        QTest::newRow("Unicode finds punycode") << "сайт.рф" << QList<Match>{{20, 0}};
        QTest::newRow("a label in capitals") << "САЙТ" << QList<Match>{{20, 0}};
        QTest::newRow("punycode finds Unicode") << "xn--e1afmkfd.xn--p1ai" << QList<Match>{{21, 0}};
        QTest::newRow("as written") << "пример.рф/стр" << QList<Match>{{21, 0}};
        // xn--p1ai is the zone of both test hosts, so one query finds the punycode host in 20 and
        // the Unicode one in 21, in position order.
        QTest::newRow("both zones at once") << "xn--p1ai" << QList<Match>{{20, 0}, {21, 0}};
    }
    void cyrillicHostsInEitherScript() {
        QFETCH(QString, text);
        QFETCH(QList<Match>, found);
        // A fresh index per row reads the lists of the temporary directory along with the built-in
        // ones.
        const CategoryFiles files{ProgramDir(m_dir.path())};
        CatalogIndex index(files);
        QList<Match> matches = index.search(text);
        // The built-in lists hold Cyrillic hosts of their own.
        matches.removeIf([](const Match &m) { return m.position < 20 || m.position > 21; });
        QCOMPARE(matches, found);
    }

    // By name, then by title, then by text; each entry once.
    void ranksNameTitleText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<Match>>("found");
        QTest::addColumn<QStringList>("titles"); // "position:entry=title"
        // For радио the names put categories 5 and 7 first, with all their entries. 9 and 11
        // follow because titled.ru has a title, and category 9 keeps its text hit {9,0} right
        // after its title hit {9,1} before 11 comes. two.ru still gets its title recorded, though
        // its entry is already listed by name. gone.ru is in no list and adds nothing. Category 22
        // is named Радио 2, but its list is empty.
        QTest::newRow("name, title, text")
            << "радио" << QList<Match>{{5, 0}, {5, 1}, {7, 0}, {7, 1}, {9, 1}, {9, 0}, {11, 0}}
            << QStringList{"5:1=Старое радио", "9:1=Лучшее радио", "11:0=Лучшее радио"};
        // адио lies inside Радио but not at a word start, so no name or title matches and only the
        // plain text x.ru/радио is found.
        QTest::newRow("only a word start of a name")
            << "адио" << QList<Match>{{9, 0}} << QStringList{};
        // Only Музыка и радио holds и радио with its space; both titles end in е радио, so no
        // title matches.
        QTest::newRow("whole name with its space")
            << "и радио" << QList<Match>{{7, 0}, {7, 1}} << QStringList{};
        // four.ru is entry 2 of category 9 and has the title Three colours, while three.ru is only
        // the text of entry 1 of category 7; the title hit still comes first.
        QTest::newRow("title before the text of an earlier category")
            << "three" << QList<Match>{{9, 2}, {7, 1}} << QStringList{"9:2=Three colours"};
    }
    void ranksNameTitleText() {
        QFETCH(QString, text);
        QFETCH(QList<Match>, found);
        QFETCH(QStringList, titles);
        const CategoryFiles files{ProgramDir(m_dir.path())};
        CatalogIndex index(files);
        const QMap<int, QString> names{{5, "Радио"}, {7, "Музыка и радио"}, {22, "Радио 2"}};
        // The name callback maps a position to its category name; positions missing from the map
        // get a name that no query here matches.
        CatalogFinder finder(index, [&](int position) {
            return names.value(position, QStringLiteral("Категория"));
        });
        const QList<KnownTitle> history{{"http://titled.ru/", "Лучшее радио"},
                                        {"http://two.ru/", "Старое радио"},
                                        {"http://gone.ru/", "Радио без каталога"},
                                        {"http://four.ru/", "Three colours"}};
        // Answers from the list above: the pages whose title passes nameMatches for the words, at
        // most limit of them, in list order.
        finder.setPageTitles([&](const QString &words, int limit) {
            QList<KnownTitle> out;
            for (const KnownTitle &page : history)
                if (CatalogFinder::nameMatches(page.title, words) && out.size() < limit)
                    out << page;
            return out;
        });
        const CatalogFinder::Result result = finder.find(text);
        QCOMPARE(result.matches, found);
        // The set has as many members as the list only if no entry appears twice.
        QCOMPARE(QSet<Match>(result.matches.cbegin(), result.matches.cend()).size(),
                 result.matches.size());
        QStringList shown;
        for (auto it = result.titles.cbegin(); it != result.titles.cend(); ++it)
            shown << QStringLiteral("%1:%2=%3").arg(it.key().position).arg(it.key().entry).arg(*it);
        // Titles are a map keyed by match, so both sides are sorted before they are compared as
        // strings.
        shown.sort();
        titles.sort();
        QCOMPARE(shown, titles);
    }

    // Every category here is named Радио, which starts with р. Yet the result equals the bare
    // index search and the titles callback is never called, so a single letter ranks by text
    // alone.
    void oneLetterMatchesTextOnly() {
        const CategoryFiles files{ProgramDir(m_dir.path())};
        CatalogIndex index(files);
        CatalogFinder finder(index, [](int) { return QStringLiteral("Радио"); });
        bool asked = false;
        finder.setPageTitles([&](const QString &, int) {
            asked = true;
            return QList<KnownTitle>();
        });
        QCOMPARE(finder.find(QStringLiteral("р")).matches, index.search(QStringLiteral("р")));
        QVERIFY(!asked);
    }

    // A text that found no title is not asked again while it is typed on,
    // until a page was visited.
    void asksForTitlesAgainAfterAVisit() {
        const CategoryFiles files{ProgramDir(m_dir.path())};
        CatalogIndex index(files);
        CatalogFinder finder(index, [](int) { return QString(); });
        QStringList asked;
        QList<KnownTitle> history;
        finder.setPageTitles([&](const QString &words, int) {
            asked << words;
            return history;
        });
        // ра asks and finds nothing. рад and Ради extend it, ignoring case, and the later ра
        // repeats it, so none of these asks. ту is new and asks.
        for (const QString &text : {"ра", "рад", "Ради", "ра", "ту"})
            finder.find(text);
        QCOMPARE(asked, (QStringList{"ра", "ту"}));
        history = {{"http://four.ru/", "Радио"}};
        // The history now has a title for ради, yet the empty answer remembered for ра still
        // holds.
        QCOMPARE(finder.find("ради").titles.size(), 0);
        // Clears the remembered answers, so the next find asks the callback again and sees
        // four.ru, entry 2 of category 9.
        finder.forgetTitles();
        QCOMPARE(finder.find("ради").titles.value({9, 2}), QStringLiteral("Радио"));
        QCOMPARE(asked.last(), QStringLiteral("ради"));
    }
};

// Runs without a GUI application, since nothing here creates a widget.
QTEST_GUILESS_MAIN(TestCatalogFinder)
#include "tst_catalogfinder.moc"
