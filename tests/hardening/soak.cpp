// Long use of one main window: tabs opened, loaded and closed, every category
// of the side bar opened and closed, pop-ups in bursts, round after round. The memory of the whole
// process tree (the program and the engine's helper processes) after the last round must stay
// within 10% of its value after the first, and no page process may crash.
// Run by scripts/soak, not by ctest.
#include "browser/pagecontrol.h"
#include "browser/tabmanager.h"
#include "browser/tchromium.h"
#include "catalog/categorytable.h"
#include "catalog/framebar.h"
#include "httpserver.h"
#include "mainformfixture.h"
#include "testmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QWebEnginePage>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kTabsPerRound = 30; // 300 in ten rounds
constexpr int kTabsAtOnce = 10;
constexpr int kBurstsPerRound = 2; // of kPopupsPerBurst each: 1,000 in ten rounds
constexpr int kPopupsPerBurst = 50;
constexpr int kCategoryOpensPerRound = 2; // every category 20 times in ten rounds
constexpr int kEntriesPerList = 2000;

// Proportional set size (KiB) of a process and all its descendants.
qint64 treePss(pid_t root, int *processes, qint64 *own) {
    QHash<pid_t, QList<pid_t>> children;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool ok = false;
        const pid_t pid = entry.toInt(&ok);
        if (!ok) continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray line = stat.readAll();
        // "pid (comm) state ppid ...": the name may hold spaces and parentheses.
        const QList<QByteArray> rest = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (rest.size() > 1) children[pid_t(rest[1].toInt())].append(pid);
    }
    qint64 total = 0;
    *processes = 0;
    QList<pid_t> pending{root};
    while (!pending.isEmpty()) {
        const pid_t pid = pending.takeFirst();
        pending += children.value(pid);
        QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
        if (!rollup.open(QIODevice::ReadOnly)) continue;
        ++*processes;
        for (const QByteArray &l : rollup.readAll().split('\n')) {
            if (!l.startsWith("Pss:")) continue;
            const qint64 pss = l.mid(4).trimmed().split(' ').first().toLongLong();
            total += pss;
            if (pid == root) *own = pss;
        }
    }
    return total;
}

} // namespace

class Soak : public QObject {
    Q_OBJECT
    TestHttpServer m_server;
    MainFormFixture m_fixture;
    TMainForm *m_form = nullptr;
    int m_tabsOpened = 0;
    int m_popupsAsked = 0;
    int m_popupTabs = 0;
    int m_crashes = 0;
    int m_categoryOpens = 0;

    TPageControl *tabs() { return m_form->findChild<TPageControl *>(QStringLiteral("pgctabs")); }

    // Every browser of the window reports a crashed page process.
    void watchBrowsers() {
        for (TChromium *browser : m_form->findChildren<TChromium *>()) {
            if (browser->property("svSoakWatched").toBool()) continue;
            browser->setProperty("svSoakWatched", true);
            connect(browser->page(), &QWebEnginePage::renderProcessTerminated, this,
                    [this](QWebEnginePage::RenderProcessTerminationStatus status) {
                        if (status != QWebEnginePage::NormalTerminationStatus) ++m_crashes;
                    });
            connect(browser, &TChromium::OnBeforePopup, this, [this] { ++m_popupsAsked; });
        }
    }

    // Closes every tab but the first, the active one last to first, as the
    // close rule allows.
    void closeAllButFirst() {
        while (tabs()->count() > 1) {
            tabs()->setCurrentIndex(tabs()->count() - 1);
            QVERIFY(m_form->tabs().pgctabsCloseBtnClick(tabs()->count() - 1));
            QCoreApplication::processEvents();
        }
    }

    void openAndCloseTabs() {
        for (int batch = 0; batch < kTabsPerRound / kTabsAtOnce; ++batch) {
            QList<TChromium *> opened;
            for (int i = 0; i < kTabsAtOnce; ++i) {
                m_form->newTab();
                watchBrowsers();
                m_form->openInActiveTab(
                    m_server.address(QStringLiteral("/page?n=%1").arg(m_tabsOpened++)));
                opened << m_form->activeBrowser();
            }
            for (TChromium *browser : opened)
                QTRY_COMPARE_WITH_TIMEOUT(browser->title(), QStringLiteral("Soak page"), 30000);
            closeAllButFirst();
        }
    }

