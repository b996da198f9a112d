// Makes one sanitizer report on purpose. scripts/sanitize runs it before the
// tests to show that a report fails the run, and that a leak in our own
// handler of an engine signal is not hidden by the engine's suppressions.
#include "shell/engine.h"

#include <QApplication>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Out of line, so that no copy of the pointer outlives it on the stack.
[[gnu::noinline]] void leakFromHandler() {
    char *volatile lost = new char[64];
    lost[0] = 1;
    lost = nullptr;
}

[[gnu::noinline]] void scrubStack() {
    volatile char scratch[4096];
    for (char &c : const_cast<char(&)[4096]>(scratch))
        c = 0;
}

} // namespace

int main(int argc, char *argv[]) {
    const char *mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "overflow") == 0) {
        std::vector<int> v(4);
        volatile int i = 4;
        return v.data()[i];
    }
    if (std::strcmp(mode, "undefined") == 0) {
        volatile int x = INT_MAX;
        return x + argc;
    }
    if (std::strcmp(mode, "leak-in-handler") == 0) {
        EngineOptions options;
        options.remoteDebugging = false;
        prepareEngine(options);
        QApplication app(argc, argv);
        QWebEngineProfile profile;
        QWebEnginePage page(&profile);
        QObject::connect(&page, &QWebEnginePage::loadFinished, &app, [&app] {
            leakFromHandler();
            scrubStack();
            std::fputs("canary: leaked from the page's handler\n", stderr);
            app.quit();
        });
        page.load(QUrl(QStringLiteral("about:blank")));
        return app.exec();
    }
    return 2;
}
