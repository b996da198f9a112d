#include "application.h"
#include "browser/tchromium.h"
#include "browser/trequestfilter.h"
#include "commandline.h"
#include "common/datalocation.h"
#include "common/startuptrace.h"
#include "engine.h"
#include "enginework.h"
#include "mainform.h"
#include "singleinstance.h"
#include "terminationsignals.h"
#include "testscript.h"
#include "warmup.h"

#include <QApplication>
#include <QFileInfo>
#include <QWebEnginePage>
#include <cstdio>

namespace {
void print(FILE *stream, const QString &text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

QStringList argumentsOf(int argc, char *argv[]) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}

constexpr int FirstRequestLimitMs = 50;
constexpr int EngineIdleMs = 5;

// The first page's request leaves before the window's first paint: over a
// real network its round trip then overlaps the drawing instead of following
// it. The window is mapped already; its first paint comes some 10-20 ms later.
void sendFirstRequestBeforePaint(const TMainForm &form, const QWebEngineProfile *profile) {
    const TChromium *first = form.activeBrowser();
    if (!first) return;
    const QString scheme = first->page()->requestedUrl().scheme();
    const TRequestFilter *filter = requestFilterOf(profile);
    if ((scheme != u"http" && scheme != u"https") || !filter) return;
    if (runEngineWorkUntil([filter] { return filter->anySeen(); }, FirstRequestLimitMs,
                           EngineIdleMs))
        StartupTrace::mark("first page's request sent");
}
} // namespace

int main(int argc, char *argv[]) {
    StartupTrace::mark("main");
    // Help, version and errors need no display.
    const CommandLine line = CommandLine::parse(argumentsOf(argc, argv));
    switch (line.action) {
    case CommandLine::Action::Error:
        print(stderr, line.error);
        return 2;
    case CommandLine::Action::Version:
        print(stdout, CommandLine::versionText());
        return 0;
    case CommandLine::Action::Help:
        print(stdout, CommandLine::helpText(DataLocation::folderFor(
                          QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath())));
        return 0;
    case CommandLine::Action::Run:
        break;
    }

    prepareEngine();
    FontConfigLoad fontConfig;
    QApplication app(argc, argv);
    StartupTrace::mark("application");
    const ProgramDir dir = ProgramDir::ofApplication();
    SingleInstance instance(dir.path());
    if (instance.handOver(line.addresses)) return 0;
    instance.listen();
    fontConfig.wait();
    setUpApplication(app);
    // Not before: the thread reads resources, which reads the default locale,
    // and setting that while another thread reads it crashed a start now and then.
    const WarmUp warmUp;
    StartupTrace::mark("fonts, translations, style");

    TMainForm::Options options;
    options.dir = dir;
    options.profile = createEngineProfile(dir, &app);
    StartupTrace::mark("engine profile");
    TMainForm mainForm(options);
    StartupTrace::mark("main window made");
    closeOnTerminationSignals(&mainForm);
    QObject::connect(&instance, &SingleInstance::addressesReceived, &mainForm,
                     &TMainForm::openFromOutside);
    runTestScriptIfAsked(mainForm);
    mainForm.showMaximized();
    StartupTrace::mark("main window shown");
    sendFirstRequestBeforePaint(mainForm, options.profile);
    if (!line.addresses.isEmpty()) mainForm.openFromOutside(line.addresses);
    return app.exec();
}
