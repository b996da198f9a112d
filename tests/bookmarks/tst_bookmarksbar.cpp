/*
 * Drives the real main window through MainFormFixture to test the bookmarks toolbar with mouse and
 * key events sent as a user would. The tests cover the order and size of the slot and quick-site
 * buttons, the context menu's edit, delete and hide actions, and the add/edit dialog's checks on
 * input. They also check which tab an address opens in, served by a local TestHttpServer, and that
 * changes reach conf.ini both at once and across restarts. Each test may write a conf.ini before
 * start(). Every widget helper resolves its widget by object name from the started form, so it
 * only works after start().
 */
#include "bookmarks/bookmarksbar.h"
#include "bookmarks/frmaddfasturl.h"
#include "bookmarks/quicksitebar.h"
#include "browser/pagecontrol.h"
#include "browser/tchromium.h"
#include "common/inifile.h"
#include "httpserver.h"
#include "mainformfixture.h"
#include "modalanswer.h"
#include "notes/notespanel.h"
#include "settings/settingsfiles.h"
#include "settings/skinmanager.h"
#include "settings/tfrmconfig.h"
#include "slotstext.h"
#include "testmain.h"
#include "ui/metrics.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// Object names of the quick-site buttons, in the order the tlbFavorite toolbar must hold them; the
// narrow-bar test checks each of these 14 names.
const QStringList kQuickSites = {"ToolButton25", "ToolButton10", "ToolButton13", "ToolButton5",
                                 "ToolButton12", "ToolButton6",  "ToolButton11", "ToolButton7",
                                 "ToolButton1",  "ToolButton21", "ToolButton18", "ToolButton22",
                                 "ToolButton23", "ToolButton24"};

// A conf.ini holding these slots (others keep their defaults).
QByteArray confWith(const QList<std::pair<int, QString>> &entries, bool barShown = true) {
    // CRLF-separated INI text whose N5 Checked key carries the bar's shown flag; e.g.
    // confWith({{5, "a.ru"}}) gives
    // "[N5]\r\nChecked=1\r\n[tlbfu5]\r\nVisible=1\r\nCaption=a.ru\r\n".
    QByteArray text = "[N5]\r\nChecked=" + QByteArray(barShown ? "1" : "0") + "\r\n";
    // One tlbfuN section per entry marks that slot visible with its caption; slots not listed get
    // no section at all.
    for (const auto &[slot, caption] : entries)
        text += QStringLiteral("[tlbfu%1]\r\nVisible=1\r\nCaption=%2\r\n")
                    .arg(slot)
                    .arg(caption)
                    .toUtf8();
    return text;
}

// A right-click as the window system delivers it, with its context-menu event.
void rightClick(QWidget *widget, QPoint pos = {}) {
    // A null point, the default, means the centre; QPoint(0, 0) is also null, so the top-left
    // corner cannot be asked for.
    if (pos.isNull()) pos = widget->rect().center();
    QWidget *window = widget->window();
    // The click goes to the top-level QWindow at window coordinates, so Qt's own window handling
    // picks the widget under the point and raises the context-menu event, as a widget-level QTest
    // click would not.
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, widget->mapTo(window, pos));
}

} // namespace

class TestBookmarksBar : public QObject {
    Q_OBJECT

    std::unique_ptr<MainFormFixture> m_fixture;
    // Parented to the test object, but cleanup() deletes it itself so each test function gets a
    // fresh server.
    TestHttpServer *m_server = nullptr;

    // A null conf leaves whatever conf.ini is already there, which keptAcrossRestarts needs to
    // restart on the file the last close wrote.
    TMainForm &start(const QByteArray &conf = {}) {
        if (!conf.isNull()) m_fixture->writeFile(QStringLiteral("conf.ini"), conf);
        return m_fixture->start();
    }
    TMainForm &form() { return m_fixture->form(); }
    // The form's first BookmarksBar child; null before start().
    BookmarksBar *bar() { return form().findChild<BookmarksBar *>(); }
    QToolBar *tlbFastUrl() { return form().findChild<QToolBar *>(QStringLiteral("tlbFastUrl")); }
    QToolButton *tool(const QString &name) { return form().findChild<QToolButton *>(name); }
    // Slot n is the button named tlbfuN, e.g. slot(5) finds "tlbfu5".
    QToolButton *slot(int n) { return tool(QStringLiteral("tlbfu%1").arg(n)); }
    TfrmAddFastUrl *dialog() { return bar()->dialog(); }
    QLineEdit *edtnamefu() { return dialog()->findChild<QLineEdit *>(QStringLiteral("edtnamefu")); }

