/*
 * Drives the main window to check the links in catalogue lists: from a side-bar category's context
 * menu, for the whole catalogue from an open list, and in the list editor, which can also replace
 * moved entries and remove dead ones. Each test builds a LinkWindow, writes category files such as
 * Base/7.kd into the fixture before start(), then clicks menus and buttons. It then reads tool
 * tips, line results, the saved results file and the rewritten list. The editor test runs in three
 * encodings and checks that each rewrite keeps the list's encoding.
 */
#include "catalog/catalog.h"
#include "catalog/categorytable.h"
#include "catalog/framebar.h"
#include "catalog/frmredaktor.h"
#include "catalog/linkcheckbar.h"
#include "catalog/linkhealth.h"
#include "catalog/linklistedit.h"
#include "common/textcodec.h"
#include "httpserver.h"
#include "loopbacknames.h"
#include "mainformfixture.h"
#include "modalanswer.h"
#include "testmain.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// Lets the encoding enum be used as a QTest data column.
Q_DECLARE_METATYPE(TextEncoding)

namespace {

// A main window whose link checks reach only the test's server, under the
// name "alpha.test"; every other name has no address.
struct LinkWindow {
    TestHttpServer server;
    MainFormFixture fixture;
    TMainForm *form = nullptr;
    Catalog *catalog = nullptr;

    // /late holds its answer for 400 ms, so a check of many /late entries is still running when
    // cancel is clicked.
    LinkWindow() {
        server.route("/ok", TestHttpServer::answer(200));
        server.route("/old", TestHttpServer::answer(301, "/new"));
        server.route("/new", TestHttpServer::answer(200));
        server.route("/gone", TestHttpServer::answer(410));
        server.route("/late", TestHttpServer::answer(200, {}, 400));
    }
    // Can be called again after fixture.close(), and then picks up the new window and catalog. The
    // resolver is set only once the catalog exists, and it must be set before any check runs.
    void start() {
        form = &fixture.start();
        catalog = form->findChild<Catalog *>();
        LoopbackNames names;
        names.add("alpha.test", server.port());
        catalog->linkHealth().checker().setResolver(names.resolver());
    }
    TFrameBar *bar() const { return catalog->frbmenu(); }
    LinkHealth &health() const { return catalog->linkHealth(); }
};

// Right-clicks the widget and chooses the menu's action of that name.
void chooseFromContextMenu(QWidget *widget, const char *action) {
    // A point just inside the widget's top-left corner, so the event lands on the widget itself.
    const QPoint pos(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &event);
    // The menu is expected to be open as the active popup once sendEvent returns.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // Actions are found by object name, not by their visible text.
    QAction *chosen = menu->findChild<QAction *>(action);
    QVERIFY(chosen);
    QVERIFY(chosen->isEnabled());
    // On failure, QVERIFY returns only from this helper, so callers go on without the click.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
}

// Returns true at once when no check is running; otherwise it waits up to 30 s for finished.
bool waitForCheck(LinkHealth &health) {
    QSignalSpy finished(&health, &LinkHealth::finished);
    return !health.isRunning() || finished.wait(30000);
}

// A heading and five entries in CRLF lines. сайт.test has no address in LinkWindow, so its entry
// ends as HostNotFound.
const QString List = QStringLiteral(">>>>Старые сайты\r\n"
                                    "http://alpha.test/ok\r\n"
                                    "alpha.test/old\r\n"
                                    "alpha.test/missing\r\n"
                                    "http://alpha.test/gone\r\n"
                                    "сайт.test\r\n");

} // namespace

