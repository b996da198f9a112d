/*
 * Checks that the browser engine's context menus, error page and JavaScript dialogs show Russian
 * text, and that no page menu item is inert. A local test server serves a walk page whose picture,
 * paragraph, link and text field sit at fixed absolute positions, and openPage loads it in a fresh
 * main form after a "before" page. The menu tests right-click at those points through PageTools.
 * noInertMenuItem reads the item list once, then opens a new form for every item, chooses it and
 * compares observable() snapshots taken before and after. Dialogs are caught by ModalAnswer
 * callbacks that close them and keep a count.
 */
#include "browser/pagecontrol.h"
#include "browser/tchromium.h"
#include "httpserver.h"
#include "mainformfixture.h"
#include "modalanswer.h"
#include "pagetools.h"
#include "testmain.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>

namespace {

// Builds a 40×30 solid green PNG in memory; it is served as /pic.png, so the picture's context
// menu is opened over a real loaded image.
QByteArray pngBytes() {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(40, 160, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The items a user can choose: no separators, nothing greyed out.
QList<QAction *> choosable(const QMenu *menu) {
    QList<QAction *> items;
    for (QAction *action : menu->actions()) {
        // Hidden items are dropped as well, since a user could not click them either.
        if (!action->isSeparator() && action->isVisible() && action->isEnabled()) items << action;
    }
    return items;
}

bool hasCyrillic(const QString &text) {
    // Static, so the pattern is compiled once for all calls; the class covers the Russian letters
    // in both cases plus ё, and a single match anywhere in the text is enough.
    static const QRegularExpression cyrillic(QStringLiteral("[а-яА-ЯёЁ]"));
    return text.contains(cyrillic);
}

} // namespace

// The engine's own menus, pages and dialogs, as a Russian user meets them.
class TestEngineLanguage : public QObject {
    Q_OBJECT
    TestHttpServer m_server;

    struct Place {
        QPoint at;
        bool typeFirst = false; // text typed into the field before the right-click
    };

    // A page with a picture, a link, a text field and plain text, opened after
    // another page so that "back" has somewhere to go.
    bool openPage(TMainForm &form, bool typeFirst) {
        TChromium *browser = form.activeBrowser();
        if (!PageTools::waitForLoad(browser,
                                    [&] { form.openInActiveTab(m_server.address("/before")); }))
            return false;
        if (!PageTools::waitForLoad(browser,
                                    [&] { form.openInActiveTab(m_server.address("/walk")); }))
            return false;
        // Waits up to 5 seconds for the server to see the picture request, then 100 ms more so the
        // image is drawn before anything right-clicks it.
        if (!QTest::qWaitFor([&] { return m_server.hits("/pic.png") > 0; }, 5000)) return false;
        QTest::qWait(100);
        // A page global that observable() reads back; a reload or navigation replaces the window
        // object, so the value changes when the page is loaded again.
        PageTools::evaluate(browser, QStringLiteral("window.svMark = 1"));
        if (typeFirst) {
            // The field must take mouse input before it is clicked; then "abc" is typed and the
            // field's value is polled, so the text field's menu opens over a field that already
            // holds text.
            if (!PageTools::waitForMouseInput(browser, fieldPoint())) return false;
            QTest::mouseClick(browser->focusProxy(), Qt::LeftButton, {}, fieldPoint());
            QTest::keyClicks(browser->focusProxy(), QStringLiteral("abc"));
            return QTest::qWaitFor(
                [&] { return PageTools::evaluate(browser, fieldValue()).toString() == "abc"; },
                5000);
        }
        return true;
    }

    // The points fall inside the /walk elements: the picture covers 0..100 on both axes, the link
    // starts at top 300, the input at top 400, and the paragraph at left 300, top 140.
    static QPoint picturePoint() { return {50, 50}; }
    static QPoint linkPoint() { return {20, 310}; }
    static QPoint fieldPoint() { return {30, 410}; }
    static QPoint plainPoint() { return {400, 150}; }
    static QString fieldValue() { return QStringLiteral("document.getElementById('f').value"); }

    // What a user could notice after choosing an item (a request the page
    // makes behind the scenes is not among it).
    QStringList observable(TMainForm &form, int modalAnswers) {
        TChromium *browser = form.activeBrowser();
        const QClipboard *clipboard = QGuiApplication::clipboard();
        // The snapshot holds the tab count, the address, the marker, the clipboard text, whether
        // the clipboard holds an image, the field value, the selection and the number of dialogs
        // answered; a change in any one entry counts as something seen.
        return {QString::number(form.findChild<TPageControl *>(QStringLiteral("pgctabs"))->count()),
                browser->url().toString(),
                // Gone when the page is loaded again.
                PageTools::evaluate(browser, QStringLiteral("String(window.svMark)")).toString(),
                clipboard->text(), QString::number(clipboard->mimeData()->hasImage()),
                PageTools::evaluate(browser, fieldValue()).toString(),
                PageTools::evaluate(browser, QStringLiteral("String(getSelection())")).toString(),
                QString::number(modalAnswers)};
    }

private slots:
    void initTestCase() {
        m_server.page("/before", QStringLiteral("Before"));
        m_server.route("/pic.png", {200, "image/png", pngBytes(), {}});
        m_server.page("/elsewhere", QStringLiteral("Elsewhere"));
        // Absolute positions keep every element at the same place whatever the fonts, so the fixed
        // points always hit their element.
        m_server.page(
            "/walk", QStringLiteral("Walk"),
            QStringLiteral("<img src=\"/pic.png\" style=\"position:absolute;left:0;top:0;"
                           "width:100px;height:100px\">"
                           "<p style=\"position:absolute;left:300px;top:140px\">Просто текст</p>"
                           "<a href=\"/elsewhere\" style=\"position:absolute;left:0;"
                           "top:300px\">Ссылка</a>"
                           "<input id=\"f\" style=\"position:absolute;left:0;top:400px;"
                           "width:200px\">"));
    }

    void menusAreRussian_data() {
        QTest::addColumn<QPoint>("at");
        QTest::newRow("picture") << picturePoint();
        QTest::newRow("link") << linkPoint();
        QTest::newRow("plain page") << plainPoint();
    }
    void menusAreRussian() {
        QFETCH(QPoint, at);
        // Each row gets a fresh main form, so one row's menu cannot affect the next.
        MainFormFixture fixture;
        TMainForm &form = fixture.start();
        QVERIFY(openPage(form, false));
        QMenu *menu = PageTools::openContextMenu(form.activeBrowser(), at);
        QVERIFY(menu);
        QStringList texts;
        for (const QAction *action : menu->actions()) {
            // Separators have no text and would fail the Cyrillic check, so they are left out.
            if (!action->isSeparator()) texts << action->text();
        }
        menu->close();
        // At least two texts are required, so a menu that is empty or nearly empty cannot pass the
        // check below without testing anything.
        QVERIFY(texts.size() >= 2);
        for (const QString &text : texts)
            QVERIFY2(hasCyrillic(text), qPrintable(texts.join(u'|')));
    }

    // Every item of every page menu does something a user can see, or is not there.
    void noInertMenuItem_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("typeFirst");
        QTest::newRow("picture") << picturePoint() << false;
        QTest::newRow("link") << linkPoint() << false;
        QTest::newRow("text field") << fieldPoint() << true;
        QTest::newRow("plain page") << plainPoint() << false;
    }
    void noInertMenuItem() {
        QFETCH(QPoint, at);
        QFETCH(bool, typeFirst);
        QStringList items;
        {
            // This first form exists only inside the block and is destroyed before the per-item
            // forms are made.
            MainFormFixture fixture;
            TMainForm &form = fixture.start();
            QVERIFY(openPage(form, typeFirst));
            QMenu *menu = PageTools::openContextMenu(form.activeBrowser(), at);
            QVERIFY(menu);
            for (const QAction *action : choosable(menu))
                items << action->text();
            menu->close();
        }
        // An empty list would make the loop below check nothing.
        QVERIFY(!items.isEmpty());
        QStringList inert;
        for (const QString &item : items) {
            // A new form per item keeps an item that navigates, opens a tab or reloads from
            // changing the state the next item starts from.
            MainFormFixture fixture;
            TMainForm &form = fixture.start();
            QVERIFY(openPage(form, typeFirst));
            // A known clipboard text lets a copy item show up as a change in the clipboard.
            QGuiApplication::clipboard()->setText(QStringLiteral("метка"));
            // Windows an item opens are closed again, and counted.
            ModalAnswer closer([](QWidget *modal) {
                modal->close();
                return true;
            });
            // The baseline is taken before the menu opens, with the answer count at that moment.
            const QStringList before = observable(form, closer.answers());
            QMenu *menu = PageTools::openContextMenu(form.activeBrowser(), at);
            QVERIFY(menu);
            QAction *action = nullptr;
            // If two choosable items share a text, the later one is taken.
            for (QAction *candidate : choosable(menu)) {
                if (candidate->text() == item) action = candidate;
            }
            QVERIFY2(action, qPrintable(item));
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            // An item that changes nothing visible within 3 seconds is recorded. Comparing the
            // whole list at the end names every inert item in one failure.
            if (!QTest::qWaitFor([&] { return observable(form, closer.answers()) != before; },
                                 3000))
                inert << item;
        }
        QCOMPARE(inert, QStringList());
    }

    void errorPageIsRussian() {
        // A port that was just free: the connection is refused.
        quint16 port = 0;
        {
            QTcpServer probe;
            // The probe server closes at the end of the block, so the port it got is free but
            // nothing listens on it.
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            port = probe.serverPort();
        }
        MainFormFixture fixture;
        TMainForm &form = fixture.start();
        TChromium *browser = form.activeBrowser();
        // The result is not checked; the polling below waits for the error text instead.
        PageTools::waitForLoad(browser, [&] {
            form.openInActiveTab(QStringLiteral("http://127.0.0.1:%1/").arg(port));
        });
        QString text;
        // Polls for up to 10 seconds until the engine's error code shows in the body, keeping the
        // last text read for the failure message.
        QTRY_VERIFY_WITH_TIMEOUT(
            (text =
                 PageTools::evaluate(browser, QStringLiteral("document.body.innerText")).toString())
                .contains(QStringLiteral("ERR_CONNECTION_REFUSED")),
            10000);
        // The heading of the error page must be the Russian one.
        QVERIFY2(text.contains(QStringLiteral("Не удается получить доступ к сайту")),
                 qPrintable(text));
    }

    void javaScriptDialogsAreRussian() {
        MainFormFixture fixture;
        TMainForm &form = fixture.start();
        TChromium *browser = form.activeBrowser();
        QVERIFY(PageTools::waitForLoad(browser,
                                       [&] { form.openInActiveTab(m_server.address("/before")); }));
        QStringList seen;
        // Records each dialog's title and every button's text, then closes the dialog and counts
        // it as answered.
        ModalAnswer answer([&](QWidget *modal) {
            seen << modal->windowTitle();
            for (const QAbstractButton *button : modal->findChildren<QAbstractButton *>())
                seen << button->text();
            modal->close();
            return true;
        });
        // Each dialog is opened only after the previous one has been answered, so they never
        // overlap.
        browser->page()->runJavaScript(QStringLiteral("alert('a')"));
        QTRY_COMPARE(answer.answers(), 1);
        browser->page()->runJavaScript(QStringLiteral("confirm('b')"));
        QTRY_COMPARE(answer.answers(), 2);
        browser->page()->runJavaScript(QStringLiteral("prompt('c')"));
        QTRY_COMPARE(answer.answers(), 3);
        // Three titles plus at least one button per dialog give at least six texts.
        QVERIFY(seen.size() >= 6);
        // The loop variable is a copy, so the removals below leave the recorded list intact for
        // the failure message.
        for (QString text : seen) {
            // "OK" is Russian too; the page's address and the language's name are not words.
            if (text.remove(u'&') == QLatin1String("OK")) continue;
            // The address and the word "javascript" are removed before the check, so what remains
            // must contain Cyrillic on its own.
            text.remove(QRegularExpression(QStringLiteral("http://\\S+|javascript"),
                                           QRegularExpression::CaseInsensitiveOption));
            QVERIFY2(hasCyrillic(text), qPrintable(seen.join(u'|')));
        }
    }
};

SV_TEST_MAIN(TestEngineLanguage)
#include "tst_enginelanguage.moc"
