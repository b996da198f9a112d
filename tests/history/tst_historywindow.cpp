/*
 * Tests the history through the whole main window, started by MainFormFixture, with pages served
 * by a local TestHttpServer. They check that loading pages records visits and titles. They check
 * the History window, opened with Ctrl+H: day headings, filtering, opening entries, deleting them,
 * and reading more rows on scroll. They also check clearing from the menu, and the address bar's
 * suggestion list, which mixes history with catalogue entries. Widgets are found by object name.
 * visit waits on the store's visit count, not on the page, because recording happens after the
 * load finishes.
 */
#include "browser/tchromium.h"
#include "catalog/framebar.h"
#include "history/history.h"
#include "history/historymodel.h"
#include "history/historywindow.h"
#include "httpserver.h"
#include "mainformfixture.h"
#include "modalanswer.h"
#include "testmain.h"

#include <QAction>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace {

QLineEdit *addressOf(TMainForm &form) {
    // Returns null when the form has no widget with that object name.
    return form.findChild<QLineEdit *>(QStringLiteral("edtAddress"));
}

HistoryStore &storeOf(TMainForm &form) {
    // Gives the form's own store, so tests read and write the same data the window and the address
    // bar use.
    return form.findChild<History *>()->store();
}

QStringList listed(const QAbstractItemModel *model) {
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString address = model->index(row, 0).data(HistoryModel::AddressRole).toString();
        // Rows with an address give the address. Heading rows have none, so they give '#' plus
        // their shown text, for example "#Сегодня".
        rows << (address.isEmpty() ? u'#' + model->index(row, 0).data().toString() : address);
    }
    return rows;
}

// Typed key by key, as letters the keyboard sends (Cyrillic too).
void typeText(QWidget *widget, const QString &text) {
    // Each character is sent as its own key click carrying the text, so the edit reacts once per
    // letter, just as when a user types.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QStringList suggested(const QListWidget *list) {
    // Gives the shown texts of the suggestion rows, top to bottom.
    QStringList rows;
    for (int row = 0; row < list->count(); ++row)
        rows << list->item(row)->text();
    return rows;
}

} // namespace

class TestHistoryWindow : public QObject {
    Q_OBJECT
    TestHttpServer m_server;

    // Turns a server path into the full address the browser loads.
    QString at(const char *path) const { return m_server.address(QString::fromLatin1(path)); }

    // Loads a page into the active tab and waits until the history has it.
    void visit(TMainForm &form, const char *path) {
        const QString address = at(path);
        // Takes the visit count before loading, so a revisit is noticed when the count rises, not
        // merely because the page is already listed.
        const int before = [&] {
            for (const HistoryStore::Entry &e : storeOf(form).entries({}, 100))
                if (e.address == address) return e.visits;
            return 0;
        }();
        form.openInActiveTab(address);
        // Polls the store for up to 20 seconds until the count for this address goes up.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const HistoryStore::Entry &e : storeOf(form).entries({}, 100))
                    if (e.address == address) return e.visits > before;
                return false;
            }(),
            20000);
    }

    HistoryWindow *openWindow(TMainForm &form) {
        // Ctrl+H opens the window. The function returns null if no window with that name exists or
        // it never becomes exposed, and the caller's QVERIFY then fails.
        QTest::keyClick(&form, Qt::Key_H, Qt::ControlModifier);
        auto *window = form.findChild<HistoryWindow *>(QStringLiteral("frmHistory"));
        if (window && !QTest::qWaitForWindowExposed(window)) return nullptr;
        return window;
    }

    void typeInAddress(TMainForm &form, const QString &text) {
        QLineEdit *edit = addressOf(form);
        edit->setFocus();
        // Selecting everything first makes the typed text replace what the edit already holds.
        edit->selectAll();
        typeText(edit, text);
    }

