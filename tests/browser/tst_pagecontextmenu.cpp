/*
 * Tests the items the program adds to the page context menu and the picture save dialog. One main
 * form is made in initTestCase and shared by every test until cleanupTestCase. openPictureAt
 * routes a red PNG at a given path, serves a page with that picture in the top left corner, a line
 * of text and a link, and loads it. Tests right-click through PageTools and pick items by text
 * with choose. The dialog callback is registered with whenModalShown before the item is chosen, so
 * it is ready when the dialog opens. Saves are checked once TDownloader::runningCount() drops to
 * zero, by comparing the saved bytes with the served ones.
 */
#include "browser/contextmenurules.h"
#include "browser/savepicturedialog.h"
#include "downloads/tdownloader.h"
#include "httpserver.h"
#include "mainformfixture.h"
#include "pagetools.h"
#include "testmain.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A 40×30 solid red PNG; dialogPreviewsPictures expects a preview of exactly this size.
QByteArray pngBytes() {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QStringList actionTexts(const QMenu *menu) {
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << action->text();
    return texts;
}

// Returns the first action with exactly this text, or nullptr when none matches.
QAction *actionNamed(const QMenu *menu, const QString &text) {
    for (QAction *action : menu->actions()) {
        if (action->text() == text) return action;
    }
    return nullptr;
}

} // namespace

class TestPageContextMenu : public QObject {
    Q_OBJECT
    TestHttpServer m_server;
    // Owning the fixture lets cleanupTestCase destroy the form after the last test.
    std::unique_ptr<MainFormFixture> m_fixture;
    TMainForm *m_form = nullptr;
    // Built once; each saved file is compared with these bytes.
    const QByteArray m_png = pngBytes();

    static const QPoint picturePoint() { return {50, 50}; }

    // A page with the picture in its top left corner, then a line of text and a link.
    void openPictureAt(const QByteArray &picturePath) {
        // The route path may carry a query, as in the "with a query" row.
        m_server.route(picturePath, {200, "image/png", m_png, {}});
        // The page address comes from the picture path's hash, so calls with the same path, as in
        // menuItems' three rows, reuse one page address.
        const QByteArray page = "/page" + QByteArray::number(qHash(picturePath));
        m_server.page(
            page, QStringLiteral("Pictures"),
            QStringLiteral("<img src=\"%1\" style=\"position:absolute;left:0;top:0;"
                           "width:100px;height:100px\">"
                           "<p style=\"position:absolute;left:0;top:200px\">Просто текст</p>"
                           "<a href=\"/elsewhere\" style=\"position:absolute;left:0;"
                           "top:300px\">Ссылка</a>")
                .arg(QString::fromLatin1(picturePath)));
        TChromium *browser = m_form->activeBrowser();
        QVERIFY(PageTools::waitForLoad(browser, [&] {
            m_form->openInActiveTab(m_server.address(QString::fromLatin1(page)));
        }));
        // The picture must be on screen before it can be right-clicked.
        QTRY_COMPARE(m_server.hits(picturePath.split('?').first()) > 0, true);
        QTest::qWait(100);
    }

    void choose(QMenu *menu, const QString &text) {
        QAction *action = actionNamed(menu, text);
        // On failure the message lists every item the menu has.
        QVERIFY2(action, qPrintable(actionTexts(menu).join(u'|')));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }

    // The widget that has the focus whenever the main window is active (a test
    // display without a window manager need not activate it again).
    bool browserHasFocus() const {
        TChromium *browser = m_form->activeBrowser();
        QWidget *focus = m_form->focusWidget();
        // The focus may sit on the browser's focus proxy instead of the view itself.
        return focus && (focus == browser || focus == browser->focusProxy());
    }

private slots:
    void initTestCase() {
        m_fixture = std::make_unique<MainFormFixture>();
        m_form = &m_fixture->start();
    }
    void cleanupTestCase() { m_fixture.reset(); }

