#pragma once

#include "browser/tchromium.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

// Small steps of window tests that drive a real browser.
namespace PageTools {

// Runs `start` and waits for the browser's next load to end; that load's result.
inline bool waitForLoad(TChromium *browser, const std::function<void()> &start) {
    QSignalSpy finished(browser, &QWebEngineView::loadFinished);
    start();
    if (!finished.wait(20000)) return false;
    return finished.last().value(0).toBool();
}

// Right-clicks the page at `pos` and returns the context menu that opens.
inline QMenu *openContextMenu(TChromium *browser, const QPoint &pos) {
    QWidget *target = browser->focusProxy() ? browser->focusProxy() : browser;
    QTest::mouseClick(target, Qt::RightButton, {}, pos);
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
    auto *poll = new QTimer;
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, handle] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        handle(modal);
    });
    poll->start();
}

} // namespace PageTools