private slots:
    // /late starts with one title and changes it from a script 300 ms later, so its title reaches
    // the history after the visit itself. "/page" is a prefix of "/page-long", which a later test
    // relies on.
    void initTestCase() {
        m_server.page("/first", QStringLiteral("Первая страница"));
        m_server.page("/second", QStringLiteral("Вторая страница"));
        m_server.page("/late", QStringLiteral("Ждёт"),
                      QStringLiteral("<script>setTimeout(function() { document.title = "
                                     "'Поздний заголовок'; }, 300);</script>"));
        m_server.page("/page", QStringLiteral("Набранная"));
        m_server.page("/page-long", QStringLiteral("Длинная страница"));
    }

    void visitsAreRecordedWithTitlesAndCounts() {
        MainFormFixture fx;
        TMainForm &form = fx.start();
        visit(form, "/first");
        visit(form, "/second");
        visit(form, "/first");
        visit(form, "/late");
        // Waits for the late title to arrive; /late is the newest entry, so it is first().
        QTRY_COMPARE_WITH_TIMEOUT(storeOf(form).entries({}, 10).first().title,
                                  QStringLiteral("Поздний заголовок"), 10000);
        const QList<HistoryStore::Entry> all = storeOf(form).entries({}, 10);
        // The template browser's blank page is no visit.
        QCOMPARE(all.size(), 3);
        // Newest first: /late, then /first with its 2 visits, then /second.
        QCOMPARE(all[1].address, at("/first"));
        QCOMPARE(all[1].title, QStringLiteral("Первая страница"));
        QCOMPARE(all[1].visits, 2);
        QCOMPARE(all[2].title, QStringLiteral("Вторая страница"));
        QCOMPARE(all[2].visits, 1);
        QVERIFY(all[0].visited.date() == QDate::currentDate());
        // In the data folder, there after the program closed.
        fx.close();
        // Opens the file at the fixture's data path only after the form has closed, which shows
        // the history was written to disk.
        HistoryStore file(fx.path(History::FileName));
        QCOMPARE(file.entries({}, 10).size(), 3);
    }

    void windowFiltersOpensAndDeletes() {
        MainFormFixture fx;
        TMainForm &form = fx.start();
        visit(form, "/first");
        visit(form, "/second");
        visit(form, "/page");
        HistoryWindow *window = openWindow(form);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("История"));
        auto *filter = window->findChild<QLineEdit *>(QStringLiteral("edtHistoryFilter"));
        auto *list = window->findChild<QListView *>(QStringLiteral("lstHistory"));
        QVERIFY(filter && list);
        // One heading for today, then the three pages newest first.
        QCOMPARE(listed(list->model()),
                 (QStringList{"#Сегодня", at("/page"), at("/second"), at("/first")}));

        QVERIFY(filter->hasFocus());
        // "стран" begins "страница" in both titles. The next keys make the filter "страница перв",
        // and both words fit only /first.
        typeText(filter, QStringLiteral("стран"));
        QCOMPARE(listed(list->model()), (QStringList{"#Сегодня", at("/second"), at("/first")}));
        typeText(filter, QStringLiteral("ица перв"));
        QCOMPARE(listed(list->model()), (QStringList{"#Сегодня", at("/first")}));

        // Down into the list, Enter opens the entry in the active tab.
        m_server.clearRequests();
        // Down moves focus from the filter into the list, where Return opens the current row,
        // /first, in the active tab.
        QTest::keyClick(filter, Qt::Key_Down);
        QVERIFY(list->hasFocus());
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(m_server.hits("/first") == 1, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(storeOf(form).entries({}, 1).first().address, at("/first"),
                                  20000);

        // A double click opens too.
        filter->clear();
        // Reopening /first made it newest, so the order is now /first, /page, /second, and row 3
        // is /second.
        const QStringList rows{"#Сегодня", at("/first"), at("/page"), at("/second")};
        QCOMPARE(listed(list->model()), rows);
        m_server.clearRequests();
        const QRect second = list->visualRect(list->model()->index(3, 0));
        // A click and then a double-click event sent straight to the viewport, as a real double
        // click arrives.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, second.center(),
                                list->viewport()->mapToGlobal(second.center()), Qt::LeftButton,
                                Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &doubleClick);
        QTRY_VERIFY_WITH_TIMEOUT(m_server.hits("/second") == 1, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(storeOf(form).entries({}, 1).first().address, at("/second"),
                                  20000);

        // Delete removes the selected entries, from the list and the store,
        // also when the list shows them from before a later visit.
        window->activateWindow();
        list->setFocus();
        // Row 1 is /first. Shift+Down adds row 2, /page, to the selection.
        list->setCurrentIndex(list->model()->index(1, 0));
        QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier); // /first and /page
        QCOMPARE(list->selectionModel()->selectedIndexes().size(), 2);
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(listed(list->model()), (QStringList{"#Сегодня", at("/second")}));
        QCOMPARE(storeOf(form).entries({}, 10).size(), 1);
        // And the button.
        list->setCurrentIndex(list->model()->index(1, 0));
        // The button removes the last entry, /second. With no entries left, today's heading goes
        // too, so the list is empty.
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnHistoryDelete")),
                          Qt::LeftButton);
        QCOMPARE(listed(list->model()), QStringList{});
        QVERIFY(storeOf(form).entries({}, 10).isEmpty());
    }

    void windowShowsDaysAndScrollsThroughALongHistory() {
        MainFormFixture fx;
        TMainForm &form = fx.start();
        HistoryStore &store = storeOf(form);
        const QDateTime now = QDateTime::currentDateTime();
        // The rows are written straight to the store: 250 pages three days back, one yesterday and
        // one today, so 252 entries and 3 headings, 255 rows in all.
        for (int i = 0; i < 250; ++i)
            store.addVisit(QStringLiteral("http://old%1.ru/").arg(i), QStringLiteral("Старый"),
                           now.addDays(-3));
        store.addVisit(QStringLiteral("http://yesterday.ru/"), QStringLiteral("В"),
                       now.addDays(-1));
        store.addVisit(QStringLiteral("http://today.ru/"), QStringLiteral("С"), now);
        HistoryWindow *window = openWindow(form);
        QVERIFY(window);
        auto *list = window->findChild<QListView *>(QStringLiteral("lstHistory"));
        const QStringList first = listed(list->model());
        QCOMPARE(first.mid(0, 5),
                 (QStringList{"#Сегодня", "http://today.ru/", "#Вчера", "http://yesterday.ru/",
                              u'#' + HistoryRules::dayCaption(now.addDays(-3).date(),
                                                              QDate::currentDate())}));
        // The window first reads only part of the history, so fewer rows than entries are shown.
        QVERIFY(first.size() < 252);
        // Scrolling to the end reads the rest.
        for (int i = 0; i < 10; ++i) {
            list->scrollToBottom();
            QTest::qWait(20);
        }
        QTRY_COMPARE(listed(list->model()).size(), 252 + 3);
        // All 250 old pages share one time; old0.ru, added first, ends the list.
        QCOMPARE(listed(list->model()).last(), QStringLiteral("http://old0.ru/"));
    }

    void clearingEmptiesTheHistory() {
        MainFormFixture fx;
        TMainForm &form = fx.start();
        visit(form, "/first");
        // N7, N4 and the actions are found by their object names, as they stand.
        auto *clean = form.findChild<QMenu *>(QStringLiteral("N7"));
        QAction *clear = form.findChild<QAction *>(QStringLiteral("actClearHistory"));
        QVERIFY(clean && clear);
        QVERIFY(clean->actions().contains(clear));
        QCOMPARE(clear->text(), QStringLiteral("Почистить историю"));
        QAction *show = form.findChild<QAction *>(QStringLiteral("actHistory"));
        QVERIFY(form.findChild<QMenu *>(QStringLiteral("N4"))->actions().contains(show));

        HistoryWindow *window = openWindow(form);
        QVERIFY(window);
        auto *list = window->findChild<QListView *>(QStringLiteral("lstHistory"));
        // One visit gives two rows: today's heading and the page.
        QCOMPARE(list->model()->rowCount(), 2);
        // Collects the texts of the messages shown while it exists; the clear shows exactly one.
        MessageCatcher catcher;
        clear->trigger();
        QCOMPARE(catcher.texts(), QStringList{QStringLiteral("История почищена!")});
        QVERIFY(storeOf(form).entries({}, 10).isEmpty());
        QCOMPARE(list->model()->rowCount(), 0);
        // Recording goes on afterwards.
        visit(form, "/second");
    }

    void addressBarSuggestsHistoryAndCatalogue() {
        MainFormFixture fx;
        // A catalogue entry in the first category's list.
        fx.writeFile(QStringLiteral("Base/0.kd"), "www.pervaya-katalog.ru\r\nwww.other.ru\r\n");
        TMainForm &form = fx.start();
        visit(form, "/first");
        visit(form, "/second");
        // Made when first needed.
        QVERIFY(!form.findChild<QListWidget *>(QStringLiteral("lstAddressSuggestions")));

        // "перв" begins the title of /first. The row shows the address, a spaced dash, then the
        // title.
        typeInAddress(form, QStringLiteral("перв"));
        auto *list = form.findChild<QListWidget *>(QStringLiteral("lstAddressSuggestions"));
        QVERIFY(list);
        QVERIFY(list->isVisible());
        QVERIFY(addressOf(form)->hasFocus());
        QCOMPARE(suggested(list),
                 QStringList{at("/first") + QStringLiteral("  —  Первая страница")});

        // "perv" begins "pervaya" in the catalogue address. That row shows the category caption in
        // place of a title.
        typeInAddress(form, QStringLiteral("perv"));
        // With the name of its category as the side bar shows it.
        const QString category = form.findChild<TFrameBar *>(QStringLiteral("frbmenu"))->caption(0);
        QVERIFY(!category.isEmpty());
        QCOMPARE(suggested(list),
                 QStringList{QStringLiteral("www.pervaya-katalog.ru  —  ") + category});

        // Esc closes it; typing on opens it again.
        QTest::keyClick(addressOf(form), Qt::Key_Escape);
        // Esc hides the list but keeps the text, and the next edit shows the list again.
        QVERIFY(list->isHidden());
        QCOMPARE(addressOf(form)->text(), QStringLiteral("perv"));
        QTest::keyClick(addressOf(form), Qt::Key_Backspace);
        QVERIFY(list->isVisible());
        // Nothing matches: nothing shown.
        typeInAddress(form, QStringLiteral("zzzqqq"));
        QVERIFY(list->isHidden());
        // An emptied edit shows nothing.
        typeInAddress(form, QStringLiteral("стр"));
        QCOMPARE(suggested(list).size(), 2);
        QTest::keyClick(addressOf(form), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(addressOf(form), Qt::Key_Backspace);
        QVERIFY(list->isHidden());
    }

    void enterOnASuggestionOrOnTheTypedText_data() {
        // downs counts Down presses before Return. 1 picks the only row, and 2 goes past it back
        // to the typed text.
        QTest::addColumn<int>("downs"); // 0: no row chosen
        QTest::addColumn<QByteArray>("loaded");
        QTest::newRow("typed text") << 0 << QByteArray("/page");
        QTest::newRow("first suggestion") << 1 << QByteArray("/page-long");
        QTest::newRow("past the last row: typed text again") << 2 << QByteArray("/page");
    }
    void enterOnASuggestionOrOnTheTypedText() {
        QFETCH(int, downs);
        QFETCH(QByteArray, loaded);
        MainFormFixture fx;
        TMainForm &form = fx.start();
        visit(form, "/page-long");
        visit(form, "/first");
        // The address of /page is a prefix of /page-long's.
        typeInAddress(form, at("/page"));
        auto *list = form.findChild<QListWidget *>(QStringLiteral("lstAddressSuggestions"));
        // The full address of /page was never visited, so the only row is /page-long, whose
        // address starts with it.
        QCOMPARE(suggested(list).size(), 1);
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(addressOf(form), Qt::Key_Down);
        m_server.clearRequests();
        QTest::keyClick(addressOf(form), Qt::Key_Return);
        // Return hides the list whatever was chosen. The server hit and the active browser's
        // address show which page was loaded.
        QVERIFY(list->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(m_server.hits(loaded) == 1, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(form.activeBrowser()->url().toString(), at(loaded.constData()),
                                  20000);
    }

    void clickOnASuggestionLoadsIt() {
        MainFormFixture fx;
        TMainForm &form = fx.start();
        visit(form, "/second");
        typeInAddress(form, QStringLiteral("втор"));
        auto *list = form.findChild<QListWidget *>(QStringLiteral("lstAddressSuggestions"));
        QVERIFY(list);
        QVERIFY(list->isVisible());
        m_server.clearRequests();
        // A click on row 0 loads that address, hides the list and puts the address into the edit.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        QTRY_VERIFY_WITH_TIMEOUT(m_server.hits("/second") == 1, 20000);
        QVERIFY(list->isHidden());
        QCOMPARE(addressOf(form)->text(), at("/second"));
    }
};

SV_TEST_MAIN(TestHistoryWindow)
#include "tst_historywindow.moc"
