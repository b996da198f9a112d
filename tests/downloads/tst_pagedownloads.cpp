// Downloads that pages start, through the real window and engine: where the
// file goes, what shows while it runs, and that nothing half-done is left.
#include "browser/tchromium.h"
#include "downloads/pagedownloads.h"
#include "downloads/tfrmdownloads.h"
#include "httpserver.h"
#include "mainformfixture.h"
#include "modalanswer.h"
#include "pagetools.h"
#include "testfiles.h"
#include "testmain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>

namespace {

// Deterministic bytes that step through the 26 lowercase letters by 7, so a truncated or shifted
// save fails a byte comparison: byte 1 is 'h', and byte 4 is 'c' because (4*7)%26 = 2.
QByteArray body(int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char('a' + (i * 7) % 26);
    return bytes;
}

// A Content-Disposition attachment turns the navigation into a download with the given suggested
// name; hold keeps the body back until the server releases or cuts it.
TestHttpServer::Response attachment(const QByteArray &name, const QByteArray &bytes,
                                    bool hold = false) {
    TestHttpServer::Response r{200, "application/octet-stream", bytes, {}, hold};
    r.headers.append({"Content-Disposition", "attachment; filename=\"" + name + "\""});
    return r;
}

// Answers the save dialog as a user does: the folder, then the name typed.
ModalAnswer::Act saveTo(const QString &folder, const QString &fileName,
                        QStringList *suggested = nullptr) {
    return ModalAnswer::on<QFileDialog>([=](QFileDialog *dialog) {
        // The name field is found by its object name; when suggested is given, the title and the
        // prefilled name are recorded before being overwritten.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (suggested) *suggested << dialog->windowTitle() + u'|' + name->text();
        const QString chosen = fileName;
        dialog->setDirectory(folder);
        name->setText(chosen);
        // Return accepts the dialog, as typing a name and pressing Enter would.
        QTest::keyClick(name, Qt::Key_Return);
    });
}

// The save dialog asks before it replaces a file: yes.
ModalAnswer::Act confirmReplace() {
    return ModalAnswer::on<QMessageBox>(
        [](QMessageBox *box) { QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton); });
}

