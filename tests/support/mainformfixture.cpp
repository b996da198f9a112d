/*
 * Builds and tears down a main window for tests inside a temporary program directory. The
 * constructor lays out the Wallpapers and Base folders and copies the JPEG wallpapers found under
 * SV_PROGRAM_DIR. create() makes a fresh engine profile and window from the options, after
 * adjustOptions has seen them, and show() waits for the window to be exposed and its template page
 * to load. create() may be called again to restart, because it discards the previous window and
 * profile first. The destructor frees the window, then the profile, then keeps trying to delete
 * the folder for up to three seconds.
 */
#include "mainformfixture.h"

#include "shell/engine.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QWebEngineProfile>

namespace {
// Counts profiles made in this process so each gets a distinct name (test1, test2, …), even across
// fixtures and restarts.
int g_profileCount = 0;
}

MainFormFixture::MainFormFixture() {
    m_dir.setAutoRemove(false); // removed by hand once the engine has let go
    QDir().mkpath(path(QStringLiteral("Wallpapers")));
    QDir().mkpath(path(QStringLiteral("Base")));
    // Only *.jpg files are copied; a missing shipped folder gives an empty list, so nothing is
    // copied.
    QDir shipped(QStringLiteral(SV_PROGRAM_DIR "/Wallpapers"));
    for (const QString &name : shipped.entryList({QStringLiteral("*.jpg")}, QDir::Files))
        QFile::copy(shipped.filePath(name), path(QStringLiteral("Wallpapers/") + name));
}

MainFormFixture::~MainFormFixture() {
    // The window goes before the profile it uses, and both go before the folder is removed.
    m_form.reset();
    delete m_profile;
    // The engine may still write into the profile for a moment after it is gone.
    if (!QTest::qWaitFor([this] { return QDir(m_dir.path()).removeRecursively(); }, 3000))
        qWarning("test folder %s could not be removed", qPrintable(m_dir.path()));
}

QString MainFormFixture::path(const QString &relative) const {
    return m_dir.path() + u'/' + relative;
}

void MainFormFixture::writeFile(const QString &relative, const QByteArray &bytes) const {
    writeTestFile(path(relative), bytes);
}

QByteArray MainFormFixture::readFile(const QString &relative) const {
    QFile f(path(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void MainFormFixture::useSeparateDataFolder() {
    m_separateData = true;
    QDir().mkpath(path(QStringLiteral("data/Base")));
}

TMainForm &MainFormFixture::start() {
    create();
    return show();
}

TMainForm &MainFormFixture::create() {
    // A restart: the old window and its profile go first.
    m_form.reset();
    delete m_profile;
    const ProgramDir dir = m_separateData ? ProgramDir(m_dir.path(), path(QStringLiteral("data")))
                                          : ProgramDir(m_dir.path());
    m_profile = createEngineProfile(dir, nullptr, QStringLiteral("test%1").arg(++g_profileCount));
    TMainForm::Options options;
    options.dir = dir;
    options.profile = m_profile;
    // Stands in for opening links in the desktop's browser: it records each URL and reports
    // success, so tests can compare openedExternally.
    options.openUrl = [this](const QUrl &url) {
        openedExternally.append(url);
        return true;
    };
    // adjustOptions sees the fully filled options, so whatever it sets replaces the values above.
    if (adjustOptions) adjustOptions(options);
    m_form = std::make_unique<TMainForm>(options);
    return *m_form;
}

TMainForm &MainFormFixture::show() {
    m_form->show();
    m_form->activateWindow();
    // Failures here only warn; the test goes on and its own checks decide.
    if (!QTest::qWaitForWindowExposed(m_form.get())) qWarning("main window not exposed");
    // Start-up is over once the template browser's blank page is in.
    if (!QTest::qWaitFor([this] { return m_form->templatePageLoaded(); }, 10000))
        qWarning("template page not loaded");
    return *m_form;
}

void MainFormFixture::close() {
    // With no window, close() only resets the empty pointer.
    if (m_form) m_form->close();
    m_form.reset();
}
