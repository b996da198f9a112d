// Opening a category whose list file holds 10,000 entries, against making,
// filling and showing a plain list widget with the same entries at the same
// place of the same window, in the same run.
#include "catalog/framebar.h"
#include "mainformfixture.h"
#include "shell/application.h"
#include "shell/engine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <algorithm>
#include <cstdio>

namespace {

// Twenty-one rounds is an odd count, so the median is one measured value: index 21/2 = 10, the
// 11th of the sorted 21.
constexpr int kEntries = 10000;
constexpr int kRounds = 21;

// Sorts its own copy and takes the element at size/2, which is the upper middle for an even count;
// it needs at least one value.
double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double msSince(const QElapsedTimer &timer) {
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[]) {
    EngineOptions engineOptions;
    engineOptions.remoteDebugging = false;
    prepareEngine(engineOptions);
    QApplication app(argc, argv);
    setUpApplication(app);

    QStringList entries;
    QByteArray file;
    // Each entry goes both into the list file, ended by CRLF, and into entries, so the plain list
    // widget gets exactly the strings the category shows.
    for (int i = 0; i < kEntries; ++i) {
        entries << QStringLiteral("site%1.example/path?q=%1").arg(i);
        file += entries.last().toUtf8() + "\r\n";
    }

    MainFormFixture fixture;
    fixture.writeFile(QStringLiteral("Base/5.kd"), file);
    TMainForm &form = fixture.start();
    auto *bar = form.findChild<TFrameBar *>(QStringLiteral("frbmenu"));
    // The whole frame at once: the unfolding is for the eye only.
    bar->setAnimationDuration(0);

    QList<double> catalog, plain, uniform;
    for (int round = 0; round < kRounds; ++round) {
        // Pending events from the previous round are handled before the timer starts, so they are
        // not counted in this round.
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        bar->openItem(5);
        QWidget *frame = bar->frame(5);
        // repaint paints at once, inside the timed span, where update would only schedule painting
        // for later.
        frame->repaint();
        catalog << msSince(timer);
        // The frame's rectangle is shifted by its parent's offset, so the plain list built below
        // lands on the same spot of the window.
        const QRect place = frame->geometry().translated(frame->parentWidget()->pos());
        // The run stops with exit code 1 if the frame's list lacks entries, so a partly read file
        // is never reported as a time.
        if (frame->findChild<QListWidget *>()->count() != kEntries) return 1;
        bar->closeItem();

        // Each round also times two references: a default list widget and one with uniform item
        // sizes.
        for (bool uniformSizes : {false, true}) {
            QCoreApplication::processEvents();
            timer.restart();
            auto *list = new QListWidget(bar->widget());
            list->setUniformItemSizes(uniformSizes);
            list->setGeometry(place);
            list->addItems(entries);
            list->show();
            list->repaint();
            (uniformSizes ? uniform : plain) << msSince(timer);
            // The reference list is destroyed before the next round, so no extra widget stays in
            // the window.
            delete list;
        }
    }

    const double c = median(catalog);
    const double p = median(plain);
    const double u = median(uniform);
    std::printf("medians of %d rounds, %d entries\n", kRounds, kEntries);
    std::printf("open the category (read, frame, side bar, paint): %8.2f ms\n", c);
    // A ratio of 1.50 would be, for example, 30 ms to open the category against 20 ms for the
    // plain list.
    std::printf("plain list widget (fill, show, paint):             %8.2f ms  ratio %.2f\n", p,
                c / p);
    std::printf("plain list widget with uniform item sizes:         %8.2f ms  ratio %.2f\n", u,
                c / u);
    std::printf("target: ratio <= 1.50\n");
    fixture.close();
    return 0;
}
