/*
 * Drives a real main window, with a test HTTP server held by the test object, to check that the
 * browser's keyboard commands work while a page has the focus: switching and closing tabs, back,
 * forward, reload, the address bar, zoom and Esc, plus the find bar and the menus that list the
 * shortcuts. The test pages carry a text field and a keydown listener that stores each key in a
 * page-side keys array, so pageKeys can show whether a command key leaked into the page. Every key
 * goes through press to whichever widget holds the focus, as a real keystroke would.
 * focusPageField has to run before any check of the page's keys, because it empties that array.
 */
#include "browser/browsercommands.h"
#include "browser/findbar.h"
#include "browser/pagecontrol.h"
#include "browser/tchromium.h"
#include "browser/zoomsteps.h"
#include "httpserver.h"
#include "mainformfixture.h"
#include "pagetools.h"
#include "testmain.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace {

// Both lookups go by the widgets' object names, so renaming them in the form breaks these tests.
TPageControl *tabsOf(TMainForm &f) {
    return f.findChild<TPageControl *>(QStringLiteral("pgctabs"));
}
QLineEdit *addressOf(TMainForm &f) {
    return f.findChild<QLineEdit *>(QStringLiteral("edtAddress"));
}

// Opens the address in the active tab and waits for the page.
bool open(TMainForm &f, const QString &address) {
    // Callers treat a false result as a failed open and stop the test there.
    return PageTools::waitForLoad(f.activeBrowser(), [&] { f.openInActiveTab(address); });
}

// Puts the keyboard focus into the page's text field, as a click there would,
// and waits until the page takes keys (a freshly focused view drops the
// first ones); the page's record of keys then starts empty.
bool focusPageField(TMainForm &f) {
    TChromium *b = f.activeBrowser();
    b->setFocus();
    // The script moves the page's own focus to the field; the widget focus is checked separately
    // below, waiting at most 5 seconds.
    PageTools::evaluate(b, QStringLiteral("document.getElementById('q').focus(); true"));
    if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == b->focusProxy(); }, 5000))
        return false;
    // Shift is sent up to 100 times, 50 ms apart, for about five seconds in all. It types nothing
    // into the field, so it serves as a probe of whether keys reach the page yet. Once it shows up
    // in keys, the array is reset.
    for (int i = 0; i < 100; ++i) {
        QTest::keyClick(b->focusProxy(), Qt::Key_Shift);
        if (PageTools::evaluate(b, QStringLiteral("keys.indexOf('Shift') >= 0")).toBool())
            return PageTools::evaluate(b, QStringLiteral("keys = []; true")).toBool();
        QTest::qWait(50);
    }
    return false;
}

// A key as the window system delivers it to the widget with the focus.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget *focus = QApplication::focusWidget();
    // With no focus widget the key goes to the active window; with neither, the check fails and
    // returns from press.
    if (!focus) focus = QApplication::activeWindow();
    QVERIFY(focus);
    QTest::keyClick(focus, Qt::Key(key), modifiers);
}

// Typed character by character (QTest::keyClicks knows Latin letters only).
void type(QWidget *widget, const QString &text) {
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The keys the page saw, but for the modifiers pressed with them.
QStringList pageKeys(TChromium *b) {
    // Modifier names are dropped because the Ctrl, Shift and Alt of shortcuts land in keys as
    // well. SkipEmptyParts turns an empty join into an empty list rather than a list holding one
    // empty string.
    return PageTools::evaluate(b, QStringLiteral("keys.filter(function(k) {"
                                                 "return !/^(Control|Shift|Alt)$/.test(k);})"
                                                 ".join(',')"))
        .toString()
        .split(u',', Qt::SkipEmptyParts);
}

} // namespace

class TestBrowserCommands : public QObject {
    Q_OBJECT
    TestHttpServer m_server;

