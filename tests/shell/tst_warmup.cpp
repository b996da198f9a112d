#include "shell/warmup.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

bool threadNamed(const QByteArray &name) {
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name) return true;
    }
    return false;
}

} // namespace

class TestWarmUp : public QObject {
    Q_OBJECT
private slots:
    // The session bus is open once the start-up threads are done: the main
    // thread, which the first page view makes wait for it, finds it open.
    void opensTheSessionBus() {
        const QByteArray busThread("QDBusConnection");
        QVERIFY2(!threadNamed(busThread), "the bus was open before the start-up threads ran");
        { const WarmUp warmUp; }
        QVERIFY(threadNamed(busThread));
    }
};

SV_TEST_MAIN(TestWarmUp)
#include "tst_warmup.moc"
