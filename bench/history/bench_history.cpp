// A history of 100,000 visited pages: a key typed into the history window's
// filter until the list is painted, and a key typed into the address edit
// until its suggestions are painted, against a plain LIKE query on the same
// database in the same run (the obvious way to write it, no window work).
#include "../benchtools.h"
#include "history/history.h"
#include "history/historystore.h"
#include "history/historywindow.h"
#include "mainformfixture.h"
#include "shell/application.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <algorithm>
#include <cstdio>

using namespace BenchTools;

namespace {

constexpr int kVisits = 100000;

// Each title is built from two of these words, picked at random, followed by the site name.
const QStringList kWords{
    QStringLiteral("новости"),   QStringLiteral("погода"),    QStringLiteral("москва"),
    QStringLiteral("почта"),     QStringLiteral("карта"),     QStringLiteral("купить"),
    QStringLiteral("рецепт"),    QStringLiteral("книга"),     QStringLiteral("фильм"),
    QStringLiteral("музыка"),    QStringLiteral("форум"),     QStringLiteral("работа"),
    QStringLiteral("Wikipedia"), QStringLiteral("Download"),  QStringLiteral("Forum"),
    QStringLiteral("Docs"),      QStringLiteral("Search"),    QStringLiteral("Главная"),
    QStringLiteral("страница"),  QStringLiteral("расписание")};

// Visits as a year of browsing: a few thousand sites, many pages on each.
void fillHistory(const QString &path) {
    { HistoryStore(path).open(); } // the schema
    // The fill uses its own named connection, separate from the "like" connection opened later on
    // the same file.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
    db.setDatabaseName(path);
    db.open();
    // All 100,000 inserts share one transaction, committed once after the loop; per-row commits
    // would make the fill far slower.
    db.transaction();
    QSqlQuery insert(db);
    insert.prepare(
        QStringLiteral("INSERT INTO history(address, title, visited, visits) VALUES (?, ?, ?, ?)"));
    // A fixed seed makes every run build the same history.
    QRandomGenerator random(20);
    const qint64 yearAgo = QDateTime::currentDateTime().addDays(-365).toMSecsSinceEpoch();
    for (int i = 0; i < kVisits; ++i) {
        // There are 3000 sites; every fourth one gets a Cyrillic .рф host.
        const int site = random.bounded(3000);
        const QString host = site % 4 == 0 ? QStringLiteral("сайт%1.рф").arg(site)
                                           : QStringLiteral("www.site%1.example.com").arg(site);
        const QString title = kWords[random.bounded(kWords.size())] + u' ' +
                              kWords[random.bounded(kWords.size())] + QStringLiteral(" — ") +
                              QStringLiteral("Сайт %1").arg(site);
        // The row index i is part of the address, so no two rows share an address.
        insert.addBindValue(QStringLiteral("https://%1/page/%2?id=%3").arg(host).arg(i).arg(site));
        insert.addBindValue(title);
        // 100,000 × 315,360 ms = 31,536,000,000 ms, which is 365 days, so the visits spread evenly
        // from a year ago to now, oldest first by id.
        insert.addBindValue(yearAgo + qint64(i) * 315360);
        // Roughly one row in a hundred draws 0 and gets 1 plus a random 0 to 49 visits; every
        // other row has exactly 1.
        insert.addBindValue(1 + int(random.bounded(100) == 0) * random.bounded(50));
        insert.exec();
    }
    db.commit();
    db.close();
}

// Each step is a key: a character typed, or '\b' for Backspace.
QStringList typing(int round) {
    const QString n = QString::number(round);
    return {QStringLiteral("новости москва"),    QString(14, u'\b'),
            QStringLiteral("site1%1").arg(n),    QString(6, u'\b'),
            QStringLiteral("почта ф"),           QString(7, u'\b'),
            QStringLiteral("wiki docs"),         QString(9, u'\b'),
            QStringLiteral("сайт4%1.рф").arg(n), QString(9, u'\b')};
}

// Per-key latencies from key to paint, the LIKE reference times, and each key's time paired with
// the text the field held after it.
struct Figures {
    QList<double> key, like;
    QList<QPair<double, QString>> slowest;
};

// The same text as a LIKE query: every row read, every time.
double likeQuery(QSqlDatabase &db, const QString &text, const QString &order, int limit) {
    QElapsedTimer timer;
    timer.start();
    QSqlQuery query(db);
    // ORDER BY and LIMIT are spliced into the SQL text because placeholders can bind only values,
    // not column names or clauses; only the search pattern is bound.
    query.prepare(QStringLiteral("SELECT id, address, title, visited, visits FROM history WHERE "
                                 "title LIKE ? OR address LIKE ? ORDER BY %1 LIMIT %2")
                      .arg(order)
                      .arg(limit));
    // The text is trimmed and wrapped in %, so it matches anywhere in the title or the address.
    const QString pattern = u'%' + text.trimmed() + u'%';
    query.addBindValue(pattern);
    query.addBindValue(pattern);
    if (!query.exec()) return -1;
    // Every row is stepped through, so fetching the results counts in the time and not only
    // starting the query.
    while (query.next()) {
    }
    return msSince(timer);
}

Figures measure(QLineEdit *field, QWidget *painted, QSqlDatabase &db, const QString &order,
                int limit) {
    Figures f;
    QElapsedTimer timer;
    QString text;
    for (int round = 0; round < 4; ++round) {
        for (const QString &steps : typing(round)) {
            for (QChar c : steps) {
                // Each string of backspaces matches the length of the text typed before it. For
                // example, "новости москва" is 14 characters followed by 14 backspaces, and
                // "сайт4" + n + ".рф" is 9 with a one-digit round. So text is empty again after
                // each pair, and chopped never shortens an empty string.
                text = c == u'\b' ? text.chopped(1) : text + c;
                // Events left from the previous key are handled first, so the timer covers only
                // this key press and the repaint that follows it.
                QCoreApplication::processEvents();
                timer.restart();
                pressKey(field, c);
                painted->repaint();
                f.key << msSince(timer);
                f.slowest.append({f.key.last(), text});
                // Empty or all-space text gets no reference query, since a bare %% would match
                // every row.
                if (!text.trimmed().isEmpty()) f.like << likeQuery(db, text, order, limit);
            }
        }
    }
    return f;
}

void report(const char *what, const Figures &f) {
    std::printf("%s, key to painted:  median %7.2f ms  max %7.2f ms  (%lld keys)\n", what,
                median(f.key), maximum(f.key), static_cast<long long>(f.key.size()));
    std::printf("  reference: LIKE query alone: median %7.2f ms  max %7.2f ms\n", median(f.like),
                maximum(f.like));
    // The list is copied because f is const; sorting it by descending time puts the three slowest
    // keys first.
    auto slowest = f.slowest;
    std::sort(slowest.begin(), slowest.end(), [](auto &a, auto &b) { return a.first > b.first; });
    for (int i = 0; i < 3; ++i)
        std::printf("  slow key: %6.2f ms for \"%s\"\n", slowest[i].first,
                    qPrintable(slowest[i].second));
}

} // namespace

