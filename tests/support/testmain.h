#pragma once

#include "shell/application.h"
#include "shell/engine.h"

#include <QApplication>
#include <QTest>

// Like QTEST_MAIN, with the engine prepared before the application exists
// (no debugging port: only the end-to-end test uses it).
#define SV_TEST_MAIN(TestClass)                                                                    \
    int main(int argc, char *argv[]) {                                                             \
        /* No test reaches the update check's real hosts, nor does a program it starts. */         \
        qputenv("SOLVIRTA_UPDATE_CHECK", "0");                                                     \
        EngineOptions engineOptions;                                                               \
        engineOptions.remoteDebugging = false;                                                     \
        prepareEngine(engineOptions);                                                              \
        QApplication app(argc, argv);                                                              \
        setUpApplication(app);                                                                     \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestClass tc;                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