    // Right-click `target`, then choose `item` in the bar's menu with the mouse.
    void chooseFromMenu(QWidget *target, const QString &item, QPoint pos = {}) {
        // The bar's menu is looked up by name before the click, so the wait below can poll its
        // visibility.
        QMenu *menu = form().findChild<QMenu *>(QStringLiteral("ppfasturl"));
        rightClick(target, pos);
        // The menu opens through the event loop, so it is polled rather than checked once.
        QTRY_VERIFY(menu->isVisible());
        QAction *action = nullptr;
        // If several actions share the text, the last one wins; if none match, the check below
        // fails with the item's text as message.
        for (QAction *a : menu->actions()) {
            if (a->text() == item) action = a;
        }
        QVERIFY2(action, qPrintable(item));
        // Clicking the action's geometry centre lets the menu's own mouse handling trigger it, as
        // a user's click would.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        // Waiting for the menu to close keeps the next step from racing the popup.
        QTRY_VERIFY(!menu->isVisible());
    }

    QPoint emptyPartOfBar() {
        QToolBar *bar = tlbFastUrl();
        // 3 px from the right edge at mid-height, e.g. (897, 13) on a 900x26 bar; this assumes the
        // buttons end before the bar's right edge.
        return QPoint(bar->width() - 3, bar->height() / 2);
    }

private slots:
    // With the notes panel open the bar gets narrower: a quick-site button
    // that no longer fits is reached through the toolbar's extension arrow.
    void quickSitesStayReachableInANarrowBar() {
        start();
        auto *notes = form().findChild<NotesPanel *>();
        // The open notes panel takes width from the bar, so some buttons may move into the
        // toolbar's overflow.
        notes->setPanelVisible(true);
        // A button counts as reachable if it is visible itself or if some visible enclosing
        // toolbar shows its extension arrow, named qt_toolbar_ext_button by Qt.
        const auto reachable = [](QWidget *button) {
            if (button->isVisible()) return true;
            for (QWidget *w = button->parentWidget(); w; w = w->parentWidget()) {
                auto *bar = qobject_cast<QToolBar *>(w);
                // Widgets that are not toolbars, and hidden toolbars, cannot offer the arrow, so
                // the walk moves on to the next parent.
                if (!bar || !bar->isVisible()) continue;
                auto *arrow = bar->findChild<QWidget *>(QStringLiteral("qt_toolbar_ext_button"),
                                                        Qt::FindDirectChildrenOnly);
                if (arrow && arrow->isVisible()) return true;
            }
            return false;
        };
        // Each width is tried in turn, from the default main width down to 600 px.
        for (const int width : {Metrics::MainWidth, 800, 600}) {
            form().resize(width, Metrics::MainHeight);
            // Gives the toolbars 100 ms to lay out again at the new width.
            QTest::qWait(100);
            QStringList lost;
            for (const QString &name : kQuickSites) {
                if (!reachable(tool(name))) lost << name;
            }
            // On failure the message names the width and the lost buttons, e.g. "600 ToolButton7
            // ToolButton1".
            QVERIFY2(lost.isEmpty(), qPrintable(QString::number(width) + u' ' + lost.join(u' ')));
        }
    }

    void init() {
        // QtTest calls init() before and cleanup() after every test function, so no test sees
        // another's form or server.
        m_fixture = std::make_unique<MainFormFixture>();
        m_server = new TestHttpServer(this);
    }
    void cleanup() {
        m_fixture.reset();
        delete m_server;
    }

