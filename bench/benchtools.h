#pragma once

// What the benchmarks that type into a field share: timing and figures.
#include "shell/engine.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QList>
#include <QTest>
#include <algorithm>

namespace BenchTools {

// The engine as the tests set it up: no debugging port, no update check
// (nothing leaves the machine). Before the application exists.
inline void prepareBenchEngine() {
    qputenv("SOLVIRTA_UPDATE_CHECK", "0");
    EngineOptions engineOptions;
    engineOptions.remoteDebugging = false;
    prepareEngine(engineOptions);
}

inline double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline double maximum(const QList<double> &values) {
    return *std::max_element(values.cbegin(), values.cend());
}

inline double msSince(const QElapsedTimer &timer) {
    return timer.nsecsElapsed() / 1e6;
}

// A character typed as the keyboard sends it, or '\b' for Backspace.
inline void pressKey(QLineEdit *field, QChar c) {
    if (c == u'\b')
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace BenchTools
