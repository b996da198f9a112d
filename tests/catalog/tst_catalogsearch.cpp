/*
 * Checks the catalogue text search from the index up to the filter field of the main window. The
 * index tests compare CatalogIndex::search with scanAll, a case-insensitive substring scan of
 * every category. They run over two list files written once into a temporary directory, one of
 * them in Windows-1251. The window tests start a whole main form through MainFormFixture with its
 * own files, type into edtCatalogSearch and read lstCatalogSearch through rowsOf. A local
 * TestHttpServer serves the pages, and its loads and hit counts show what an entry opened.
 */
#include "browser/tchromium.h"
#include "catalog/catalogindex.h"
#include "catalog/catalogsearch.h"
#include "catalog/categoryfiles.h"
#include "catalog/framebar.h"
#include "catalog/textlistfile.h"
#include "common/textcodec.h"
#include "httpserver.h"
#include "mainformfixture.h"
#include "testfiles.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

using Match = CatalogIndex::Match;
// Needed for the QList<Match> data column.
Q_DECLARE_METATYPE(QList<Match>)

namespace {

// What a plain scan of every category finds.
QList<Match> scanAll(const CategoryFiles &files, const QString &text) {
    // Results come in position order and, within a category, in entry order; the lists are
    // compared as they are, so search must return this same order.
    QList<Match> found;
    for (int position = 0; position < CategoryTable::Count; ++position) {
        const QStringList entries = files.entries(position).entries;
        for (int i = 0; i < entries.size(); ++i)
            if (entries[i].contains(text, Qt::CaseInsensitive)) found.append({position, i});
    }
    return found;
}

// Renders the result model as text. A selectable row (an entry) gets two leading spaces, and a row
// that cannot be chosen (a category heading or the nothing-found line) gets none, so expected
// lists read like an outline.
QStringList rowsOf(QListView *view) {
    QStringList rows;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        const bool choosable = index.flags() & Qt::ItemIsSelectable;
        rows << (choosable ? QStringLiteral("  ") : QString()) + index.data().toString();
    }
    return rows;
}

void clickRow(QListView *view, int row) {
    const QModelIndex index = view->model()->index(row, 0);
    // Clicks the centre of the row inside the viewport, where the view takes mouse input.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

} // namespace

class TestCatalogSearch : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // One server for all tests; each window test adds its pages to it and reads its hit counts.
    TestHttpServer m_server;

    void put(const QString &relative, const QByteArray &bytes) {
        writeTestFile(m_dir.filePath(relative), bytes);
    }