class TestLinkHealthWindow : public QObject {
    Q_OBJECT

private slots:
    void sideBarChecksACategoryAndShowsStates() {
        LinkWindow w;
        w.fixture.writeFile("Base/7.kd", List.toUtf8());
        w.start();
        // Opening a category checks nothing.
        QTest::mouseClick(w.bar()->title(7), Qt::LeftButton);
        QCOMPARE(w.server.requests().size(), 0);

        auto *progress = w.form->findChild<LinkCheckBar *>("linkCheckBar");
        QVERIFY(progress && !progress->isVisible());
        chooseFromContextMenu(w.bar()->title(7), "actCheckCategoryLinks");
        QVERIFY(progress->isVisible());
        // Six lines, minus the heading, leaves five addresses.
        QCOMPARE(progress->progressBar()->maximum(), 5); // the heading is no address
        QVERIFY(waitForCheck(w.health()));
        QVERIFY(!progress->isVisible());

        auto *box = w.bar()->frame(7)->findChild<QListWidget *>();
        // The first tool-tip line for each list row. Row 0 is the heading, which has an empty tool
        // tip and no icon.
        const QStringList expected = {
            "",
            "Работает",
            "Перемещён: http://alpha.test/new",
            "Недоступен: ошибка HTTP 404 (страница не найдена)",
            "Недоступен: ошибка HTTP 410 (страница удалена)",
            "Недоступен: сервер не найден",
        };
        for (int row = 0; row < box->count(); ++row) {
            QCOMPARE(box->item(row)->toolTip().section(u'\n', 0, 0), expected[row]);
            if (row > 0) QVERIFY(!box->item(row)->icon().isNull());
        }
        QVERIFY(box->item(1)->toolTip().contains("Проверено "));

        // Kept in the data folder: a new window shows them before any check.
        const QByteArray kept = w.fixture.readFile(LinkHealthStore::FileName);
        QVERIFY(kept.contains("alpha.test/missing"));
        // The restarted window uses the same data folder. The request log is cleared, so a zero
        // count below shows the state came from the file.
        w.fixture.close();
        w.server.clearRequests();
        w.start();
        QTest::mouseClick(w.bar()->title(7), Qt::LeftButton);
        box = w.bar()->frame(7)->findChild<QListWidget *>();
        QCOMPARE(box->item(4)->toolTip().section(u'\n', 0, 0), expected[4]);
        QCOMPARE(w.server.requests().size(), 0);
    }

    void wholeCatalogueFromAnOpenList() {
        LinkWindow w;
        w.fixture.writeFile("Base/3.kd", "alpha.test/ok\r\n");
        w.fixture.writeFile("Base/40.kd", "alpha.test/gone\r\nalpha.test/ok\r\n");
        w.start();
        QTest::mouseClick(w.bar()->title(3), Qt::LeftButton);
        auto *box = w.bar()->frame(3)->findChild<QListWidget *>();
        QSignalSpy results(&w.health(), &LinkHealth::resultReady);
        chooseFromContextMenu(box->viewport(), "actCheckCatalogLinks");
        QVERIFY(waitForCheck(w.health()));
        // Every category's entries; the built-in lists' hosts have no address here.
        QVERIFY(results.size() > 400);
        // alpha.test/ok appears in both 3.kd and 40.kd but is requested once, so a repeated entry
        // is checked only once.
        QCOMPARE(w.server.hits("/ok"), 1);
        // Three hits on /gone: HEAD, GET, and the GET repeated before the entry is called dead.
        QCOMPARE(w.server.hits("/gone"), 3);
        QCOMPARE(w.health().result("alpha.test/gone")->state, LinkState::Dead);
        const LinkResult *builtIn = w.health().result(CategoryTable::at(1).builtIn.first());
        QVERIFY(builtIn);
        QCOMPARE(builtIn->failure, LinkFailure::HostNotFound);
        // The list that was already open shows its new state without being reopened.
        QCOMPARE(box->item(0)->toolTip().section(u'\n', 0, 0), QStringLiteral("Работает"));
    }

    void cancelFromTheSideBar() {
        LinkWindow w;
        QString list;
        // Thirty entries on the one host, each answer held for 400 ms.
        for (int i = 0; i < 30; ++i)
            list += QStringLiteral("alpha.test/late?%1\r\n").arg(i);
        w.fixture.writeFile("Base/9.kd", list.toUtf8());
        w.start();
        QSignalSpy finished(&w.health(), &LinkHealth::finished);
        chooseFromContextMenu(w.bar()->title(9), "actCheckCategoryLinks");
        auto *progress = w.form->findChild<LinkCheckBar *>("linkCheckBar");
        QTRY_VERIFY(w.server.requests().size() > 0);
        QTest::mouseClick(progress->cancelButton(), Qt::LeftButton);
        // finished has already been sent by the time the click returns.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toBool(), true);
        QVERIFY(!progress->isVisible());
        const qsizetype sent = w.server.requests().size();
        // Longer than two /late answers take, so any request sent after cancel would be counted.
        QTest::qWait(800);
        QCOMPARE(w.server.requests().size(), sent);
        QVERIFY(sent <= 2); // one host: two at once
    }

