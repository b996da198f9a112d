// Checks 5,000 entries over 50 host names, all answered by one loopback
// server (its own thread, a port per name) after a random delay each, and
// sets the time taken beside the least any checker could take within the
// same limits (8 at once, 2 per host). Memory is read before and after
// each of the runs.
#include "catalog/linkcheck.h"
#include "httpserver.h"
#include "loopbacknames.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QThread>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int Hosts = 50;
constexpr int Entries = 5000;
constexpr int Runs = 3;
constexpr int MinDelayMs = 2;
constexpr int MaxDelayMs = 20;

double rssMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QRandomGenerator random(20261213);
    QList<int> delays(Entries);
    for (int &d : delays)
        d = int(random.bounded(MinDelayMs, MaxDelayMs + 1));

    // The server answers on a thread of its own, as a remote one would.
    QThread serverThread;
    serverThread.start();
    QObject anchor;
    anchor.moveToThread(&serverThread);
    TestHttpServer *server = nullptr;
    QList<quint16> ports;
    QMetaObject::invokeMethod(
        &anchor,
        [&] {
            server = new TestHttpServer;
            server->setKeepAlive(true);
            ports << server->port();
            for (int h = 1; h < Hosts; ++h)
                ports << server->addPort();
            for (int i = 0; i < Entries; ++i)
                server->route("/e" + QByteArray::number(i),
                              TestHttpServer::answer(200, {}, delays[i]));
        },
        Qt::BlockingQueuedConnection);

    LoopbackNames names;
    QStringList entries;
    QList<qint64> hostWork(Hosts, 0);
    qint64 work = 0;
    for (int h = 0; h < Hosts; ++h)
        names.add(QStringLiteral("host%1.test").arg(h), ports[h]);
    for (int i = 0; i < Entries; ++i) {
        const int h = i % Hosts;
        entries << QStringLiteral("http://host%1.test/e%2").arg(h).arg(i);
        hostWork[h] += delays[i];
        work += delays[i];
    }
    const LinkCheckOptions limits;
    const double idealMs =
        std::max(double(work) / limits.maxParallel,
                 double(*std::max_element(hostWork.cbegin(), hostWork.cend())) / limits.perHost);

    LinkChecker checker(limits);
    checker.setResolver(names.resolver());
    int working = 0;
    QObject::connect(&checker, &LinkChecker::resultReady, [&working](const LinkResult &r) {
        if (r.state == LinkState::Working) ++working;
    });

    std::printf("link check: %d entries, %d hosts, delays %d-%d ms, at most %d at once and %d "
                "per host\n",
                Entries, Hosts, MinDelayMs, MaxDelayMs, limits.maxParallel, limits.perHost);
    std::printf("ideal %.0f ms\n", idealMs);
    std::printf("RSS before: %.1f MB\n", rssMb());
    for (int run = 1; run <= Runs; ++run) {
        working = 0;
        QSignalSpy finished(&checker, &LinkChecker::finished);
        QElapsedTimer timer;
        timer.start();
        checker.start(entries);
        finished.wait(600000);
        const double ms = timer.nsecsElapsed() / 1e6;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The server's record of requests is no part of the checker's memory.
        QMetaObject::invokeMethod(
            &anchor, [&] { server->clearRequests(); }, Qt::BlockingQueuedConnection);
        std::printf("run %d: %.0f ms, %.3f x ideal, %d of %d working, RSS after %.1f MB\n", run, ms,
                    ms / idealMs, working, Entries, rssMb());
    }

    QMetaObject::invokeMethod(
        &anchor, [&] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return 0;
}