    // Builds the full address of a path on this test's server.
    QString page(const char *path) const { return m_server.address(QString::fromLatin1(path)); }

private slots:
    void initTestCase() {
        // The listener is registered with capture set to true, so the keys are recorded before any
        // handler in the page could stop them.
        const QString field =
            QStringLiteral("<input id=q><script>window.keys=[];addEventListener('keydown',"
                           "function(e){keys.push(e.key);},true);</script>");
        m_server.page("/a", QStringLiteral("A"), field);
        m_server.page("/b", QStringLiteral("B"), field);
        m_server.page("/c", QStringLiteral("C"), field);
        // The find page holds the same word three times, in forms that differ only in letter case,
        // plus one unrelated word, for the match counts in findBar.
        m_server.page("/find", QStringLiteral("Find"),
                      QStringLiteral("<p>Кот и кошка. КОТ спит. А это кот.</p><p>собака</p>"));
        TestHttpServer::Response slow;
        // hold keeps the response back until releaseHeld, so the page stays in the loading state
        // while Esc is tested.
        slow.hold = true;
        slow.body = "<html><head><title>Slow</title></head><body>" + QByteArray(4000, 'x') +
                    "</body></html>";
        m_server.route("/slow", slow);
    }

    void tabKeysWorkInsideThePage() {
        MainFormFixture fx;
        TMainForm &f = fx.start();
        QVERIFY(open(f, page("/a")));
        QVERIFY(focusPageField(f));
        TPageControl *tabs = tabsOf(f);

        // Ctrl+T: the new-tab command (start picture, empty address bar).
        press(Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->currentIndex(), 1);
        // The new tab shows the start picture instead of a page, so its browser widget stays
        // hidden.
        QVERIFY(f.activeBrowser()->isHidden());
        QVERIFY(addressOf(f)->text().isEmpty());
        QVERIFY(open(f, page("/b")));
        QVERIFY(focusPageField(f));

        // Ctrl+Tab and Ctrl+Shift+Tab go round, as clicks on the tabs would.
        press(Qt::Key_Tab, Qt::ControlModifier);
        // From index 1 of two tabs, Ctrl+Tab wraps round to 0, and Ctrl+Shift+Tab from 0 wraps
        // back to 1.
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(addressOf(f)->text(), page("/a"));
        // Switching tabs must hand the keyboard to the page that is shown, so the next shortcut
        // starts from there.
        QTRY_COMPARE(QApplication::focusWidget(), f.activeBrowser()->focusProxy());
        press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(addressOf(f)->text(), page("/b"));
        QVERIFY(focusPageField(f));
        // Ctrl+PageUp steps to the previous tab, here from index 1 to 0.
        press(Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 0);

        // Ctrl+W by the close rule: the leftmost tab stays, and the page
        // gets no part of the key.
        QVERIFY(focusPageField(f));
        press(Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(tabs->count(), 2);
        press(Qt::Key_X);
        // focusPageField emptied the page's keys, so x alone proves that neither the W nor the
        // Ctrl reached the page.
        QTRY_COMPARE(pageKeys(f.activeBrowser()), QStringList{QStringLiteral("x")});
        press(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 1);
        QVERIFY(focusPageField(f));
        // Index 1 is not the leftmost tab, so this Ctrl+W closes it and tab A remains.
        press(Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(f.activeBrowser()->title(), QStringLiteral("A"));
    }

    void pageKeysWorkInsideThePage() {
        MainFormFixture fx;
        TMainForm &f = fx.start();
        QVERIFY(open(f, page("/a")));
        QVERIFY(open(f, page("/b")));
        TChromium *b = f.activeBrowser();

        QVERIFY(focusPageField(f));
        // Alt+Left and Alt+Right each start a load, so they are pressed inside waitForLoad.
        QVERIFY(PageTools::waitForLoad(b, [] { press(Qt::Key_Left, Qt::AltModifier); }));
        QCOMPARE(b->title(), QStringLiteral("A"));
        QVERIFY(focusPageField(f));
        QVERIFY(PageTools::waitForLoad(b, [] { press(Qt::Key_Right, Qt::AltModifier); }));
        QCOMPARE(b->title(), QStringLiteral("B"));

        for (const QKeyCombination reload :
             {QKeyCombination(Qt::Key_F5), QKeyCombination(Qt::ControlModifier, Qt::Key_R)}) {
            // Each reload key must cause exactly one more request for /b, which shows that the
            // page is fetched from the server again.
            const int before = m_server.hits("/b");
            QVERIFY(focusPageField(f));
            QVERIFY(PageTools::waitForLoad(
                b, [&] { press(reload.key(), reload.keyboardModifiers()); }));
            QCOMPARE(m_server.hits("/b"), before + 1);
        }

        for (const QKeyCombination address :
             {QKeyCombination(Qt::ControlModifier, Qt::Key_L), QKeyCombination(Qt::Key_F6)}) {
            QVERIFY(focusPageField(f));
            // Both keys move the focus to the address bar and select its whole text, the current
            // address.
            press(address.key(), address.keyboardModifiers());
            QCOMPARE(QApplication::focusWidget(), addressOf(f));
            QCOMPARE(addressOf(f)->selectedText(), page("/b"));
        }

        // Zoom of the active page only.
        QVERIFY(focusPageField(f));
        // Plus and Equal both zoom in, from 1.0 to 1.1 and then to 1.25, the steps that zoomSteps
        // lists.
        press(Qt::Key_Plus, Qt::ControlModifier);
        press(Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(b->zoomFactor(), 1.25);
        // The level shows for a moment in the status bar, and in "Вид".
        QCOMPARE(f.statusBar()->currentMessage(), QStringLiteral("Масштаб: 125 %"));
        QCOMPARE(f.findChild<QAction *>(QStringLiteral("actZoomLevel"))->text(),
                 QStringLiteral("Масштаб: 125 %"));
        // The message clears itself after ZoomMessageMs; the extra 2000 ms is slack for a slow
        // run.
        QTRY_COMPARE_WITH_TIMEOUT(f.statusBar()->currentMessage(), QString(),
                                  TMainForm::ZoomMessageMs + 2000);
        // Ctrl+Minus goes one step down, from 1.25 to 1.1; Ctrl+0 resets to 1.0, and the next step
        // below that is 0.9.
        press(Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(b->zoomFactor(), 1.1);
        press(Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(b->zoomFactor(), 1.0);
        press(Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(b->zoomFactor(), 0.9);
        // If only x reaches the page, none of the zoom keys did.
        press(Qt::Key_X);
        QTRY_COMPARE(pageKeys(b), QStringList{QStringLiteral("x")});
        f.newTab();
        QVERIFY(open(f, page("/c")));
        // The new tab starts at 1.0 while the first tab keeps 0.9, so the zoom level belongs to
        // each tab.
        QCOMPARE(f.activeBrowser()->zoomFactor(), 1.0);
        QCOMPARE(b->zoomFactor(), 0.9);
        // Opened on another tab, "Вид" shows that tab's level.
        auto *view = f.findChild<QAction *>(QStringLiteral("actZoomLevel"))->parent();
        // Invoking the menu's aboutToShow, as opening it would, is what refreshes the label to the
        // active tab's level.
        QMetaObject::invokeMethod(qobject_cast<QMenu *>(view), "aboutToShow");
        QCOMPARE(f.findChild<QAction *>(QStringLiteral("actZoomLevel"))->text(),
                 QStringLiteral("Масштаб: 100 %"));
    }

    void escapeStopsALoadAndIsThePagesOtherwise() {
        MainFormFixture fx;
        TMainForm &f = fx.start();
        QVERIFY(open(f, page("/a")));
        TChromium *b = f.activeBrowser();
        QVERIFY(focusPageField(f));
        press(Qt::Key_Escape);
        // With no load running, Esc must reach the page unchanged.
        QTRY_COMPARE(pageKeys(b), QStringList{QStringLiteral("Escape")});

        QSignalSpy finished(b, &QWebEngineView::loadFinished);
        b->loadInMainFrame(page("/slow"));
        // Both waits make sure the view is loading and the request has reached the server before
        // any Esc is pressed.
        QTRY_VERIFY(b->isLoading());
        QTRY_COMPARE(m_server.hits("/slow"), 1);
        // The find bar's own Esc closes the bar, the load goes on.
        press(Qt::Key_F, Qt::ControlModifier);
        // With false, of only looks up the tab's bar; a tab that never opened one gives null, as
        // findBar shows.
        TFindBar *bar = TFindBar::of(b, false);
        QVERIFY(bar && bar->isVisible());
        press(Qt::Key_Escape);
        QVERIFY(bar->isHidden());
        QTRY_COMPARE(QApplication::focusWidget(), b->focusProxy());
        QVERIFY(b->isLoading());
        // This second Esc, with the bar gone and the focus back in the page, stops the load, and
        // loadFinished reports false.
        press(Qt::Key_Escape);
        QTRY_VERIFY(!finished.isEmpty());
        QCOMPARE(finished.last().value(0).toBool(), false);
        QVERIFY(!b->isLoading());
        // Lets the held /slow response go, so the server is not left holding it.
        m_server.releaseHeld();
    }

    void menusListTheKeys() {
        MainFormFixture fx;
        TMainForm &f = fx.start();
        auto *commands = f.findChild<QMenu *>(QStringLiteral("mnuNavigation"));
        auto *view = f.findChild<QMenu *>(QStringLiteral("N4"));
        QVERIFY(commands && view);
        // Each listed command must exist, carry a shortcut and sit in either the navigation menu
        // or the view menu.
        const QStringList expected{"actNewTab",   "actCloseTab", "actNextTab", "actPreviousTab",
                                   "actAddress",  "actBack",     "actForward", "actReload",
                                   "actStop",     "actFind",     "actZoomIn",  "actZoomOut",
                                   "actZoomReset"};
        for (const QString &name : expected) {
            auto *action = f.findChild<QAction *>(name);
            QVERIFY2(action, qPrintable(name));
            QVERIFY2(!action->shortcut().isEmpty(), qPrintable(name));
            QVERIFY2(commands->actions().contains(action) || view->actions().contains(action),
                     qPrintable(name));
        }
        QCOMPARE(f.findChild<QAction *>("actNewTab")->shortcut(), QKeySequence("Ctrl+T"));
        QCOMPARE(f.findChild<QAction *>("actFind")->shortcut(), QKeySequence("Ctrl+F"));
        // "Отображать панель закладок" keeps its place at the top of "Вид".
        QCOMPARE(view->actions().first()->objectName(), QStringLiteral("N5"));
    }

    void zoomSteps_data() {
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("larger");
        QTest::addColumn<double>("smaller");
        QTest::newRow("normal") << 1.0 << 1.1 << 0.9;
        QTest::newRow("between steps") << 1.2 << 1.25 << 1.1;
        // Worked rows: 1.2 lies between the steps 1.1 and 1.25, so it moves to those. 1.249, just
        // short of 1.25, counts as that step and goes up to 1.5. The ends, 0.25 and 5.0, stay put
        // in their own direction.
        QTest::newRow("nearly a step") << 1.249 << 1.5 << 1.1;
        QTest::newRow("smallest") << 0.25 << 0.33 << 0.25;
        QTest::newRow("largest") << 5.0 << 5.0 << 4.0;
    }
    void zoomSteps() {
        QFETCH(double, factor);
        QFETCH(double, larger);
        QFETCH(double, smaller);
        QCOMPARE(ZoomSteps::larger(factor), larger);
        QCOMPARE(ZoomSteps::smaller(factor), smaller);
    }

    void findBar() {
        MainFormFixture fx;
        TMainForm &f = fx.start();
        // Nothing to find in a tab that shows the start picture.
        press(Qt::Key_F, Qt::ControlModifier);
        // The start picture has no page, so Ctrl+F creates no bar at all.
        QVERIFY(!f.findChild<TFindBar *>());

        QVERIFY(open(f, page("/find")));
        TChromium *b = f.activeBrowser();
        // Ctrl+F is pressed only once the page holds the focus, so it travels the way a user's key
        // would.
        QTRY_COMPARE(QApplication::focusWidget(), b->focusProxy());
        press(Qt::Key_F, Qt::ControlModifier);
        TFindBar *bar = TFindBar::of(b, false);
        QVERIFY(bar && bar->isVisible());
        QCOMPARE(QApplication::focusWidget(), bar->field());
        // One row under the page, which keeps the rest of the sheet, also in
        // a window larger than the page asks for.
        f.resize(1500, 980);
        QTRY_COMPARE(b->parentWidget()->height() > 800, true);
        QTRY_COMPARE(bar->height(), bar->sizeHint().height());
        QVERIFY(bar->height() < 2 * bar->field()->sizeHint().height());
        // The browser must keep nearly all of its parent's height, less than two bar heights short
        // of it.
        QVERIFY(b->height() > b->parentWidget()->height() - 2 * bar->height());

        type(bar->field(), QStringLiteral("кот"));
        // The search ignores letter case, so the word's three forms give three matches.
        QTRY_COMPARE(bar->countText(), QStringLiteral("1 из 3"));
        // Return and the next button step forward, from 1 to 2 to 3; from 3, the next Return wraps
        // to 1.
        press(Qt::Key_Return);
        QTRY_COMPARE(bar->countText(), QStringLiteral("2 из 3"));
        QTest::mouseClick(bar->findChild<QToolButton *>("btnFindNext"), Qt::LeftButton);
        QTRY_COMPARE(bar->countText(), QStringLiteral("3 из 3"));
        // press sends to the focused widget, so the field gets the focus again to make sure the
        // Return after the button click reaches it.
        bar->field()->setFocus();
        press(Qt::Key_Return);
        QTRY_COMPARE(bar->countText(), QStringLiteral("1 из 3"));
        // Shift+Return searches backwards, wrapping from 1 to 3, and the previous button steps
        // back to 2.
        press(Qt::Key_Return, Qt::ShiftModifier);
        QTRY_COMPARE(bar->countText(), QStringLiteral("3 из 3"));
        QTest::mouseClick(bar->findChild<QToolButton *>("btnFindPrevious"), Qt::LeftButton);
        QTRY_COMPARE(bar->countText(), QStringLiteral("2 из 3"));
        // The letter is added to the text, making a word that occurs nowhere, so the count shows
        // NoMatches.
        type(bar->field(), QStringLiteral("ё"));
        QTRY_COMPARE(bar->countText(), TFindBar::NoMatches);

        // A tab of its own has a bar of its own.
        f.newTab();
        QVERIFY(open(f, page("/find")));
        QVERIFY(!TFindBar::of(f.activeBrowser(), false));
        QTRY_COMPARE(QApplication::focusWidget(), f.activeBrowser()->focusProxy());
        press(Qt::Key_F, Qt::ControlModifier);
        TFindBar *second = TFindBar::of(f.activeBrowser(), false);
        QVERIFY(second && second != bar && second->field()->text().isEmpty());
        type(second->field(), QStringLiteral("собака"));
        QTRY_COMPARE(second->countText(), QStringLiteral("1 из 1"));
        // Back on the first tab, its bar shows again, still holding its own text.
        tabsOf(f)->tabBar()->setCurrentIndex(0);
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->field()->text(), QStringLiteral("котё"));

        // Esc closes it and hands the keyboard back to the page; Ctrl+F opens
        // it again with the text selected, searching anew.
        bar->field()->setFocus();
        press(Qt::Key_Escape);
        QVERIFY(bar->isHidden());
        QTRY_COMPARE(QApplication::focusWidget(), b->focusProxy());
        press(Qt::Key_F, Qt::ControlModifier);
        QVERIFY(bar->isVisible());
        // The whole text is selected, so the Backspace that follows empties the field before the
        // new word is typed.
        QCOMPARE(bar->field()->selectedText(), QStringLiteral("котё"));
        press(Qt::Key_Backspace);
        type(bar->field(), QStringLiteral("кошка"));
        QTRY_COMPARE(bar->countText(), QStringLiteral("1 из 1"));
        // The close button hides the bar just as Esc does.
        QTest::mouseClick(bar->findChild<QToolButton *>("btnFindClose"), Qt::LeftButton);
        QVERIFY(bar->isHidden());
    }
};

SV_TEST_MAIN(TestBrowserCommands)
#include "tst_browsercommands.moc"