    void editorReplacesAndRemovesInTheListsEncoding_data() {
        QTest::addColumn<TextEncoding>("encoding");
        QTest::newRow("Windows-1251") << TextEncoding::Windows1251;
        QTest::newRow("UTF-8 with mark") << TextEncoding::Utf8Bom;
        QTest::newRow("UTF-16 LE") << TextEncoding::Utf16LE;
    }
    void editorReplacesAndRemovesInTheListsEncoding() {
        QFETCH(TextEncoding, encoding);
        LinkWindow w;
        w.fixture.writeFile("Base/5.kd", encodeText(List, encoding));
        w.start();
        QTest::mouseClick(w.form->findChild<QPushButton *>("btnRedaktor"), Qt::LeftButton);
        auto *editor = w.form->findChild<TfrmRedaktor *>();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        auto *lstcat = editor->findChild<QListView *>("lstcat");
        // Row 5 of lstcat brings up the list written to Base/5.kd, as the line results below
        // confirm.
        const QModelIndex five = lstcat->model()->index(5, 0);
        QTest::mouseClick(lstcat->viewport(), Qt::LeftButton, {},
                          lstcat->visualRect(five).center());
        auto *mem1 = editor->findChild<LinkListEdit *>("mem1");
        // No result exists before the editor's check runs.
        QVERIFY(!mem1->resultAt(1));

        QTest::mouseClick(editor->findChild<QPushButton *>("btnCheckLinks"), Qt::LeftButton);
        QVERIFY(editor->findChild<LinkCheckBar *>()->isVisible());
        QVERIFY(waitForCheck(w.health()));
        const QList<LinkState> states = {LinkState::Working, LinkState::Moved, LinkState::Dead,
                                         LinkState::Dead, LinkState::Dead};
        QVERIFY(!mem1->resultAt(0));
        for (int line = 1; line <= 5; ++line) {
            QVERIFY(mem1->resultAt(line));
            QCOMPARE(mem1->resultAt(line)->state, states[line - 1]);
        }

        // The moved line is rewritten as its new address in the list's own encoding, and that line
        // then reads Working.
        QTest::mouseClick(editor->findChild<QPushButton *>("btnReplaceMoved"), Qt::LeftButton);
        QString expected = List;
        expected.replace("alpha.test/old", "http://alpha.test/new");
        QCOMPARE(w.fixture.readFile("Base/5.kd"), encodeText(expected, encoding));
        QCOMPARE(mem1->resultAt(2)->state, LinkState::Working);

        {
            // The catcher answers "Да" to the confirmation, which counts the three dead lines.
            MessageCatcher yes;
            yes.answer = QStringLiteral("Да");
            QTest::mouseClick(editor->findChild<QPushButton *>("btnRemoveDead"), Qt::LeftButton);
            QCOMPARE(yes.texts(), QStringList{"Удалить из списка недоступные ссылки (3)?"});
        }
        QCOMPARE(w.fixture.readFile("Base/5.kd"),
                 encodeText(">>>>Старые сайты\r\nhttp://alpha.test/ok\r\nhttp://alpha.test/new\r\n",
                            encoding));
        // The editor shows the same lines with \n, while the file keeps CRLF.
        QCOMPARE(mem1->toPlainText(),
                 ">>>>Старые сайты\nhttp://alpha.test/ok\nhttp://alpha.test/new\n");

        // Nothing left to do: told so, nothing written.
        MessageCatcher told;
        QTest::mouseClick(editor->findChild<QPushButton *>("btnRemoveDead"), Qt::LeftButton);
        QCOMPARE(told.texts(), QStringList{"В списке нет недоступных ссылок."});
        editor->close();
    }

    // The results come from a check run before the editor opens. Answering "Нет" must leave both
    // the file and the editor text as they were.
    void removingDeadCanBeDeclined() {
        LinkWindow w;
        w.fixture.writeFile("Base/5.kd", "alpha.test/gone\r\nalpha.test/ok\r\n");
        w.start();
        w.health().check({"alpha.test/gone", "alpha.test/ok"});
        QVERIFY(waitForCheck(w.health()));
        QTest::mouseClick(w.form->findChild<QPushButton *>("btnRedaktor"), Qt::LeftButton);
        auto *editor = w.form->findChild<TfrmRedaktor *>();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        auto *lstcat = editor->findChild<QListView *>("lstcat");
        QTest::mouseClick(lstcat->viewport(), Qt::LeftButton, {},
                          lstcat->visualRect(lstcat->model()->index(5, 0)).center());
        MessageCatcher no;
        no.answer = QStringLiteral("Нет");
        QTest::mouseClick(editor->findChild<QPushButton *>("btnRemoveDead"), Qt::LeftButton);
        // Exactly one question is asked, and nothing follows the refusal.
        QCOMPARE(no.messages.size(), 1);
        QCOMPARE(w.fixture.readFile("Base/5.kd"),
                 QByteArray("alpha.test/gone\r\nalpha.test/ok\r\n"));
        QCOMPARE(editor->findChild<LinkListEdit *>("mem1")->toPlainText(),
                 "alpha.test/gone\nalpha.test/ok\n");
        editor->close();
    }
};

SV_TEST_MAIN(TestLinkHealthWindow)
#include "tst_linkhealthwindow.moc"