int main(int argc, char *argv[]) {
    prepareBenchEngine();
    QApplication app(argc, argv);
    setUpApplication(app);

    QElapsedTimer timer;
    MainFormFixture fixture;
    // The history file is filled before the form starts, so the form finds a full database from
    // the first moment.
    const QString path = fixture.path(History::FileName);
    timer.start();
    fillHistory(path);
    const double fill = msSince(timer);

    TMainForm &form = fixture.start();
    auto *show = form.findChild<QAction *>(QStringLiteral("actHistory"));
    auto *edit = form.findChild<QLineEdit *>(QStringLiteral("edtAddress"));
    auto *suggestions = form.findChild<QListWidget *>(QStringLiteral("lstAddressSuggestions"));
    if (!show || !edit || !suggestions) return 1;

    // The first use opens the database.
    timer.restart();
    // The first trigger also opens the database; the time runs until the list has painted.
    show->trigger();
    auto *window = form.findChild<HistoryWindow *>(QStringLiteral("frmHistory"));
    if (!window) return 1;
    auto *list = window->findChild<QListView *>(QStringLiteral("lstHistory"));
    auto *filter = window->findChild<QLineEdit *>(QStringLiteral("edtHistoryFilter"));
    list->repaint();
    const double firstOpen = msSince(timer);
    // Typing into the filter begins only once the window is actually shown.
    if (!QTest::qWaitForWindowExposed(window)) return 1;

    // The reference uses its own connection to the same file the window reads.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("like"));
    db.setDatabaseName(path);
    db.open();

    filter->setFocus();
    // Each reference query uses the ORDER BY and LIMIT passed for that list: 100 rows by id for
    // the window, 10 by visits then id for the suggestions.
    const Figures windowFigures = measure(filter, list, db, QStringLiteral("id DESC"), 100);
    window->close();
    form.activateWindow();
    // The 200 ms wait lets the main form become active again before the address edit takes the
    // focus.
    QTest::qWait(200);
    edit->setFocus();
    const Figures barFigures =
        measure(edit, suggestions, db, QStringLiteral("visits DESC, id DESC"), 10);

    std::printf("%d visits (filled in %.0f ms, %.1f MB)\n", kVisits, fill,
                QFileInfo(path).size() / 1e6);
    std::printf("history window, first opening (opens the database): %7.2f ms\n", firstOpen);
    report("history window filter", windowFigures);
    report("address bar suggestions", barFigures);
    std::printf("target: median <= 16 ms, max <= 50 ms\n");
    db.close();
    fixture.close();
    return 0;
}
