#include "catalog/categoryfiles.h"
#include "catalog/categorytable.h"
#include "common/inifile.h"
#include "diskfault.h"
#include "downloads/tdownloader.h"
#include "httpserver.h"
#include "mainformfixture.h"
#include "modalanswer.h"
#include "notes/zamstore.h"
#include "testmain.h"

#include <QAction>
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
    bool silent = false; // the failure is not reported to anyone (downloads)
};

// Runs `action` and answers the message box it opens; returns the box's text.
QString answerMessageBox(const std::function<void()> &action) {
    MessageCatcher catcher;
    action();
    (void)QTest::qWaitFor([&] { return !catcher.messages.isEmpty(); }, 5000);
    return catcher.texts().value(0);
}

ZamRecord oldNote() {
    return ZamRecord::fromText(QStringLiteral("Заметка"),
                               {QStringLiteral("первая строка"), QStringLiteral("вторая")});
}

// Larger than the small file system of a full disk.
QByteArray pictureBytes() {
    return QByteArray("\x89PNG\r\n\x1a\n").append(QByteArray(256 * 1024, 'p'));
}

TestHttpServer &pictureServer() {
    static TestHttpServer *server = [] {
        auto *s = new TestHttpServer(qApp);
        s->route("/picture.png", {200, "image/png", pictureBytes(), {}});
        return s;
    }();
    return *server;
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
        {QStringLiteral("a category's list file"), CategoryTable::listFile(0),
         "http://127.0.0.1/a\r\n", false,
         [](MainFormFixture &fx) {
             Outcome out;
             out.written = CategoryFiles(ProgramDir(fx.path()))
                               .writeList(0, QStringLiteral("Сайт — http://127.0.0.1/b\n"),
                                          TextEncoding::Windows1251, &out.message);
             return out;
         }},
        {QStringLiteral("the names file"), CategoryTable::NamesFile, "Поисковики\r\n", false,
         [](MainFormFixture &fx) {
             Outcome out;
             out.written =
                 CategoryFiles(ProgramDir(fx.path()))
                     .writeNames(CategoryTable::defaultNames(), TextEncoding::Utf8, &out.message);
             return out;
         }},
        {QStringLiteral("the notes file"), NotesFileName, serializeNotes({oldNote()}), false,
         [](MainFormFixture &fx) {
             const ZamRecord note = ZamRecord::fromText(QStringLiteral("Новая заметка"), {});
             Outcome out;
             out.written = saveNotes(fx.path(NotesFileName), {oldNote(), note}, &out.message);
             return out;
         }},
        {QStringLiteral("a downloaded picture"), QStringLiteral("Картинки/рисунок.png"),
         "old picture", false,
         [](MainFormFixture &fx) {
             const QString target = fx.path(QStringLiteral("Картинки/рисунок.png"));
             TDownloader::Create(pictureServer().address(QStringLiteral("/picture.png")), target);
             if (!QTest::qWaitFor([] { return TDownloader::runningCount() == 0; }, 20000))
                 return Outcome{false, QStringLiteral("the download did not end")};
             QFile file(target);
             const bool written =
                 file.open(QIODevice::ReadOnly) && file.readAll() == pictureBytes();
             return Outcome{written, {}};
         },
         /*silent=*/true},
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
        if (!w.silent)
            QVERIFY2(out.message.size() > reasonAfter.size() + 3, qPrintable(out.message));
        if (w.window) QVERIFY2(out.message.contains(reasonAfter), qPrintable(out.message));

        // And the program carries on: the same writer works once the fault is gone.
        if (fault == DiskFault::FileIsFolder) QDir(fx.path(w.file)).removeRecursively();
        if (fault == DiskFault::MissingFolder) QDir().mkpath(QFileInfo(fx.path(w.file)).path());
        if (w.window) fx.start();
        const Outcome again = w.write(fx);
        QVERIFY2(again.written, qPrintable(again.message));
    }

    // conf.ini is written at every change of the bar or the skin: a failing
    // disk says so once, not at every click, until a write succeeds again.
    void failedWritesDuringUseAreReportedOnce() {
        MainFormFixture fx;
        TMainForm &form = fx.start();
        QAction *n5 = form.findChild<QAction *>(QStringLiteral("N5"));
        MessageCatcher catcher;
        const auto failWhile = [&](const std::function<void()> &action) {
            DiskFault disk(DiskFault::ReadOnlyFolder, fx.path(QStringLiteral("conf.ini")));
            QString error;
            if (!disk.arm(&error)) qFatal("%s", qPrintable(error));
            action();
            disk.disarm();
        };
        failWhile([&] {
            for (int i = 0; i < 3; ++i)
                n5->trigger();
        });
        QTest::qWait(100);
        QCOMPARE(catcher.messages.size(), 1);
        QVERIFY2(catcher.messages[0].text.contains(fx.path(QStringLiteral("conf.ini"))),
                 qPrintable(catcher.messages[0].text));

        n5->trigger(); // written, so the next failure is news again
        QTest::qWait(100);
        QCOMPARE(catcher.messages.size(), 1);
        QCOMPARE(IniFile::load(fx.path(QStringLiteral("conf.ini"))).readBool("N5", "Checked", true),
                 n5->isChecked());
        failWhile([&] { n5->trigger(); });
        QTRY_COMPARE(catcher.messages.size(), 2);
    }
};

SV_TEST_MAIN(TestWriteFaults)
#include "tst_writefaults.moc"
