#pragma once

#include "browser/tchromium.h"
#include "modalanswer.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

// Small steps of window tests that drive a real browser.
namespace PageTools {

// Runs `start` and waits for the browser's next load to end; that load's result.
inline bool waitForLoad(TChromium *browser, const std::function<void()> &start) {
    QSignalSpy finished(browser, &QWebEngineView::loadFinished);
    start();
    if (!finished.wait(20000)) return false;
    return finished.last().value(0).toBool();
}

// Runs a script in the page's main frame and waits for its result.
inline QVariant evaluate(TChromium *browser, const QString &script) {
    auto result = std::make_shared<std::optional<QVariant>>();
    browser->page()->runJavaScript(script, [result](const QVariant &value) { *result = value; });
    for (int i = 0; i < 500 && !result->has_value(); ++i)
        QTest::qWait(10);
    return result->value_or(QVariant());
}

// Waits until the page takes mouse input (a freshly shown view drops the
// first events), moving the mouse to `pos`.
inline bool waitForMouseInput(TChromium *browser, const QPoint &pos) {
    evaluate(browser, QStringLiteral("window.svMouse = false; addEventListener('mousemove', "
                                     "function() { window.svMouse = true; }, true); true"));
    for (int i = 0; i < 100; ++i) {
        QTest::mouseMove(browser->focusProxy(), pos + QPoint(i % 2, 0));
        if (evaluate(browser, QStringLiteral("window.svMouse")).toBool()) return true;
        QTest::qWait(50);
    }
    return false;
}

// Right-clicks the page at `pos` and returns the context menu that opens.
inline QMenu *openContextMenu(TChromium *browser, const QPoint &pos) {
    if (!waitForMouseInput(browser, pos)) return nullptr;
    QTest::mouseClick(browser->focusProxy(), Qt::RightButton, {}, pos);
    QMenu *menu = nullptr;
    for (int i = 0; i < 100 && !menu; ++i) {
        menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) QTest::qWait(50);
    }
    return menu;
}

// Calls `handle` with the next modal window once it is shown (for dialogs
// that a click opens and that hold the click until they close).
inline void whenModalShown(const std::function<void(QWidget *)> &handle) {
    ModalAnswer::next(handle);
}

} // namespace PageTools