    void layout() {
        // Six slots are set, out of numeric order, to show that placement follows bar order, not
        // slot number.
        start(confWith(
            {{1, "one"}, {2, "two"}, {4, "four"}, {5, "five"}, {9, "nine"}, {15, "fifteen"}}));
        QToolBar *fastUrl = tlbFastUrl();

        // Quick sites first, then "Открыть в браузере", then the bookmarks in bar order.
        QList<QString> onBar;
        // actions() lists the bar's items in layout order, and each maps to its widget's object
        // name.
        for (QAction *a : fastUrl->actions())
            onBar << fastUrl->widgetForAction(a)->objectName();
        QCOMPARE(onBar.mid(0, 2), QStringList({"tlbFavorite", "ToolButton2"}));
        // All 15 slot buttons stay on the bar in this fixed order whether shown or not; the 13
        // names after the first two are checked in full.
        QCOMPARE(onBar.mid(2), QStringList({"tlbfu5", "tlbfu6", "tlbfu7", "tlbfu8", "tlbfu9",
                                            "tlbfu3", "tlbfu2", "tlbfu15", "tlbfu14", "tlbfu12",
                                            "tlbfu11", "tlbfu10", "tlbfu13", "tlbfu1", "tlbfu4"}));

        // Hidden slots take no room: the shown ones stand left to right in bar order.
        int x = tool(QStringLiteral("ToolButton2"))->mapTo(fastUrl, QPoint()).x();
        // The configured slots listed as they fall in the bar order above, so each must start
        // right of the one before.
        for (int n : {5, 9, 2, 15, 1, 4}) {
            QToolButton *b = slot(n);
            QVERIFY2(b->isVisible(), qPrintable(b->objectName()));
            const int bx = b->mapTo(fastUrl, QPoint()).x();
            QVERIFY2(bx > x, qPrintable(b->objectName()));
            x = bx;
            // Slot buttons have a fixed height of 24 px, and their width must fit the icon plus
            // the whole caption.
            QCOMPARE(b->height(), 24);
            QCOMPARE(b->toolTip(), BookmarksBar::Hint);
            QVERIFY(b->width() >=
                    b->iconSize().width() + b->fontMetrics().horizontalAdvance(b->text()));
        }
        // The nine slots not in the conf are hidden.
        for (int n : {3, 6, 7, 8, 10, 11, 12, 13, 14})
            QVERIFY2(slot(n)->isHidden(), qPrintable(QString::number(n)));
        QCOMPARE(slot(5)->text(), QStringLiteral("five"));
        QCOMPARE(fastUrl->toolTip(), BookmarksBar::Hint);

        auto *favorite = form().findChild<QToolBar *>(QStringLiteral("tlbFavorite"));
        QStringList quick;
        for (QAction *a : favorite->actions()) {
            auto *b = qobject_cast<QToolButton *>(favorite->widgetForAction(a));
            quick << b->objectName();
            // Every quick-site button is 24x25, has a tooltip that also serves as its accessible
            // name, and has an icon.
            QCOMPARE(b->size(), QSize(24, 25));
            QVERIFY(!b->toolTip().isEmpty());
            QCOMPARE(b->accessibleName(), b->toolTip());
            QVERIFY(!b->icon().isNull());
        }
        QCOMPARE(quick, kQuickSites);
        QCOMPARE(tool(QStringLiteral("ToolButton22"))->toolTip(), QStringLiteral("Яндекс"));

        // The contact link stands between "home" and "Настройки".
        auto *nav = form().findChild<QToolBar *>(QStringLiteral("sToolBar2"));
        QStringList navButtons;
        for (QAction *a : nav->actions())
            navButtons << nav->widgetForAction(a)->objectName();
        // indexOf gives -1 if the button is missing; value() then returns an empty string instead
        // of reading out of range, so the test fails rather than crashes.
        const qsizetype contact = navButtons.indexOf(QStringLiteral("ToolButton3"));
        QCOMPARE(navButtons.value(contact - 1), QStringLiteral("ToolButton17"));
        QCOMPARE(navButtons.value(contact + 1), QStringLiteral("ToolButton19"));
        QCOMPARE(tool(QStringLiteral("ToolButton3"))->accessibleName(),
                 QStringLiteral("Написать письмо разработчику"));
    }