private slots:
    void initTestCase() {
        QDir().mkpath(m_dir.filePath(QStringLiteral("Base")));
        // Written as UTF-8 with no mark; beta.com also appears in 44, as entry 2.
        put(QStringLiteral("Base/3.kd"), "alpha.ru\r\nМузыка-Онлайн.рф\r\nbeta.com/path?x=1\r\n");
        // Written on Windows: Windows-1251, no mark.
        put(QStringLiteral("Base/44.kd"),
            encodeText(QStringLiteral("форум-кино.рф\r\n>>>>Форумы\r\nbeta.com\r\n"),
                       TextEncoding::Windows1251));
    }

    void findsInEveryCategory_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<Match>>("expected"); // empty: as a plain scan finds
        QTest::newRow("list file") << "alpha" << QList<Match>{{3, 0}};
        // Upper-case Cyrillic with a dot matches Музыка-Онлайн.рф, so case folding has to cover
        // Cyrillic, not only ASCII.
        QTest::newRow("any case, Cyrillic") << "ОНЛАЙН.Р" << QList<Match>{{3, 1}};
        QTest::newRow("two list files") << "beta.com" << QList<Match>{{3, 2}, {44, 2}};
        // форум can only match if 44.kd is decoded as Windows-1251; the scan reads the same files
        // through the same CategoryFiles.
        QTest::newRow("headers are entries") << "форум" << QList<Match>();
        QTest::newRow("built-in lists") << ".ru" << QList<Match>();
        QTest::newRow("everything with a dot") << "." << QList<Match>();
        QTest::newRow("nothing") << "нет-такого" << QList<Match>();
    }
    void findsInEveryCategory() {
        QFETCH(QString, text);
        QFETCH(QList<Match>, expected);
        const CategoryFiles files{ProgramDir(m_dir.path())};
        CatalogIndex index(files);
        const QList<Match> found = index.search(text);
        // An empty expected list lets the scan decide, so rows that also hit built-in lists need
        // not spell those matches out.
        QCOMPARE(found, expected.isEmpty() ? scanAll(files, text) : expected);
        // Every hit must also contain the text when read back through entry(), so a position and
        // row point to the right line.
        for (const Match &match : found)
            QVERIFY(index.entry(match).contains(text, Qt::CaseInsensitive));
        if (text == u"форум") {
            // The Windows file's header and the built-in one of "Создать сайт / Форум".
            QVERIFY(found.contains(Match{44, 1}));
            QVERIFY(std::any_of(found.cbegin(), found.cend(),
                                [](const Match &m) { return m.position == 38; }));
        }
    }

    // Extends the text letter by letter, then shortens it and jumps to one that is not a prefix of
    // the last. Each step is checked against a fresh scan, so any result carried over from the
    // previous query would show up as a difference.
    void typingNarrowsAndWidens() {
        const CategoryFiles files{ProgramDir(m_dir.path())};
        CatalogIndex index(files);
        for (const QString &text : {"b", "be", "bet", "beta", "beta.c", "bet", "e", "et"})
            QCOMPARE(index.search(text), scanAll(files, text));
    }

    void followsTheFiles() {
        const CategoryFiles files{ProgramDir(m_dir.path())};
        // The index is built before the writes, so it has to notice the file changes on its own.
        CatalogIndex index(files);
        QCOMPARE(index.search("gamma.org"), QList<Match>());
        // The editor's writer, twice within a moment, the second time with
        // a text of the same length.
        QVERIFY(files.writeList(7, QStringLiteral("gamma.org\n"), TextEncoding::Utf8, nullptr));
        QCOMPARE(index.search("gamma"), (QList<Match>{{7, 0}}));
        // Same length and written right after the first, so the size and a coarse modification
        // time may both look unchanged; only the content tells the new list apart.
        QVERIFY(files.writeList(7, QStringLiteral("gammb.org\n"), TextEncoding::Utf8, nullptr));
        QCOMPARE(index.search("gamma"), QList<Match>());
        QCOMPARE(index.search("gammb"), (QList<Match>{{7, 0}}));
        // With the file gone, category 7 counts just its built-in entries again.
        QVERIFY(QFile::remove(files.listPath(7)));
        QCOMPARE(index.search("gammb"), QList<Match>());
        QCOMPARE(index.size(7), CategoryTable::at(7).builtIn.size());
    }

    void filterInTheSidePanel() {
        MainFormFixture fx;
        // Entries are written as host and path with no scheme; typing this host matches the two
        // server entries and neither other.ru nor x.ru.
        const QString host = QStringLiteral("127.0.0.1:%1").arg(m_server.port());
        m_server.page("/one", QStringLiteral("Один"));
        m_server.page("/two", QStringLiteral("Два"));
        fx.writeFile("Base/5.kd", (host + "/one\r\nother.ru\r\n").toUtf8());
        fx.writeFile("Base/9.kd", ("x.ru\r\n" + host + "/two\r\n").toUtf8());
        QByteArray names;
        // Fifty lines, one per category; the line with index 9 gives category 9 its heading.
        for (int i = 0; i < 50; ++i)
            names +=
                (i == 9 ? QStringLiteral("Мои сайты") : QStringLiteral("Имя %1").arg(i)).toUtf8() +
                "\r\n";
        fx.writeFile("Base/catBase.kd", names);
        TMainForm &f = fx.start();
        auto *field = f.findChild<QLineEdit *>(QStringLiteral("edtCatalogSearch"));
        auto *results = f.findChild<QListView *>(QStringLiteral("lstCatalogSearch"));
        auto *bar = f.findChild<TFrameBar *>(QStringLiteral("frbmenu"));
        QVERIFY(field && results && bar);
        QCOMPARE(field->accessibleName(), CatalogSearch::FieldName);
        // Above the side bar.
        QVERIFY(field->mapTo(&f, QPoint()).y() < bar->mapTo(&f, QPoint()).y());
        // The results stay hidden until the field holds text.
        QVERIFY(results->isHidden());

        field->setFocus();
        QTest::keyClicks(field, host);
        // While a search is shown, the side bar of categories gives way to the results.
        QVERIFY(bar->isHidden());
        QVERIFY(results->isVisible());
        QCOMPARE(rowsOf(results),
                 (QStringList{"Имя 5", "  " + host + "/one", "Мои сайты", "  " + host + "/two"}));
        // Every row has room for a heading's mark and its text, also after
        // a search that found nothing.
        for (const QString &text : {QStringLiteral("жжж"), host}) {
            field->setText(text);
            for (int row = 0; row < results->model()->rowCount(); ++row) {
                const QRect rect = results->visualRect(results->model()->index(row, 0));
                QVERIFY2(rect.height() >= results->iconSize().height() + 2 &&
                             rect.height() > results->fontMetrics().height(),
                         qPrintable(QString::number(rect.height())));
            }
        }

        // The keys, as in a category's list: Down from the field opens the
        // first entry in the active tab, Down again the next, past the heading.
        TChromium *b = f.activeBrowser();
        // Down opens the first entry, /one, and passes the focus to the results.
        QTest::keyClick(field, Qt::Key_Down);
        QTRY_COMPARE_WITH_TIMEOUT(b->title(), QStringLiteral("Один"), 10000);
        QVERIFY(b->isVisible());
        QCOMPARE(QApplication::focusWidget(), results);
        // The heading Мои сайты sits between the two entries and cannot be chosen, so one more
        // Down lands on /two.
        QTest::keyClick(results, Qt::Key_Down);
        QTRY_COMPARE_WITH_TIMEOUT(b->title(), QStringLiteral("Два"), 10000);
        // A click, also on the entry already chosen.
        clickRow(results, 1);
        QTRY_COMPARE_WITH_TIMEOUT(b->title(), QStringLiteral("Один"), 10000);
        // The count is taken before the repeat click, so the reload of an entry already chosen
        // shows as one more hit.
        const int hits = m_server.hits("/one");
        clickRow(results, 1);
        QTRY_COMPARE_WITH_TIMEOUT(m_server.hits("/one"), hits + 1, 10000);
        clickRow(results, 0); // a heading opens nothing
        // Gives a click on a heading time to act; the unchanged hits and title show it opened
        // nothing.
        QTest::qWait(200);
        QCOMPARE(m_server.hits("/one"), hits + 1);
        QCOMPARE(b->title(), QStringLiteral("Один"));
        // Enter in the field opens the first one found.
        field->setFocus();
        // The field still holds the host, so this makes host/o, which only the /one entry
        // contains.
        QTest::keyClicks(field, QStringLiteral("/o"));
        QCOMPARE(rowsOf(results), (QStringList{"Имя 5", "  " + host + "/one"}));
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(m_server.hits("/one"), hits + 2, 10000);

        // A list saved meanwhile is found again when the field takes the keys.
        QTest::keyClick(field, Qt::Key_Backspace);
        // Back to the bare host.
        QTest::keyClick(field, Qt::Key_Backspace);
        fx.writeFile("Base/5.kd", (host + "/three\r\n").toUtf8());
        // Focus leaves the field and comes back, which searches again and picks up the rewritten
        // 5.kd; QTRY waits in case the new reading comes late.
        results->setFocus();
        field->setFocus();
        QTRY_COMPARE(rowsOf(results), (QStringList{"Имя 5", "  " + host + "/three", "Мои сайты",
                                                   "  " + host + "/two"}));

        // Appending zzz to the host leaves nothing that matches.
        QTest::keyClicks(field, QStringLiteral("zzz"));
        QCOMPARE(rowsOf(results), QStringList{CatalogSearchModel::NothingFound});
        // Esc empties the field and brings the side bar back.
        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(field->text().isEmpty());
        QVERIFY(results->isHidden());
        QVERIFY(bar->isVisible());
    }

    // The filter in the window finds by category name, by the title the
    // history keeps for an opened entry, and by a host in the other script.
    void meaningInTheSidePanel() {
        // Category 9 holds x.ru and a host in punycode and is named Ночное радио; the title of
        // /one is known only once the page has been opened.
        MainFormFixture fx;
        const QString host = QStringLiteral("127.0.0.1:%1").arg(m_server.port());
        m_server.page("/one", QStringLiteral("Радиостанция Один"));
        fx.writeFile("Base/5.kd", (host + "/one\r\nother.ru\r\n").toUtf8());
        fx.writeFile("Base/9.kd", "x.ru\r\nhttp://xn--80aswg.xn--p1ai\r\n");
        QByteArray names;
        for (int i = 0; i < 50; ++i)
            names += (i == 9 ? QStringLiteral("Ночное радио") : QStringLiteral("Имя %1").arg(i))
                         .toUtf8() +
                     "\r\n";
        fx.writeFile("Base/catBase.kd", names);
        TMainForm &f = fx.start();
        auto *field = f.findChild<QLineEdit *>(QStringLiteral("edtCatalogSearch"));
        auto *results = f.findChild<QListView *>(QStringLiteral("lstCatalogSearch"));
        QVERIFY(field && results);

        field->setFocus();
        QTest::keyClicks(field, host + "/one");
        // Enter opens the first hit, /one, whose page title then reaches the history.
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(f.activeBrowser()->title(), QStringLiteral("Радиостанция Один"),
                                  10000);
        field->clear();
        // The history records the page when its load ends.
        QTRY_VERIFY_WITH_TIMEOUT(
            (field->clear(), field->setText(QStringLiteral("радио")), rowsOf(results).size() > 3),
            10000);
        // Category 9 comes first by its name, with both entries. Имя 5 follows with only /one,
        // found by its title, which the row shows after a dash; other.ru in 5 does not match.
        QCOMPARE(rowsOf(results),
                 (QStringList{"Ночное радио", "  x.ru", "  http://xn--80aswg.xn--p1ai", "Имя 5",
                              "  " + host + "/one — Радиостанция Один"}));
        // The Unicode form finds the entry that is stored in punycode.
        field->setText(QStringLiteral("сайт.рф"));
        QCOMPARE(rowsOf(results), (QStringList{"Ночное радио", "  http://xn--80aswg.xn--p1ai"}));
        // A single letter does not match by name, and x.ru holds no р, so it drops out.
        field->setText(QStringLiteral("р"));
        QVERIFY(!rowsOf(results).contains(QStringLiteral("  x.ru")));
    }
};

SV_TEST_MAIN(TestCatalogSearch)
#include "tst_catalogsearch.moc"
