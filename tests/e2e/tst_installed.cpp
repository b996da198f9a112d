// The built solvirta as users start it: where it keeps its files (a portable
// copy, an installed one, one in a folder the user cannot write), one running
// instance per data folder, and its command line.
#include "httpserver.h"

#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <signal.h>

namespace {

const QString kBin = QStringLiteral(SV_PROGRAM_DIR);
const QString kWallpaper = QStringLiteral("Wallpapers/7b662280d7ad8d640df80f9bb7e79016.jpg");

// Every file and folder below `dir`, relative, with its size.
QStringList snapshot(const QString &dir) {
    // Each entry is a relative path plus its size, with -1 for folders, sorted; two snapshots are
    // equal only if nothing was added, removed or resized.
    QStringList out;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        out << QDir(dir).relativeFilePath(it.filePath()) + u' ' +
                   QString::number(it.fileInfo().isDir() ? -1 : it.fileInfo().size());
    }
    out.sort();
    return out;
}

// The pages the running program shows, from its debugging port.
QStringList openPages() {
    QNetworkAccessManager nam;
    // Asks the debugging port's /json list; a timeout or an error gives an empty list.
    QNetworkReply *reply =
        nam.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:9000/json"))));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    loop.exec();
    QStringList urls;
    if (reply->isFinished() && reply->error() == QNetworkReply::NoError) {
        for (const QJsonValue &page : QJsonDocument::fromJson(reply->readAll()).array())
            urls << page.toObject().value(QStringLiteral("url")).toString();
    }
    reply->deleteLater();
    return urls;
}

// A copy of the program directory as a user would have it.
class ProgramCopy {
public:
    ProgramCopy() {
        // Others get read and enter rights on the temporary folder, so a process run as another
        // user can reach the copy inside it.
        QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) |
                                                QFileDevice::ExeOther | QFileDevice::ReadOther);
        program = m_dir.filePath(QStringLiteral("program"));
        home = m_dir.filePath(QStringLiteral("home"));
        // program holds the binaries with Base and Wallpapers, as a user's copy would; home
        // becomes HOME for each started process.
        QDir().mkpath(program + QStringLiteral("/Base"));
        QDir().mkpath(program + QStringLiteral("/Wallpapers"));
        QDir().mkpath(home);
        for (const QString &name : {QStringLiteral("solvirta"), QStringLiteral("Tidbrom")}) {
            QFile::copy(kBin + u'/' + name, program + u'/' + name);
            // Permissions are copied from the build, so the binaries stay executable.
            QFile::setPermissions(program + u'/' + name, QFile::permissions(kBin + u'/' + name));
        }
        QFile::copy(kBin + u'/' + kWallpaper, program + u'/' + kWallpaper);
    }
    ~ProgramCopy() {
        // Kills any started process still running before the temporary folder is removed.
        for (auto &p : m_running) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
        // Make what a test locked up removable again.
        QProcess::execute(QStringLiteral("chmod"),
                          {QStringLiteral("-R"), QStringLiteral("u+rwX"), m_dir.path()});
    }

    void install() {
        // An empty solvirta.installed file beside the binary is what makes this copy an installed
        // one in these cases.
        QFile(program + QStringLiteral("/solvirta.installed")).open(QIODevice::WriteOnly);
    }
    // With HOME redirected and XDG_DATA_HOME removed, an installed copy's data is expected here,
    // under the fake home.
    QString userData() const { return home + QStringLiteral("/.local/share/solvirta"); }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.remove(QStringLiteral("XDG_DATA_HOME"));
        return env;
    }

    QProcess *start(const QStringList &args = {}, QProcessEnvironment env = {},
                    const QStringList &runAs = {}) {
        // An empty env means the copy's own environment. runAs, when given, is a command prefix
        // that the binary and its args are appended to. Each process stays owned by m_running
        // until the copy is destroyed.
        if (env.isEmpty()) env = environment();
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(env);
        // Without captureErrors, stderr passes through to the log; with it, both streams stay
        // readable by the caller.
        if (!captureErrors) process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (runAs.isEmpty()) {
            process->start(program + QStringLiteral("/solvirta"), args);
        } else {
            process->start(runAs.first(), runAs.mid(1) +
                                              QStringList{program + QStringLiteral("/solvirta")} +
                                              args);
        }
        process->waitForStarted();
        m_running.push_back(std::move(process));
        return m_running.back().get();
    }

    // Closed the way a desktop closes it; true when it ended normally.
    static bool stop(QProcess *process) {
        ::kill(static_cast<pid_t>(process->processId()), SIGTERM);
        // Allows up to 30 seconds after SIGTERM; a crash or a timeout gives false.
        return process->waitForFinished(30000) && process->exitStatus() == QProcess::NormalExit;
    }

    QString program;
    QString home;
    bool captureErrors = false;