    void rightClickThenEditOrDelete() {
        // 40 characters, longer than the 25 the dialog accepts for new text.
        const QString longCaption = QStringLiteral("http://example.org/a/very/long/path/kept");
        start(confWith({{5, "a.ru"}, {2, "b.ru"}, {9, longCaption}}));

        // Edit acts on the button right-clicked; a stored address longer than
        // the edit's limit comes back whole.
        chooseFromMenu(slot(9), QStringLiteral("Изменить закладку"));
        QTRY_VERIFY(dialog()->isVisible());
        QCOMPARE(dialog()->windowTitle(), QStringLiteral("Изменить"));
        // The dialog shows the whole 40-character caption, not one cut to the limit.
        QCOMPARE(edtnamefu()->text(), longCaption);
        QCOMPARE(dialog()->focusWidget(), edtnamefu());
        // Return on the unchanged text closes the dialog and keeps the caption whole.
        QTest::keyClick(edtnamefu(), Qt::Key_Return);
        QTRY_VERIFY(!dialog()->isVisible());
        QCOMPARE(slot(9)->text(), longCaption);

        chooseFromMenu(slot(5), QStringLiteral("Изменить закладку"));
        QTRY_VERIFY(dialog()->isVisible());
        QCOMPARE(edtnamefu()->text(), QStringLiteral("a.ru"));
        // Selecting all first makes the typed text replace the old caption.
        edtnamefu()->selectAll();
        QTest::keyClicks(edtnamefu(), QStringLiteral("z.ru"));
        QTest::mouseClick(dialog()->findChild<QPushButton *>(QStringLiteral("btnOK")),
                          Qt::LeftButton);
        QTRY_VERIFY(!dialog()->isVisible());
        QCOMPARE(slot(5)->text(), QStringLiteral("z.ru"));
        QVERIFY(slot(5)->isVisible());

        // The empty part of the bar acts on the bookmark right-clicked last.
        chooseFromMenu(tlbFastUrl(), QStringLiteral("Удалить закладку"), emptyPartOfBar());
        QTRY_VERIFY(slot(5)->isHidden());
        QCOMPARE(bar()->model().caption(5), QString());

        // So do "Открыть в браузере" and the quick sites.
        rightClick(slot(2));
        QTRY_VERIFY(bar()->menu()->isVisible());
        bar()->menu()->close();
        // Chosen from a button outside the slots, the delete still removes slot 2.
        chooseFromMenu(tool(QStringLiteral("ToolButton2")), QStringLiteral("Удалить закладку"));
        QTRY_VERIFY(slot(2)->isHidden());
        chooseFromMenu(tool(QStringLiteral("ToolButton12")), QStringLiteral("Изменить закладку"));
        QTRY_VERIFY(dialog()->isVisible());
        QCOMPARE(edtnamefu()->text(), QStringLiteral("b.ru"));
        dialog()->close();
        // Slot 9 was never the target of these actions, so it stays shown.
        QVERIFY(slot(9)->isVisible());
    }