    // Every category of the side bar opened with a click on its title and
    // closed with a second click; its frame is made and destroyed each time.
    void openEveryCategory() {
        auto *bar = m_form->findChild<TFrameBar *>(QStringLiteral("frbmenu"));
        QVERIFY(bar);
        bar->setAnimationDuration(0);
        for (int pass = 0; pass < kCategoryOpensPerRound; ++pass) {
            for (int i = 0; i < bar->count(); ++i) {
                QTest::mouseClick(bar->title(i), Qt::LeftButton);
                QCOMPARE(bar->openIndex(), i);
                QVERIFY(bar->frame(i));
                QCoreApplication::processEvents();
                QTest::mouseClick(bar->title(i), Qt::LeftButton);
                QCOMPARE(bar->openIndex(), -1);
                ++m_categoryOpens;
            }
            // The closed frames are deleted later: let that happen.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    void popupBursts() {
        for (int burst = 0; burst < kBurstsPerRound; ++burst) {
            const int before = m_popupsAsked;
            m_form->openInActiveTab(m_server.address(QStringLiteral("/burst?r=%1").arg(burst)));
            QTRY_COMPARE_WITH_TIMEOUT(m_popupsAsked - before, kPopupsPerBurst, 30000);
            QTest::qWait(200); // the tabs the pop-ups asked for
            watchBrowsers();
            m_popupTabs += tabs()->count() - 1;
            closeAllButFirst();
        }
    }

    // The tree's memory once the closed pages are gone: freed memory the
    // allocator still holds goes back first, and the least of a few samples
    // counts, so that a collection running just then does not.
    qint64 settledPss(int *processes, qint64 *own) {
        // No page of the server stays open, nor does the server's own record
        // of requests grow with the rounds.
        m_form->openInActiveTab(QStringLiteral("about:blank"));
        m_server.clearRequests();
        QTest::qWait(1000);
        // What the closed pages left in the page process's script heap is
        // collected now rather than whenever the engine gets to it
        // (scripts/soak starts the engine with gc() exposed).
        for (TChromium *browser : m_form->findChildren<TChromium *>())
            browser->page()->runJavaScript(QStringLiteral("if (window.gc) { gc(); gc(); }"));
        QTest::qWait(1000);
        malloc_trim(0);
        qint64 least = 0;
        for (int i = 0; i < 5; ++i) {
            qint64 ownNow = 0;
            const qint64 now = treePss(getpid(), processes, &ownNow);
            if (least == 0 || now < least) {
                least = now;
                *own = ownNow;
            }
            QTest::qWait(400);
        }
        return least;
    }

private slots:
    void initTestCase() {
        m_server.page("/page", QStringLiteral("Soak page"),
                      QStringLiteral("<h1>Страница</h1><canvas id=c width=400 height=300>"
                                     "</canvas><ul id=l></ul><script>"
                                     "var c=document.getElementById('c').getContext('2d');"
                                     "for(var i=0;i<200;i++){c.fillRect(i,i,50,50);}"
                                     "var l=document.getElementById('l');"
                                     "for(var i=0;i<500;i++){var e=document.createElement('li');"
                                     "e.textContent='пункт '+i;l.appendChild(e);}</script>"));
        m_server.page("/popup", QStringLiteral("Pop-up"));
        m_server.page("/burst", QStringLiteral("Burst"),
                      QStringLiteral("<script>for(var i=0;i<%1;i++)"
                                     "window.open('/popup?n='+i);</script>")
                          .arg(kPopupsPerBurst));
        // Half the categories read a long list from Base/, the others show
        // their built-in lists.
        for (int position = 0; position < CategoryTable::Count; position += 2) {
            QByteArray list;
            for (int i = 0; i < kEntriesPerList; ++i)
                list += QStringLiteral("Сайт %1 — http://127.0.0.1:%2/site%1\r\n")
                            .arg(i)
                            .arg(m_server.port())
                            .toUtf8();
            m_fixture.writeFile(CategoryTable::listFile(position), list);
        }
        m_form = &m_fixture.start();
        watchBrowsers();
    }

    void soak() {
        const int rounds = qEnvironmentVariableIntValue("SV_SOAK_ROUNDS") > 0
                               ? qEnvironmentVariableIntValue("SV_SOAK_ROUNDS")
                               : 10;
        std::vector<std::pair<const char *, std::function<void()>>> steps = {
            {"tabs", [this] { openAndCloseTabs(); }},
            {"categories", [this] { openEveryCategory(); }},
            {"pop-ups", [this] { popupBursts(); }},
        };
        const QStringList only =
            qEnvironmentVariable("SV_SOAK_STEPS").split(u' ', Qt::SkipEmptyParts);
        if (!only.isEmpty())
            std::erase_if(
                steps, [&](const auto &step) { return !only.contains(QLatin1String(step.first)); });

        std::printf("soak: %d rounds of %d tabs, every category opened %d times and %d pop-ups\n",
                    rounds, kTabsPerRound, kCategoryOpensPerRound,
                    kBurstsPerRound * kPopupsPerBurst);
        std::printf("%5s %6s %10s %7s %11s %9s %8s %11s %8s %7s\n", "round", "tabs", "categories",
                    "pop-ups", "pop-up tabs", "processes", "PSS MiB", "program MiB", "heap MiB",
                    "seconds");
        qint64 first = 0, last = 0;
        QElapsedTimer clock;
        clock.start();
        for (int round = 1; round <= rounds; ++round) {
            for (const auto &[name, run] : steps) {
                run();
                if (QTest::currentTestFailed()) QFAIL(qPrintable(QStringLiteral("in ") + name));
            }
            int processes = 0;
            qint64 own = 0;
            last = settledPss(&processes, &own);
            if (round == 1) first = last;
            // The program's own heap in use: a leak of ours grows it round after round.
            const double heap = mallinfo2().uordblks / 1048576.0;
            std::printf("%5d %6d %10d %7d %11d %9d %8.1f %11.1f %8.1f %7lld\n", round, m_tabsOpened,
                        m_categoryOpens, m_popupsAsked, m_popupTabs, processes, last / 1024.0,
                        own / 1024.0, heap, clock.elapsed() / 1000);
            std::fflush(stdout);
        }
        // For a heap profiler: stop with everything still allocated, so that
        // what grew over the rounds shows as not freed.
        if (qEnvironmentVariableIsSet("SV_SOAK_EXIT_AT_END")) {
            std::fflush(stdout);
            _exit(0);
        }
        const double growth = first > 0 ? 100.0 * (last - first) / first : 0;
        std::printf("soak: PSS after round 1 %.1f MiB, after round %d %.1f MiB (%+.1f%%, limit "
                    "+10%%); page processes crashed: %d\n",
                    first / 1024.0, rounds, last / 1024.0, growth, m_crashes);
        QCOMPARE(m_crashes, 0);
        QVERIFY2(last <= first + first / 10, "the process tree grew by more than 10%");
    }
};

SV_TEST_MAIN(Soak)
#include "soak.moc"