    void suggestedName_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        // The name is everything after the last slash, query included; a trailing slash leaves it
        // empty and an address with no slash is taken whole.
        QTest::newRow("file name") << "http://site.example/img/photo.jpg"
                                   << "photo.jpg";
        QTest::newRow("query belongs to the name") << "http://site.example/show.php?id=5"
                                                   << "show.php?id=5";
        QTest::newRow("trailing slash") << "http://site.example/img/"
                                        << "";
        QTest::newRow("no slash at all") << "picture.png"
                                         << "picture.png";
    }
    void suggestedName() {
        QFETCH(QString, address);
        QFETCH(QString, name);
        QCOMPARE(ContextMenuRules::suggestedFileName(address), name);
    }

    void menuItems_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QStringList>("ownItems");
        QTest::newRow("picture") << picturePoint()
                                 << QStringList{ContextMenuRules::SaveImageLabel,
                                                ContextMenuRules::AboutLabel};
        QTest::newRow("text") << QPoint(20, 215) << QStringList{ContextMenuRules::AboutLabel};
        QTest::newRow("link") << QPoint(20, 310) << QStringList{ContextMenuRules::AboutLabel};
    }
    void menuItems() {
        QFETCH(QPoint, at);
        QFETCH(QStringList, ownItems);
        openPictureAt("/items.png");
        QMenu *menu = PageTools::openContextMenu(m_form->activeBrowser(), at);
        QVERIFY(menu);
        const QStringList texts = actionTexts(menu);
        menu->close();
        // The engine's own items come first, ours follow without a separator.
        QVERIFY2(texts.size() > ownItems.size(), qPrintable(texts.join(u'|')));
        // The last texts must be exactly our items, in order.
        QCOMPARE(texts.mid(texts.size() - ownItems.size()), ownItems);
        // The save item appears exactly as often as expected: once over the picture, never over
        // text or a link.
        QCOMPARE(texts.count(ContextMenuRules::SaveImageLabel),
                 ownItems.count(ContextMenuRules::SaveImageLabel));
    }

    void savePicture_data() {
        QTest::addColumn<QByteArray>("picturePath");
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<QString>("savedAs");
        QTest::newRow("file name") << QByteArray("/img/photo.png") << "photo.png"
                                   << "photo.png";
        QTest::newRow("with a query") << QByteArray("/img/show.php?id=5") << "show.php?id=5"
                                      << "show.php?id=5";
        // The percent-encoded path is expected to be offered in its decoded form, as the second
        // and third columns show.
        QTest::newRow("name as the address bar shows it")
            << QByteArray("/img/%D1%84%D0%BE%D1%82%D0%BE.png") << "фото.png"
            << "фото.png";
        QTest::newRow("no name, one typed") << QByteArray("/img/") << ""
                                            << "typed.png";
    }
    void savePicture() {
        QFETCH(QByteArray, picturePath);
        QFETCH(QString, suggested);
        QFETCH(QString, savedAs);
        QTemporaryDir target;
        openPictureAt(picturePath);
        QMenu *menu = PageTools::openContextMenu(m_form->activeBrowser(), picturePoint());
        QVERIFY(menu);

        // The placeholder stays if the dialog never opens, so the comparison below fails.
        QString offered = QStringLiteral("<not shown>");
        PageTools::whenModalShown([&](QWidget *modal) {
            auto *dialog = qobject_cast<TSavePictureDialog *>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->objectName(), QStringLiteral("SaveDialog"));
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            offered = name->text();
            dialog->setDirectory(target.path());
            // The offered name is replaced only when the row wants a different one; Return then
            // accepts the dialog.
            if (savedAs != offered) {
                name->clear();
                QTest::keyClicks(name, savedAs);
            }
            QTest::keyClick(name, Qt::Key_Return);
        });
        choose(menu, ContextMenuRules::SaveImageLabel);
        QCOMPARE(offered, suggested);

        const QString saved = target.filePath(savedAs);
        // The file is only complete once no download is running.
        QTRY_COMPARE(TDownloader::runningCount(), 0);
        QFile file(saved);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(saved));
        QCOMPARE(file.readAll(), m_png);
        // Exactly one file, hidden ones included, so no temporary or partial file is left behind.
        QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden), QStringList{savedAs});
        QTRY_VERIFY(browserHasFocus());
    }

    void cancelSavesNothing() {
        QTemporaryDir target;
        openPictureAt("/img/cancelled.png");
        // Cancelling must not fetch the picture again, so the count from the page load is kept.
        const int fetched = m_server.hits("/img/cancelled.png");
        QMenu *menu = PageTools::openContextMenu(m_form->activeBrowser(), picturePoint());
        QVERIFY(menu);
        PageTools::whenModalShown([&](QWidget *modal) {
            static_cast<QFileDialog *>(modal)->setDirectory(target.path());
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        choose(menu, ContextMenuRules::SaveImageLabel);
        // 300 ms gives a download started by mistake time to show up before the checks.
        QTest::qWait(300);
        QCOMPARE(TDownloader::runningCount(), 0);
        QCOMPARE(m_server.hits("/img/cancelled.png"), fetched);
        QVERIFY(QDir(target.path()).isEmpty());
        QTRY_VERIFY(browserHasFocus());
    }

    void dialogPreviewsPictures() {
        QTemporaryDir dir;
        QFile picture(dir.filePath(QStringLiteral("existing.png")));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write(m_png);
        picture.close();
        // The dialog is made directly, without a menu, and is deleted by the guard when the test
        // returns.
        auto *dialog = new TSavePictureDialog(m_form);
        const auto dispose = qScopeGuard([dialog] { delete dialog; });
        auto *preview = dialog->findChild<QLabel *>(QStringLiteral("SaveDialogPreview"));
        bool previewed = false;
        PageTools::whenModalShown([&](QWidget *) {
            // The guard rejects the dialog when the callback ends, also when a check inside it
            // fails early, so choose() below returns.
            const auto close = qScopeGuard([dialog] { dialog->reject(); });
            dialog->setDirectory(dir.path());
            auto *view = dialog->findChild<QListView *>(QStringLiteral("listView"));
            // Waits until the listing shows the one existing file before clicking it.
            QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 1);
            const QModelIndex file = view->model()->index(0, 0, view->rootIndex());
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(file).center());
            QTRY_VERIFY(!preview->pixmap().isNull());
            // The preview must show the picture at its own 40×30 size.
            previewed = preview->pixmap().size() == QSize(40, 30);
        });
        // A rejected dialog gives an empty string.
        QCOMPARE(dialog->choose(QStringLiteral("new.png")), QString());
        QVERIFY(previewed);
    }

    void aboutFromAnyPage() {
        openPictureAt("/about.png");
        // Right-clicked on the plain text line, so About must be offered away from any picture.
        QMenu *menu = PageTools::openContextMenu(m_form->activeBrowser(), QPoint(20, 215));
        QVERIFY(menu);
        QString shown;
        PageTools::whenModalShown([&](QWidget *modal) {
            shown = modal->objectName();
            modal->close();
        });
        choose(menu, ContextMenuRules::AboutLabel);
        QTRY_COMPARE(shown, QStringLiteral("frmAbout"));
    }
};

SV_TEST_MAIN(TestPageContextMenu)
#include "tst_pagecontextmenu.moc"
