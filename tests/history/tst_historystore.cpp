/*
 * Tests HistoryStore and HistoryRules against real SQLite files in a temporary folder. Each store
 * test calls freshPath for a new file, records visits at times offset from kStart, and checks the
 * lists that entries, titled and suggestions return, newest first. Some tests reopen the same file
 * to show that changes are kept on disk. The HistoryRules tests need no store: they check day
 * captions, which addresses get recorded, and how history rows and catalogue rows are merged.
 */
#include "history/historyrules.h"
#include "history/historystore.h"

#include <QTemporaryDir>
#include <QTest>
#include <thread>

namespace {

// Every visit time is kStart plus some seconds, so each test knows exactly which entry is newest.
const QDateTime kStart(QDate(2026, 3, 10), QTime(9, 0));

// Keeps the order of the entries, so a comparison checks both which pages were found and their
// newest-first order.
QStringList addresses(const QList<HistoryStore::Entry> &entries) {
    QStringList out;
    for (const HistoryStore::Entry &entry : entries)
        out << entry.address;
    return out;
}

} // namespace

class TestHistoryStore : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Counts the files handed out so far; after freshPath returns, m_files still names the last
    // file made.
    int m_files = 0;

    // For example, the first call gives h1.sqlite and the second h2.sqlite; QTemporaryDir removes
    // them all when the test object goes away.
    QString freshPath() { return m_dir.filePath(QStringLiteral("h%1.sqlite").arg(++m_files)); }

