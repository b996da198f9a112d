#include "common/atomicfile.h"
#include "diskfault.h"
#include "mainformfixture.h"
#include "shell/inifile.h"
#include "testmain.h"

#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

struct Outcome {
    bool written = false;
    QString message; // the error a function returns, or the text the window shows
};

// One writer of the program: the file it writes, what that file holds before,
// and how the write is set off. Each writer meets every fault.
struct Writer {
    QString name;
    QString file; // relative to the program directory
    QByteArray previous;
    bool window = false; // the window runs and shows the failure in a message box
    std::function<Outcome(MainFormFixture &)> write;
};

// Runs `action` and answers the message box it opens; returns the box's text.
QString answerMessageBox(const std::function<void()> &action) {
    QString text;
    QTimer::singleShot(0, [&] {
        (void)QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000);
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            text = box->text();
            box->accept();
        }
    });
    action();
    return text;
}

const QList<Writer> &writers() {
    static const QList<Writer> list = {
        {QStringLiteral("conf.ini at close"), QStringLiteral("conf.ini"),
         "[sSkinManager1]\r\nSkinName=Снег\r\n[N5]\r\nChecked=0\r\n", true,
         [](MainFormFixture &fx) {
             bool closed = false;
             const QString text = answerMessageBox([&] { closed = fx.form().close(); });
             fx.close();
             if (!closed) return Outcome{false, QStringLiteral("the window did not close")};
             return Outcome{text.isEmpty(), text};
         }},
        {QStringLiteral("conf2.ini"), QStringLiteral("conf2.ini"),
         "[edtHome]\r\ntext=http://a.ru/\r\n", false,
         [](MainFormFixture &fx) {
             IniFile ini = IniFile::load(fx.path(QStringLiteral("conf2.ini")));
             ini.writeString(QStringLiteral("edtHome"), QStringLiteral("text"),
                             QStringLiteral("http://b.ru/"));
             Outcome out;
             out.written = ini.save(&out.message);
             return out;
         }},
        // Every file under Base/ goes through the atomic writer.
        {QStringLiteral("a file in Base/"), QStringLiteral("Base/list.kd"), "http://a.ru/\r\n",
         false,
         [](MainFormFixture &fx) {
             Outcome out;
             out.written = writeFileAtomically(fx.path(QStringLiteral("Base/list.kd")),
                                               QByteArray(8192, 'b'), &out.message);
             return out;
         }},
    };
    return list;
}

} // namespace

// Every writer of the program against every way a write fails: the failure
// is said (naming the file, with the reason, where the window shows it), the
// previous file stays as it was, nothing is left behind, and the program runs on.
class TestWriteFaults : public QObject {
    Q_OBJECT
private slots:
    void writeFails_data() {
        QTest::addColumn<int>("writer");
        QTest::addColumn<int>("fault");
        for (int w = 0; w < writers().size(); ++w) {
            for (int f : {DiskFault::ReadOnlyFolder, DiskFault::MissingFolder, DiskFault::DiskFull,
                          DiskFault::FileIsFolder}) {
                // Without its folder the program directory itself would be gone.
                if (f == DiskFault::MissingFolder && !writers()[w].file.contains(u'/')) continue;
                const QString row =
                    writers()[w].name + QStringLiteral(", ") + DiskFault::name(DiskFault::Kind(f));
                QTest::newRow(qPrintable(row)) << w << f;
            }
        }
    }
    void writeFails() {
        QFETCH(int, writer);
        QFETCH(int, fault);
        const Writer &w = writers()[writer];
        MainFormFixture fx;
        fx.writeFile(w.file, w.previous);
        if (w.window) fx.start();

        DiskFault disk(DiskFault::Kind(fault), fx.path(w.file));
        QString error;
        QVERIFY2(disk.arm(&error), qPrintable(error));
        const Outcome out = w.write(fx);
        qInfo("%s: %s", qPrintable(disk.technique()), qPrintable(out.message));
        const QStringList changes = disk.changes();
        disk.disarm();

        QVERIFY2(!out.written, "the write was reported as done");
        QVERIFY2(changes.isEmpty(), qPrintable(changes.join(u'\n')));
        // The reason follows the file's name.
        const QString reasonAfter = w.window ? fx.path(w.file) + QStringLiteral("\": ") : QString();
        QVERIFY2(out.message.size() > reasonAfter.size() + 3, qPrintable(out.message));
        if (w.window) QVERIFY2(out.message.contains(reasonAfter), qPrintable(out.message));

        // And the program carries on: the same writer works once the fault is gone.
        if (fault == DiskFault::FileIsFolder) QDir(fx.path(w.file)).removeRecursively();
        if (fault == DiskFault::MissingFolder) QDir().mkpath(QFileInfo(fx.path(w.file)).path());
        if (w.window) fx.start();
        const Outcome again = w.write(fx);
        QVERIFY2(again.written, qPrintable(again.message));
    }
};

SV_TEST_MAIN(TestWriteFaults)
#include "tst_writefaults.moc"
