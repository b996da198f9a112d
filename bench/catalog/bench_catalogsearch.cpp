// Typing into the catalogue filter with 50 categories of 10,000 entries each
// (every category from its list file), key by key until the found list is
// painted, against two references on the same entries in the same run: a
// bare case-insensitive scan of the entries held in memory (no window work),
// and that scan filling a plain list widget, the obvious way to write it.
#include "../benchtools.h"
#include "catalog/framebar.h"
#include "mainformfixture.h"
#include "shell/application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTest>
#include <algorithm>
#include <cstdio>

using namespace BenchTools;

namespace {

constexpr int kCategories = 50;
constexpr int kEntries = 10000;

QString entryText(int category, int i) {
    switch (i % 3) {
    case 0:
        return QStringLiteral("site%1-%2.example.ru/path?q=%2").arg(category).arg(i);
    case 1:
        return QStringLiteral("https://www.Example%1.com/c%2").arg(i).arg(category);
    default:
        return QStringLiteral("сайт-%1.рф/Раздел-%2").arg(i).arg(category);
    }
}

// Each step is a key: a character typed, or '\b' for Backspace. Every round
// types other texts, so no round finds what an earlier one searched.
QStringList typing(int round) {
    const QString n = QString::number(round);
    return {QStringLiteral("site4%1-7").arg(n),    QString(8, u'\b'),
            QStringLiteral("example1%1").arg(n),   QString(9, u'\b'),
            QStringLiteral("САЙТ-9%1").arg(n),     QString(7, u'\b'),
            QStringLiteral("q=999%1").arg(n),      QString(6, u'\b'),
            QStringLiteral("рф/раздел-%1").arg(n), QString(11, u'\b')};
}

} // namespace

int main(int argc, char *argv[]) {
    prepareBenchEngine();
    QApplication app(argc, argv);
    setUpApplication(app);

    MainFormFixture fixture;
    QStringList all;
    for (int c = 0; c < kCategories; ++c) {
        QByteArray file;
        for (int i = 0; i < kEntries; ++i) {
            all << entryText(c, i);
            file += all.last().toUtf8() + "\r\n";
        }
        fixture.writeFile(QStringLiteral("Base/%1.kd").arg(c), file);
    }
    TMainForm &form = fixture.start();
    auto *field = form.findChild<QLineEdit *>(QStringLiteral("edtCatalogSearch"));
    auto *results = form.findChild<QListView *>(QStringLiteral("lstCatalogSearch"));
    auto *bar = form.findChild<TFrameBar *>(QStringLiteral("frbmenu"));
    if (!field || !results || !bar) return 1;
    // The lists are read from the moment the field has the keyboard.
    QElapsedTimer timer;
    timer.start();
    field->setFocus();
    pressKey(field, u'x');
    results->viewport()->repaint();
    const double first = msSince(timer);
    pressKey(field, u'\b');
    field->clearFocus();
    QCoreApplication::processEvents();
    timer.restart();
    field->setFocus();
    QTest::qWait(2000); // a user moving to the keyboard
    timer.restart();
    pressKey(field, u'x');
    results->viewport()->repaint();
    const double firstAfterFocus = msSince(timer);
    pressKey(field, u'\b');

    QList<double> filter, scan, widget;
    QList<QPair<double, QString>> slowest;
    qsizetype rowsSeen = 0;
    QString text;
    QRect place = bar->geometry();
    for (int round = 0; round < 5; ++round) {
        for (const QString &steps : typing(round)) {
            for (QChar c : steps) {
                text = c == u'\b' ? text.chopped(1) : text + c;
                QCoreApplication::processEvents();
                timer.restart();
                pressKey(field, c);
                results->viewport()->repaint();
                filter << msSince(timer);
                slowest.append({filter.last(), text});
                rowsSeen = std::max(rowsSeen, qsizetype(results->model()->rowCount()));
                if (text.isEmpty()) continue;

                timer.restart();
                const QStringList found = all.filter(text, Qt::CaseInsensitive);
                scan << msSince(timer);

                timer.restart();
                auto *list = new QListWidget(bar->parentWidget());
                list->setUniformItemSizes(true);
                list->setGeometry(place);
                list->addItems(all.filter(text, Qt::CaseInsensitive));
                list->show();
                list->repaint();
                widget << msSince(timer);
                delete list;
            }
        }
    }

    std::printf("%d categories x %d entries, %lld keys typed (most rows shown: %lld)\n",
                kCategories, kEntries, static_cast<long long>(filter.size()),
                static_cast<long long>(rowsSeen));
    std::printf("first key at once (reads all list files):         %8.2f ms\n", first);
    std::printf("first key after the field had the focus a moment: %8.2f ms\n", firstAfterFocus);
    std::printf("filter, key to painted list:   median %8.2f ms  max %8.2f ms\n", median(filter),
                maximum(filter));
    std::printf("reference: bare scan in memory: median %8.2f ms  max %8.2f ms\n", median(scan),
                maximum(scan));
    std::printf("reference: scan + list widget:  median %8.2f ms  max %8.2f ms\n", median(widget),
                maximum(widget));
    std::sort(slowest.begin(), slowest.end(), [](auto &a, auto &b) { return a.first > b.first; });
    for (int i = 0; i < 5; ++i)
        std::printf("  slow key: %6.2f ms for \"%s\"\n", slowest[i].first,
                    qPrintable(slowest[i].second));
    // 100 ms is where a response stops reading as instant; a frame is 16 ms.
    std::printf("target: filter median <= 16 ms and <= bare scan median; filter max <= 100 ms\n");
    fixture.close();
    return 0;
}