private slots:
    // First: the start loads the driver on a thread of its own, and the
    // window's store may open while that thread is still at it.
    void driverLoadingOnAnotherThreadAlongsideAnOpen() {
        // loadDriver runs on a std::thread while the test thread builds a store and writes to it,
        // so the two really overlap.
        std::thread loader(&HistoryStore::loadDriver);
        HistoryStore store(freshPath());
        store.addVisit(QStringLiteral("http://a.ru/"), QStringLiteral("А"), kStart);
        loader.join();
        // Checked only after join, so any failure from the concurrent load shows up in isOpen and
        // lastError.
        QVERIFY2(store.isOpen(), qPrintable(store.lastError()));
        QCOMPARE(addresses(store.entries({}, 10)), QStringList{"http://a.ru/"});
        HistoryStore::loadDriver(); // again, with a store open: harmless
        QCOMPARE(addresses(store.entries({}, 10)), QStringList{"http://a.ru/"});
    }

    // Visits are a at +0, b at +60 and a again at +120, so a's latest time is the newest and it
    // comes first with 2 visits.
    void revisitCountsAndBecomesNewest() {
        HistoryStore store(freshPath());
        store.addVisit(QStringLiteral("http://a.ru/"), QStringLiteral("А"), kStart);
        store.addVisit(QStringLiteral("http://b.ru/"), QStringLiteral("Б"), kStart.addSecs(60));
        // A revisit without a title keeps the old one.
        store.addVisit(QStringLiteral("http://a.ru/"), QString(), kStart.addSecs(120));
        QVERIFY2(store.isOpen(), qPrintable(store.lastError()));
        QList<HistoryStore::Entry> all = store.entries({}, 10);
        QCOMPARE(addresses(all), (QStringList{"http://a.ru/", "http://b.ru/"}));
        QCOMPARE(all[0].visits, 2);
        QCOMPARE(all[0].title, QStringLiteral("А"));
        QCOMPARE(all[0].visited, kStart.addSecs(120));
        QCOMPARE(all[1].visits, 1);

        // A later title replaces it, and the index finds the page by it.
        store.setTitle(QStringLiteral("http://a.ru/"), QStringLiteral("Новое имя"));
        // "нов" is the lower-case start of "Новое", the first word of the new title.
        QCOMPARE(addresses(store.entries(QStringLiteral("нов"), 10)), QStringList{"http://a.ru/"});

        // Kept in the file.
        HistoryStore again(m_dir.filePath(QStringLiteral("h%1.sqlite").arg(m_files)));
        // again is built from m_files without calling freshPath, so it opens the file that store
        // has already written, while store is still open.
        QCOMPARE(addresses(again.entries({}, 10)), (QStringList{"http://a.ru/", "http://b.ru/"}));
    }

    // The four pages are added at kStart+0 to +3, so newest first is docs, cyrillicHost, weather,
    // moscow.
    void filterMatchesWordPrefixes_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("found"); // newest first
        const QString moscow = QStringLiteral("http://news.ru/msk");
        const QString weather = QStringLiteral("http://pogoda.ru/spb");
        const QString cyrillicHost = QStringLiteral("http://пример.рф/страница");
        const QString docs = QStringLiteral("https://www.example.com/Docs/intro");
        QTest::newRow("empty: everything")
            << "" << QStringList{docs, cyrillicHost, weather, moscow};
        QTest::newRow("start of a Cyrillic title word") << "моск" << QStringList{moscow};
        // Matching ignores letter case for Cyrillic as well as Latin.
        QTest::newRow("other letter case") << "МОСКВЫ" << QStringList{moscow};
        // Every word of the filter must begin some word of one page: "погода" begins the title and
        // "санкт" begins "Санкт-Петербурге".
        QTest::newRow("two words, both needed") << "погода санкт" << QStringList{weather};
        QTest::newRow("words from title and address") << "погода spb" << QStringList{weather};
        QTest::newRow("Cyrillic host") << "пример" << QStringList{cyrillicHost};
        QTest::newRow("address typed as a prefix") << "www.exam" << QStringList{docs};
        QTest::newRow("address word in any case") << "docs" << QStringList{docs};
        // "сква" sits inside "Москвы" but not at its start, so nothing is found.
        QTest::newRow("middle of a word is no prefix") << "сква" << QStringList{};
        QTest::newRow("words of different pages") << "новости погода" << QStringList{};
        // The quote, star and parenthesis must not break the search: the row still finds the page
        // whose address holds msk.
        QTest::newRow("query syntax is plain text") << "\"msk* (" << QStringList{moscow};
        // A filter made only of spaces and punctuation has no words, so it lists everything, just
        // like an empty one.
        QTest::newRow("only punctuation")
            << "  ./: " << QStringList{docs, cyrillicHost, weather, moscow};
    }
    void filterMatchesWordPrefixes() {
        QFETCH(QString, filter);
        QFETCH(QStringList, found);
        HistoryStore store(freshPath());
        store.addVisit(QStringLiteral("http://news.ru/msk"), QStringLiteral("Новости Москвы"),
                       kStart);
        store.addVisit(QStringLiteral("http://pogoda.ru/spb"),
                       QStringLiteral("Погода в Санкт-Петербурге"), kStart.addSecs(1));
        store.addVisit(QStringLiteral("http://пример.рф/страница"), QStringLiteral("Пример"),
                       kStart.addSecs(2));
        store.addVisit(QStringLiteral("https://www.example.com/Docs/intro"),
                       QStringLiteral("Introduction"), kStart.addSecs(3));
        QCOMPARE(addresses(store.entries(filter, 10)), found);
    }

    // titled matches title words only. "радио" begins "Радио" and "Радиостанция" but no word of
    // "Новости", and radio.ru's address does not count; the limit of 1 keeps only the newest
    // match, new.ru.
    void titledLooksAtTitlesOnly() {
        HistoryStore store(freshPath());
        store.addVisit(QStringLiteral("http://radio.ru/"), QStringLiteral("Новости"), kStart);
        store.addVisit(QStringLiteral("http://news.ru/"), QStringLiteral("Радио Рекорд"),
                       kStart.addSecs(1));
        store.addVisit(QStringLiteral("http://new.ru/"), QStringLiteral("Радиостанция"),
                       kStart.addSecs(2));
        QCOMPARE(addresses(store.titled(QStringLiteral("радио"), 10)),
                 (QStringList{"http://new.ru/", "http://news.ru/"}));
        QCOMPARE(addresses(store.titled(QStringLiteral("радио"), 1)),
                 QStringList{"http://new.ru/"});
        // Both words must match in one title, so only "Радио Рекорд" is left.
        QCOMPARE(addresses(store.titled(QStringLiteral("радио рек"), 10)),
                 QStringList{"http://news.ru/"});
        // Address words are no title.
        QCOMPARE(addresses(store.titled(QStringLiteral("radio"), 10)), QStringList{});
        // Unlike entries, a title search with no words returns nothing at all.
        QCOMPARE(addresses(store.titled(QStringLiteral(" ./"), 10)), QStringList{});
    }

    // There are 25 pages at kStart+i. Even i are titled "Чётная" and odd i "Нечётная". "чёт"
    // begins only the word "Чётная", because "Нечётная" begins with "Не", so the filter finds i =
    // 0, 2 … 24, which is 13 pages.
    void pagesFollowOnWithoutGapsOrRepeats() {
        HistoryStore store(freshPath());
        for (int i = 0; i < 25; ++i)
            store.addVisit(QStringLiteral("http://site%1.ru/").arg(i),
                           i % 2 ? QStringLiteral("Нечётная") : QStringLiteral("Чётная"),
                           kStart.addSecs(i));
        for (const QString &filter : {QString(), QStringLiteral("чёт")}) {
            const int expected = filter.isEmpty() ? 25 : 13;
            QStringList seen;
            qint64 before = 0;
            for (;;) {
                // before is 0 on the first call and then the id of the previous page's last row.
                // With pages of 4, the 25 entries take 7 pages (6×4+1), and the loop ends on the
                // first empty page.
                const QList<HistoryStore::Entry> page = store.entries(filter, 4, before);
                if (page.isEmpty()) break;
                seen += addresses(page);
                before = page.last().id;
            }
            QCOMPARE(seen.size(), expected);
            QCOMPARE(seen.first(), QStringLiteral("http://site24.ru/"));
            // If the set holds as many addresses as were seen, no page repeated a row.
            QCOMPARE(QSet<QString>(seen.begin(), seen.end()).size(), expected);
        }
    }

    void suggestionsMostVisitedThenNewest() {
        HistoryStore store(freshPath());
        // Adds times visits to host, one second apart from kStart+at, each titled "Книги".
        const auto visit = [&](const char *host, int times, int at) {
            for (int i = 0; i < times; ++i)
                store.addVisit(QStringLiteral("http://%1/").arg(QLatin1StringView(host)),
                               QStringLiteral("Книги"), kStart.addSecs(at + i));
        };
        visit("often.ru", 5, 0);
        visit("old.ru", 1, 10);
        visit("twice.ru", 2, 20);
        visit("new.ru", 1, 30);
        visit("other.ru", 9, 40);
        // other.ru has the most visits (9), but it now has the title "Музыка", so it no longer
        // matches "кни".
        store.setTitle(QStringLiteral("http://other.ru/"), QStringLiteral("Музыка"));
        // Rows are ordered by visit count first: often (5), then twice (2). new.ru and old.ru both
        // have 1 visit, so the newer one, new.ru at +30, comes before old.ru at +10.
        QCOMPARE(addresses(store.suggestions(QStringLiteral("кни"), 10)),
                 (QStringList{"http://often.ru/", "http://twice.ru/", "http://new.ru/",
                              "http://old.ru/"}));
        QCOMPARE(addresses(store.suggestions(QStringLiteral("кни"), 2)),
                 (QStringList{"http://often.ru/", "http://twice.ru/"}));
        // A blank filter gives no suggestions, although entries would list everything.
        QVERIFY(store.suggestions(QStringLiteral(" "), 10).isEmpty());
    }

    void removeAndClear() {
        const QString path = freshPath();
        HistoryStore store(path);
        for (int i = 0; i < 5; ++i)
            store.addVisit(QStringLiteral("http://site%1.ru/").arg(i), QStringLiteral("Сайт"),
                           kStart.addSecs(i));
        // Removes site4 and site2; the remaining rows stay newest first.
        store.remove({QStringLiteral("http://site4.ru/"), QStringLiteral("http://site2.ru/")});
        const QStringList left{"http://site3.ru/", "http://site1.ru/", "http://site0.ru/"};
        QCOMPARE(addresses(store.entries({}, 10)), left);
        // The text index forgot them too.
        QCOMPARE(addresses(store.entries(QStringLiteral("сайт"), 10)), left);

        // After clear, the table and the text index are both empty. New visits are still recorded
        // and indexed, and reopening the file shows that the clear was kept.
        store.clear();
        QVERIFY(store.entries({}, 10).isEmpty());
        QVERIFY(store.entries(QStringLiteral("сайт"), 10).isEmpty());
        store.addVisit(QStringLiteral("http://after.ru/"), QStringLiteral("После"), kStart);
        QCOMPARE(addresses(store.entries(QStringLiteral("после"), 10)),
                 QStringList{"http://after.ru/"});
        HistoryStore reopened(path);
        QCOMPARE(addresses(reopened.entries({}, 10)), QStringList{"http://after.ru/"});
    }

    void unopenableDatabaseDoesNothing() {
        // The folders "missing/folder" do not exist in the temporary folder, so the database
        // cannot be opened.
        HistoryStore store(m_dir.filePath(QStringLiteral("missing/folder/h.sqlite")));
        // Uses the form of addVisit without a time. On a closed store the calls do nothing and the
        // queries come back empty.
        store.addVisit(QStringLiteral("http://a.ru/"), QStringLiteral("А"));
        QVERIFY(!store.isOpen());
        QVERIFY(store.entries({}, 10).isEmpty());
        QVERIFY(store.suggestions(QStringLiteral("а"), 10).isEmpty());
    }

    void dayCaptions_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("caption");
        // 1 March 2026 makes 28 February the day before, across a month boundary. Anything two or
        // more days back is shown as day, month name and year.
        const QDate today(2026, 3, 1);
        QTest::newRow("today") << today << today << "Сегодня";
        QTest::newRow("yesterday, across a month") << QDate(2026, 2, 28) << today << "Вчера";
        QTest::newRow("two days ago") << QDate(2026, 2, 27) << today << "27 февраля 2026";
        QTest::newRow("last year") << QDate(2025, 12, 31) << today << "31 декабря 2025";
    }
    void dayCaptions() {
        QFETCH(QDate, day);
        QFETCH(QDate, today);
        QFETCH(QString, caption);
        QCOMPARE(HistoryRules::dayCaption(day, today), caption);
    }

    void recordedAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("recorded");
        // Web and file addresses are recorded; an empty address, about:blank and data: addresses
        // are not.
        QTest::newRow("web page") << "http://127.0.0.1:8080/a" << true;
        QTest::newRow("local file") << "file:///home/u/page.html" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank") << "about:blank" << false;
        QTest::newRow("data") << "data:text/html,<p>x" << false;
    }
    void recordedAddresses() {
        QFETCH(QString, address);
        QFETCH(bool, recorded);
        QCOMPARE(HistoryRules::isRecorded(address), recorded);
    }

    // merge is given a limit of 10 rows with 4 of them for the catalogue. With 12 of each, that
    // gives 6 history and 4 catalogue rows. A catalogue of 2 hands back 2 places (8 h), and a
    // history of 3 hands back 3 places (7 c).
    void mergedSuggestions_data() {
        QTest::addColumn<int>("historyCount");
        QTest::addColumn<int>("catalogCount");
        QTest::addColumn<QString>("kinds"); // h or c per row
        QTest::newRow("only history") << 12 << 0 << "hhhhhhhhhh";
        QTest::newRow("catalogue keeps its places") << 12 << 12 << "hhhhhhcccc";
        QTest::newRow("short catalogue gives places back") << 12 << 2 << "hhhhhhhhcc";
        QTest::newRow("short history gives places back") << 3 << 12 << "hhhccccccc";
        QTest::newRow("nothing") << 0 << 0 << "";
    }
    void mergedSuggestions() {
        QFETCH(int, historyCount);
        QFETCH(int, catalogCount);
        QFETCH(QString, kinds);
        QList<HistoryStore::Entry> history;
        for (int i = 0; i < historyCount; ++i)
            history.append({i, QStringLiteral("http://h%1.ru/").arg(i), {}, {}, 1});
        QList<HistoryRules::CatalogEntry> catalog;
        for (int i = 0; i < catalogCount; ++i)
            catalog.append({QStringLiteral("www.c%1.ru").arg(i), QStringLiteral("Категория")});
        QString got;
        for (const HistoryRules::Suggestion &s : HistoryRules::merge(history, catalog, 10, 4))
            got += s.fromCatalog ? u'c' : u'h';
        QCOMPARE(got, kinds);
    }

    void mergedSuggestionsNameEachSiteOnce() {
        const QList<HistoryStore::Entry> history{
            {2, QStringLiteral("http://www.site.ru/"), QStringLiteral("Сайт"), {}, 3},
            {1, QStringLiteral("https://site.ru"), QStringLiteral("Сайт"), {}, 1}};
        const QList<HistoryRules::CatalogEntry> catalog{
            {QStringLiteral("site.ru"), QStringLiteral("Новости")},
            {QStringLiteral("www.site.ru/forum"), QStringLiteral("Форумы")}};
        const QList<HistoryRules::Suggestion> rows = HistoryRules::merge(history, catalog, 10, 4);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].address, QStringLiteral("http://www.site.ru/"));
        QCOMPARE(rows[1].address, QStringLiteral("www.site.ru/forum"));
        QCOMPARE(rows[1].title, QStringLiteral("Форумы"));
        QVERIFY(rows[1].fromCatalog);
    }
};

// Runs the tests without a GUI application, since this file makes no widgets.
QTEST_GUILESS_MAIN(TestHistoryStore)
#include "tst_historystore.moc"