    void addThroughTheDialog() {
        start();
        QTRY_VERIFY(tlbFastUrl()->isVisible());

        // Right after start nothing is selected: edit opens empty and takes nothing.
        chooseFromMenu(tlbFastUrl(), QStringLiteral("Изменить закладку"), emptyPartOfBar());
        QTRY_VERIFY(dialog()->isVisible());
        QCOMPARE(edtnamefu()->text(), QString());
        QTest::keyClicks(edtnamefu(), QStringLiteral("x.ru"));
        QTest::keyClick(edtnamefu(), Qt::Key_Return);
        // Return is refused with nothing selected: the dialog stays open and the states stay as at
        // start, only slot 1 shown and empty.
        QVERIFY(dialog()->isVisible());
        QCOMPARE(slotsText(bar()->model().states()), QStringLiteral("v1="));
        dialog()->close();

        chooseFromMenu(tlbFastUrl(), QStringLiteral("Добавить закладку"), emptyPartOfBar());
        QTRY_VERIFY(dialog()->isVisible());
        QCOMPARE(dialog()->windowTitle(), QStringLiteral("Добавить"));
        QCOMPARE(edtnamefu()->text(), QString()); // the edit's text is gone
        QCOMPARE(dialog()->focusWidget(), edtnamefu());
        // Refused input leaves the dialog open.
        QTest::keyClick(edtnamefu(), Qt::Key_Return);
        QVERIFY(dialog()->isVisible());
        QTest::keyClick(edtnamefu(), Qt::Key_Space);
        QTest::keyClick(edtnamefu(), Qt::Key_Return);
        QVERIFY(dialog()->isVisible());
        // A bookmark has 25 characters at most; a longer text, typed or
        // pasted, stays whole in the edit, and the dialog says why it waits.
        auto *tooLong = dialog()->findChild<QLabel *>(QStringLiteral("lblTooLong"));
        QVERIFY(tooLong->isHidden());
        edtnamefu()->clear();
        // 28 characters, 3 over the limit, pasted with Ctrl+V rather than typed.
        QGuiApplication::clipboard()->setText(QStringLiteral("http://example.test/abcdefgh"));
        QTest::keyClick(edtnamefu(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edtnamefu()->text(), QStringLiteral("http://example.test/abcdefgh"));
        QVERIFY(tooLong->isVisible());
        QCOMPARE(tooLong->text(), TfrmAddFastUrl::tooLongText(25));
        // The keypad Enter is refused too while the text is too long.
        QTest::keyClick(edtnamefu(), Qt::Key_Enter);
        QVERIFY(dialog()->isVisible());
        edtnamefu()->clear();
        // 30 characters: 14 before the z's and 16 z's.
        QTest::keyClicks(edtnamefu(), QStringLiteral("a.ru/?x=1&y=2&zzzzzzzzzzzzzzzz"));
        QCOMPARE(edtnamefu()->text(), QStringLiteral("a.ru/?x=1&y=2&zzzzzzzzzzzzzzzz"));
        QVERIFY(tooLong->isVisible());
        QTest::keyClick(edtnamefu(), Qt::Key_Enter);
        QVERIFY(dialog()->isVisible());
        // Five backspaces bring it to 25, the limit, which hides the notice and lets Enter accept.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(edtnamefu(), Qt::Key_Backspace);
        QVERIFY(tooLong->isHidden());
        QTest::keyClick(edtnamefu(), Qt::Key_Enter);
        QTRY_VERIFY(!dialog()->isVisible());

        // The first bookmark goes to the first slot on the bar, and "&" shows as itself.
        QTRY_VERIFY(slot(5)->isVisible());
        // The new bookmark lands in slot 5, the first in bar order; its 25 characters are kept as
        // typed.
        QCOMPARE(bar()->model().caption(5), QStringLiteral("a.ru/?x=1&y=2&zzzzzzzzzzz"));
        // Each "&" is doubled on the button so Qt shows it as a literal rather than a shortcut
        // mark: 25 characters become 27.
        QCOMPARE(slot(5)->text(), QStringLiteral("a.ru/?x=1&&y=2&&zzzzzzzzzzz"));
        // Slot 1 stays shown with no caption after the add.
        QCOMPARE(bar()->model().caption(1), QString());
        QVERIFY(slot(1)->isVisible());
    }

    void hideAndShowTheBar() {
        start();
        // N5 is the checkable menu action that toggles the bar and starts checked.
        QAction *n5 = form().findChild<QAction *>(QStringLiteral("N5"));
        QVERIFY(n5->isChecked());
        QCOMPARE(n5->text(), QStringLiteral("Отображать панель закладок"));
        QVERIFY(form().findChild<QMenu *>(QStringLiteral("N4"))->actions().contains(n5));
        QToolButton *quick = tool(QStringLiteral("ToolButton12"));
        QToolButton *outside = tool(QStringLiteral("ToolButton2"));
        QTRY_VERIFY(quick->isVisible() && outside->isVisible());

        chooseFromMenu(quick, QStringLiteral("Скрыть панель"));
        // Hiding tlbFastUrl also hides the quick sites and ToolButton2, since they sit on it,
        // while ToolButton3 on the navigation bar stays.
        QVERIFY(tlbFastUrl()->isHidden());
        QVERIFY(!quick->isVisible());
        QVERIFY(!outside->isVisible());
        QVERIFY(!n5->isChecked());
        QVERIFY(tool(QStringLiteral("ToolButton3"))->isVisible());

        // Each trigger flips the bar; shown again, it brings back slot 1 with it.
        n5->trigger();
        QTRY_VERIFY(quick->isVisible() && outside->isVisible() && slot(1)->isVisible());
        QVERIFY(n5->isChecked());
        n5->trigger();
        QVERIFY(tlbFastUrl()->isHidden());
        QVERIFY(!n5->isChecked());
    }

    void opensInTheActiveTab_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("address"); // %1: the server's host and port
        QTest::newRow("bookmark without scheme") << "tlbfu5"
                                                 << "%1/bookmark";
        QTest::newRow("quick site, bare host") << "ToolButton12"
                                               << "%1/quick";
        QTest::newRow("quick site, full URL") << "ToolButton25"
                                              << "http://%1/quick";
    }
    void opensInTheActiveTab() {
        QFETCH(QString, button);
        QFETCH(QString, address);
        address = address.arg(QStringLiteral("127.0.0.1:%1").arg(m_server->port()));
        // The path runs from the last '/', e.g. "/quick", and is what the server counts hits
        // under.
        const QString path = address.mid(address.lastIndexOf(u'/'));
        m_server->page(path.toUtf8(), QStringLiteral("Страница"));
        start(confWith({{5, address}}));
        // Points the clicked button's entry in the quick-site address map at the same local
        // address.
        form().findChild<QuickSiteBar *>()->addresses()[button] = address;

        TChromium *browser = form().activeBrowser();
        // Before any page loads, the active browser is hidden behind the start picture.
        QVERIFY(browser->isHidden()); // the start picture shows
        QTest::mouseClick(tool(button), Qt::LeftButton);
        // Exactly one request must arrive within 15 s.
        QTRY_COMPARE_WITH_TIMEOUT(m_server->hits(path.toUtf8()), 1, 15000);
        QVERIFY(browser->isVisible());
        QCOMPARE(form().activeBrowser(), browser);
        // The page loads in the tab that was active; no tab is added.
        QCOMPARE(form().findChild<TPageControl *>(QStringLiteral("pgctabs"))->count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(browser->url().path(), path, 15000);
    }

    void contactPageAlwaysInANewTab() {
        m_server->page("/index/0-3", QStringLiteral("Написать"));
        start();
        const QString contact = m_server->address(QStringLiteral("/index/0-3"));
        // Points the contact button at the local page instead of its usual address.
        form().findChild<QuickSiteBar *>()->addresses()[QStringLiteral("ToolButton3")] = contact;
        auto *tabs = form().findChild<TPageControl *>(QStringLiteral("pgctabs"));
        // Also when the active tab is still empty.
        for (int n = 1; n <= 2; ++n) {
            TChromium *before = form().activeBrowser();
            QTest::mouseClick(tool(QStringLiteral("ToolButton3")), Qt::LeftButton);
            QCOMPARE(tabs->count(), n + 1);
            QCOMPARE(tabs->currentIndex(), n);
            TChromium *browser = form().activeBrowser();
            QVERIFY(browser != before);
            QVERIFY(browser->isVisible());
            // Hits add up over the rounds, so round n expects n.
            QTRY_COMPARE_WITH_TIMEOUT(m_server->hits("/index/0-3"), n, 15000);
            QTRY_COMPARE_WITH_TIMEOUT(browser->url(), QUrl(contact), 15000);
        }
    }

    void keptAcrossRestarts() {
        // First run without conf.ini: the defaults, and every entry written at close.
        start();
        // Closing writes conf.ini, which the first run did not have.
        m_fixture->close();
        const IniFile first = IniFile::load(m_fixture->path(QStringLiteral("conf.ini")));
        // A missing key reads as "<missing>" so it cannot pass for an empty value.
        const auto entry = [&first](const QString &section, const QString &key) {
            return first.value(section, key).value_or(QStringLiteral("<missing>"));
        };
        QCOMPARE(entry("N5", "Checked"), QStringLiteral("1"));
        for (int n = 1; n <= 15; ++n) {
            const QString section = QStringLiteral("tlbfu%1").arg(n);
            // By default only slot 1 is shown, and every slot has an empty Caption key.
            QCOMPARE(entry(section, "Visible"), n == 1 ? QStringLiteral("1") : QStringLiteral("0"));
            QCOMPARE(entry(section, "Caption"), QString(""));
        }

        // Changes of a run reach the next one.
        start();
        BookmarksBar *b = bar();
        // Each add must be opened with beginAdd() before apply(); the two land in slots 5 and 6,
        // the first two in bar order.
        b->model().beginAdd();
        QVERIFY(b->model().apply(QStringLiteral("x.ru")));
        b->model().beginAdd();
        QVERIFY(b->model().apply(QStringLiteral("y.ru")));
        // Makes slot 1 the context target so the delete removes it before the bar is hidden.
        b->tlbfuContextPopup(1);
        b->DeleteFastUrlClick();
        b->HideBarClick();
        m_fixture->close();

        start();
        QCOMPARE(slot(5)->text(), QStringLiteral("x.ru"));
        QVERIFY(tlbFastUrl()->isHidden());
        QVERIFY(!form().findChild<QAction *>(QStringLiteral("N5"))->isChecked());
        // Both added bookmarks survive, and slot 1 stays deleted.
        QCOMPARE(slotsText(bar()->model().states()), QStringLiteral("v5=x.ru v6=y.ru"));
        // Shown again before this close, the bar is visible at the next start.
        form().findChild<QAction *>(QStringLiteral("N5"))->trigger();
        m_fixture->close();

        start();
        QTRY_VERIFY(tlbFastUrl()->isVisible());
        QVERIFY(slot(5)->isVisible());
        QVERIFY(slot(1)->isHidden());
    }

    // Each change reaches conf.ini at once, as the close would write it, so
    // a crash or a kill right after it loses nothing.
    void savedAsTheyChange_data() {
        QTest::addColumn<QString>("change");
        // One row per way the shown state can change: dialog add, dialog edit, menu delete, menu
        // hide, the N5 action and a skin choice.
        for (const char *change : {"add", "edit", "delete", "hide bar", "N5", "skin"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }
    void savedAsTheyChange() {
        QFETCH(QString, change);
        start(confWith({{5, "a.ru"}, {6, "b.ru"}}));
        QTRY_VERIFY(tlbFastUrl()->isVisible());
        const QString conf = m_fixture->path(QStringLiteral("conf.ini"));
        QAction *n5 = form().findChild<QAction *>(QStringLiteral("N5"));
        // The live state and the state read back from disk use the same format, so they can be
        // compared as text.
        const auto shown = [&] {
            return QStringLiteral("%1 bar=%2 %3")
                .arg(slotsText(bar()->model().states()))
                .arg(n5->isChecked())
                .arg(form().skinManager().skinName());
        };
        const auto stored = [&] {
            const MainSettings s = MainSettings::read(conf);
            return QStringLiteral("%1 bar=%2 %3")
                .arg(slotsText(s.bookmarks))
                .arg(s.showBookmarksBar)
                .arg(s.skinName);
        };
        const QString before = shown();

        if (change == "add" || change == "edit") {
            // The cast gives both branches the type QWidget*, since QToolBar* and QToolButton*
            // have no common type for the conditional operator.
            chooseFromMenu(change == "add" ? static_cast<QWidget *>(tlbFastUrl()) : slot(5),
                           change == "add" ? QStringLiteral("Добавить закладку")
                                           : QStringLiteral("Изменить закладку"),
                           change == "add" ? emptyPartOfBar() : QPoint());
            QTRY_VERIFY(dialog()->isVisible());
            // Clearing first makes the edit case replace "a.ru" instead of appending to it.
            edtnamefu()->clear();
            QTest::keyClicks(edtnamefu(), QStringLiteral("x.ru"));
            QTest::keyClick(edtnamefu(), Qt::Key_Return);
            QTRY_VERIFY(!dialog()->isVisible());
        } else if (change == "delete") {
            chooseFromMenu(slot(6), QStringLiteral("Удалить закладку"));
        } else if (change == "hide bar") {
            chooseFromMenu(tlbFastUrl(), QStringLiteral("Скрыть панель"), emptyPartOfBar());
        } else if (change == "N5") {
            n5->trigger();
        } else {
            // Answers the config dialog when it opens modally: it clicks the "Shine" row, then the
            // sBitBtn1 button.
            ModalAnswer answer(
                ModalAnswer::on<TfrmConfig>([](TfrmConfig *dialog) {
                    auto *list = dialog->findChild<QListWidget *>("lstSkinbox");
                    // value(0) gives null instead of throwing if the row is missing.
                    QListWidgetItem *row = list->findItems("Shine", Qt::MatchExactly).value(0);
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                      list->visualItemRect(row).center());
                    QTest::mouseClick(dialog->findChild<QPushButton *>("sBitBtn1"), Qt::LeftButton);
                }),
                true);
            // Y2 opens the config dialog, which the answer above completes.
            form().findChild<QAction *>(QStringLiteral("Y2"))->trigger();
            QVERIFY(answer.answered());
        }
        // The change must alter the shown state, or the disk check would pass without proving
        // anything.
        QVERIFY2(shown() != before, qPrintable(before));
        // Read from disk before any close, the settings must already match what is shown.
        QCOMPARE(stored(), shown());

        // The very bytes the close writes.
        const QByteArray during = m_fixture->readFile(QStringLiteral("conf.ini"));
        m_fixture->close();
        QCOMPARE(m_fixture->readFile(QStringLiteral("conf.ini")), during);
    }
};

// TestBookmarksBar is declared in this .cpp, so its moc output is included at the end of the file.
SV_TEST_MAIN(TestBookmarksBar)
#include "tst_bookmarksbar.moc"