// Hidden files are listed too, so leftover partial files would show up.
QStringList filesIn(const QString &folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

class TestPageDownloads : public QObject {
    Q_OBJECT
    TestHttpServer m_server;

private slots:
    void attachmentIsSavedWhole() {
        // About 300 KB goes through the save dialog and must arrive byte for byte; it is then
        // listed, opened, and remembered as the next folder.
        const QByteArray bytes = body(300 * 1024);
        m_server.route("/get/report.pdf", attachment("report.pdf", bytes));
        MainFormFixture fixture;
        TMainForm &form = fixture.start();
        QTemporaryDir target;
        QStringList dialogs;
        ModalAnswer answer(saveTo(target.path(), QStringLiteral("report.pdf"), &dialogs), true);
        form.openInActiveTab(m_server.address(QStringLiteral("/get/report.pdf")));
        QTRY_VERIFY_WITH_TIMEOUT(answer.answered(), 10000);
        // Exactly one dialog appeared, its suggested name taken from Content-Disposition.
        QCOMPARE(dialogs, QStringList{QStringLiteral("Сохранить файл|report.pdf")});
        // Waits up to ten seconds for the first download entry to reach Completed.
        QTRY_COMPARE_WITH_TIMEOUT(int(form.downloads().items().front().state),
                                  int(PageDownloads::State::Completed), 10000);
        QFile saved(target.filePath(QStringLiteral("report.pdf")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), bytes);
        // Only the final name exists, so no partial file is left beside it.
        QCOMPARE(filesIn(target.path()), QStringList{QStringLiteral("report.pdf")});
        // The next dialog opens where this file went.
        QCOMPARE(QDir(form.downloads().folder()), QDir(target.path()));

        // Ctrl+J lists it as done.
        auto *action = form.findChild<QAction *>(QStringLiteral("actDownloads"));
        QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_J));
        action->trigger();
        auto *window = form.findChild<TfrmDownloads *>();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Загрузки"));
        QTRY_VERIFY(window->findChild<QLabel *>(QStringLiteral("lblStatus"))
                        ->text()
                        .startsWith(QStringLiteral("Готово")));
        QVERIFY(window->findChild<QPushButton *>(QStringLiteral("btnOpen"))->isEnabled());
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnOpen")),
                          Qt::LeftButton);
        // The first address the fixture recorded as opened externally must be the saved file's
        // local URL.
        QCOMPARE(fixture.openedExternally.value(0),
                 QUrl::fromLocalFile(target.filePath(QStringLiteral("report.pdf"))));
        fixture.close();
    }

    // Running: its progress shows; cancelled from the window: no file at
    // all, and the file it would have replaced stays as it was.
    void cancelLeavesNothing() {
        // 4 << 20 is 4 MiB, held back so the download is still running while progress and
        // cancelling are checked.
        m_server.route("/get/big.bin", attachment("big.bin", body(4 << 20), true));
        MainFormFixture fixture;
        TMainForm &form = fixture.start();
        QTemporaryDir target;
        // A file already sits under the chosen name, so a replace question comes up and
        // confirmReplace answers it.
        writeTestFile(target.filePath(QStringLiteral("big.bin")), "older");
        ModalAnswer answer(saveTo(target.path(), QStringLiteral("big.bin")), true);
        ModalAnswer replace(confirmReplace());
        form.openInActiveTab(m_server.address(QStringLiteral("/get/big.bin")));
        // Waits until bytes have actually arrived, so the cancel interrupts a transfer in
        // progress.
        QTRY_VERIFY_WITH_TIMEOUT(!form.downloads().items().empty() &&
                                     form.downloads().items().front().received > 0,
                                 10000);
        auto *status = form.findChild<QLabel *>(QStringLiteral("StatusBarDownloads"));
        // While running, the status bar label names the file.
        QTRY_VERIFY(status->isVisible() &&
                    status->text().startsWith(QStringLiteral("Загрузка: big.bin — ")));
        form.showDownloads();
        auto *window = form.findChild<TfrmDownloads *>();
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnCancel")),
                          Qt::LeftButton);
        QTRY_COMPARE(int(form.downloads().items().front().state),
                     int(PageDownloads::State::Cancelled));
        // The label hides once nothing is running.
        QTRY_VERIFY(!status->isVisible());
        QTRY_COMPARE(filesIn(target.path()), QStringList{QStringLiteral("big.bin")});
        QFile old(target.filePath(QStringLiteral("big.bin")));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("older"));
        // Drops the held answer so the server does not keep sending to a cancelled download.
        m_server.cutHeld();
        fixture.close();
    }

    // The engine's own "save" items go through the same downloads.
    void engineSaveItemsSaveFiles_data() {
        // Each row is a click point on the page, the WebAction the context menu must offer there,
        // and the name to save under.
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("file");
        QTest::newRow("picture") << QPoint(50, 50) << int(QWebEnginePage::DownloadImageToDisk)
                                 << "dot.png";
        QTest::newRow("link") << QPoint(20, 210) << int(QWebEnginePage::DownloadLinkToDisk)
                              << "notes.txt";
    }
    void engineSaveItemsSaveFiles() {
        QFETCH(QPoint, at);
        QFETCH(int, item);
        QFETCH(QString, file);
        const QByteArray picture = body(2000);
        m_server.route("/img/dot.png", {200, "image/png", picture, {}, false});
        m_server.route("/files/notes.txt", {200, "text/plain", "заметки", {}, false});
        // Absolute positions put the image at the top left and the link 200 px down, so the click
        // points do not depend on fonts or layout.
        m_server.page("/saving", QStringLiteral("Saving"),
                      QStringLiteral("<img src=\"/img/dot.png\" style=\"position:absolute;left:0;"
                                     "top:0;width:100px;height:100px\">"
                                     "<a href=\"/files/notes.txt\" style=\"position:absolute;"
                                     "left:0;top:200px\">notes</a>"));
        MainFormFixture fixture;
        TMainForm &form = fixture.start();
        TChromium *browser = form.activeBrowser();
        QVERIFY(PageTools::waitForLoad(
            browser, [&] { form.openInActiveTab(m_server.address(QStringLiteral("/saving"))); }));
        // Waits until the page takes mouse input at that point before opening the context menu.
        QVERIFY(PageTools::waitForMouseInput(browser, at));
        QMenu *menu = PageTools::openContextMenu(browser, at);
        QVERIFY(menu);
        QAction *save = browser->page()->action(QWebEnginePage::WebAction(item));
        // Fails with the action's text if the engine's menu lacks the expected item.
        QVERIFY2(menu->actions().contains(save), qPrintable(save->text()));
        QTemporaryDir target;
        ModalAnswer answer(saveTo(target.path(), file), true);
        // Clicks the item at its own place inside the menu, as a user would.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(save).center());
        QTRY_VERIFY_WITH_TIMEOUT(answer.answered(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(target.filePath(file)), 10000);
        QFile saved(target.filePath(file));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The image row must save the picture bytes, and the link row the text body.
        QCOMPARE(saved.readAll(),
                 item == QWebEnginePage::DownloadImageToDisk ? picture : QByteArray("заметки"));
        fixture.close();
    }

    // Closing the window with a download running asks; "Нет" keeps it open.
    void closeAsksWhileDownloading() {
        // A held 4 MiB attachment keeps the download running while the window is closed.
        m_server.route("/get/long.bin", attachment("long.bin", body(4 << 20), true));
        MainFormFixture fixture;
        TMainForm &form = fixture.start();
        QTemporaryDir target;
        ModalAnswer answer(saveTo(target.path(), QStringLiteral("long.bin")), true);
        form.openInActiveTab(m_server.address(QStringLiteral("/get/long.bin")));
        // The close question only comes up while a download runs, so this waits for exactly one.
        QTRY_VERIFY_WITH_TIMEOUT(form.downloads().runningCount() == 1, 10000);
        QStringList asked;
        // Builds an act that records each message box's text and clicks the button whose label
        // matches.
        const auto reply = [&asked](const QString &button) {
            return ModalAnswer::on<QMessageBox>([&asked, button](QMessageBox *box) {
                asked << box->text();
                for (QAbstractButton *b : box->buttons())
                    if (b->text() == button) b->click();
            });
        };
        {
            // Kept in its own scope so this answer is gone before the next close, which must get
            // the other button.
            ModalAnswer no(reply(QStringLiteral("Нет")), true);
            QVERIFY(!form.close());
            QVERIFY(form.isVisible());
        }
        QCOMPARE(asked,
                 QStringList{QStringLiteral("Идут загрузки: 1. Прервать их и закрыть программу?")});
        {
            ModalAnswer yes(reply(QStringLiteral("Да")), true);
            fixture.close();
        }
        // Closing for good asked a second time, and the abandoned download leaves no file.
        QCOMPARE(asked.size(), 2);
        QCOMPARE(filesIn(target.path()), QStringList());
        m_server.cutHeld();
    }
};

SV_TEST_MAIN(TestPageDownloads)
#include "tst_pagedownloads.moc"