private:
    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<QProcess>> m_running;
};

bool waitUntilServing() {
    // Waits up to a minute for the debugging port to list at least one page.
    return QTest::qWaitFor([] { return !openPages().isEmpty(); }, 60000);
}

} // namespace

class TestInstalled : public QObject {
    Q_OBJECT
    TestHttpServer m_server;

private slots:
    void initTestCase() {
        m_server.html("/one", "<title>one</title>1");
        m_server.html("/two", "<title>two</title>2");
    }

    void commandLine_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        // Each row gives the arguments, the expected exit code, and a text that must appear on
        // stdout or stderr.
        QTest::newRow("help") << QStringList{"--help"} << 0 << "Использование: solvirta";
        QTest::newRow("version") << QStringList{"--version"} << 0 << "Сольвирта 4";
        QTest::newRow("unknown option") << QStringList{"--frobnicate", "http://127.0.0.1:1/"} << 2
                                        << "неизвестный параметр «--frobnicate»";
    }
    void commandLine() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        ProgramCopy copy;
        copy.captureErrors = true;
        QProcess *p = copy.start(args);
        QVERIFY(p->waitForFinished(10000));
        QCOMPARE(p->exitCode(), exitCode);
        const QString said =
            QString::fromUtf8(p->readAllStandardOutput() + p->readAllStandardError());
        QVERIFY2(said.contains(output), qPrintable(said));
        // Help must also name the binary's full path.
        if (args.first() == u"--help") QVERIFY2(said.contains(copy.program), qPrintable(said));
        // Nothing started, nothing written.
        QCOMPARE(snapshot(copy.home), QStringList());
    }

    // Where the files go: beside a portable copy; into the user's data folder
    // for an installed copy, leaving the program directory as it was.
    void dataFolder_data() {
        QTest::addColumn<bool>("installed");
        QTest::newRow("portable") << false;
        QTest::newRow("installed") << true;
    }
    void dataFolder() {
        QFETCH(bool, installed);
        ProgramCopy copy;
        // The marker file is the only difference between the two rows.
        if (installed) copy.install();
        // Taken before the start, so an installed copy can be shown to leave its program folder
        // untouched.
        const QStringList before = snapshot(copy.program);
        QProcess *p = copy.start({m_server.address(QStringLiteral("/one"))});
        QVERIFY(waitUntilServing());
        QVERIFY(ProgramCopy::stop(p));
        // Portable data goes beside the binary; installed data goes under the fake home.
        const QString data = installed ? copy.userData() : copy.program;
        QVERIFY(QFile::exists(data + QStringLiteral("/conf.ini")));
        QVERIFY(QFileInfo(data + QStringLiteral("/Cache")).isDir());
        QVERIFY(QFileInfo(data + QStringLiteral("/Base")).isDir());
        if (installed) {
            QCOMPARE(snapshot(copy.program), before);
        } else {
            // (The engine's own ~/.pki and the GL driver's ~/.cache are not ours.)
            QVERIFY(!QFileInfo::exists(copy.userData()));
            QVERIFY(!QFileInfo::exists(copy.home + QStringLiteral("/.local/share")));
        }
    }

    // An ordinary user running a copy in a folder only root may write.
    void unwritableProgramDirectory() {
        ProgramCopy copy;
        // home is given to nobody so the unprivileged run can write there, while program becomes
        // readable and enterable by all but writable only by its owner.
        QVERIFY(QProcess::execute(QStringLiteral("chown"),
                                  {QStringLiteral("-R"), QStringLiteral("nobody"), copy.home}) ==
                0);
        QVERIFY(QProcess::execute(
                    QStringLiteral("chmod"),
                    {QStringLiteral("-R"), QStringLiteral("a+rX,go-w"), copy.program}) == 0);
        const QStringList before = snapshot(copy.program);
        QProcessEnvironment env = copy.environment();
        // Offscreen rendering and a runtime folder under home let the program start as nobody
        // without display access.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), copy.home);
        // setpriv switches to nobody's user and group and drops supplementary groups before
        // running the binary.
        const QStringList asNobody = {QStringLiteral("setpriv"), QStringLiteral("--reuid=nobody"),
                                      QStringLiteral("--regid=nogroup"),
                                      QStringLiteral("--clear-groups"), QStringLiteral("--")};
        QProcess *p = copy.start({}, env, asNobody);
        QVERIFY(waitUntilServing());
        QVERIFY(ProgramCopy::stop(p));
        QVERIFY(QFile::exists(copy.userData() + QStringLiteral("/conf.ini")));
        QVERIFY(QFileInfo(copy.userData() + QStringLiteral("/Cache")).isDir());
        // Nothing was written into the program folder; the data went to nobody's home instead.
        QCOMPARE(snapshot(copy.program), before);
    }

    // A second start hands its addresses to the first and ends; a socket left
    // by a killed run does not stop the next start.
    void oneInstancePerDataFolder() {
        ProgramCopy copy;
        QProcess *first = copy.start();
        QVERIFY(waitUntilServing());
        const QString one = m_server.address(QStringLiteral("/one"));
        const QString two = m_server.address(QStringLiteral("/two"));
        // Same program folder and HOME as the first, so this start must hand both addresses over
        // and exit with code 0.
        QProcess *second = copy.start({one, two});
        QVERIFY(second->waitForFinished(20000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(openPages().contains(one) && openPages().contains(two), 20000);
        QCOMPARE(first->state(), QProcess::Running);

        // A kill leaves the program no chance to clean up, so the restart must cope with whatever
        // the killed run left behind.
        first->kill();
        QVERIFY(first->waitForFinished(10000));
        QProcess *restarted = copy.start();
        QVERIFY(waitUntilServing());
        // A handover to the restarted instance must work as well.
        QProcess *handing = copy.start({two});
        QVERIFY(handing->waitForFinished(20000));
        QCOMPARE(handing->exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(openPages().contains(two), 20000);
        QVERIFY(ProgramCopy::stop(restarted));
    }

    // With "Восстанавливать вкладки при запуске" on, the open tabs are on disk
    // as they change: a killed run's tabs come back at the next start.
    void tabsComeBackAfterAKill() {
        ProgramCopy copy;
        // Written before the first start, so tab saving is on from the beginning.
        QFile session(copy.program + QStringLiteral("/session.ini"));
        QVERIFY(session.open(QIODevice::WriteOnly));
        session.write("[Session]\nRestoreTabs=1\n");
        session.close();
        const QString one = m_server.address(QStringLiteral("/one"));
        const QString two = m_server.address(QStringLiteral("/two"));
        QProcess *first = copy.start({one, two});
        QVERIFY(waitUntilServing());
        QTRY_VERIFY_WITH_TIMEOUT(openPages().contains(one) && openPages().contains(two), 20000);
        const auto saved = [&session] {
            QFile file(session.fileName());
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        // Waits until both addresses are in session.ini before the kill, since only what is on
        // disk can come back.
        QTRY_VERIFY_WITH_TIMEOUT(saved().contains(one) && saved().contains(two), 10000);
        first->kill();
        QVERIFY(first->waitForFinished(10000));
        QProcess *again = copy.start();
        QVERIFY(waitUntilServing());
        QTRY_VERIFY_WITH_TIMEOUT(openPages().contains(one) && openPages().contains(two), 20000);
        QVERIFY(ProgramCopy::stop(again));
    }

    // Two data folders (two users, or two copies) run side by side.
    void separateDataFoldersDoNotMeet() {
        // Each copy has its own home, so the two installed data folders differ.
        ProgramCopy a;
        ProgramCopy b;
        a.install();
        b.install();
        QProcess *first = a.start();
        QVERIFY(waitUntilServing());
        QProcess *second = b.start();
        // Still running after three seconds means it did not hand over to the first instance and
        // exit.
        QVERIFY(!second->waitForFinished(3000)); // a program of its own, still running
        QVERIFY(ProgramCopy::stop(second));
        QVERIFY(ProgramCopy::stop(first));
    }
};

QTEST_GUILESS_MAIN(TestInstalled)
#include "tst_installed.moc"
