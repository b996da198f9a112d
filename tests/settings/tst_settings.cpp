/*
 * Tests the settings dialog, the skin catalog and the skin manager, and how the main window uses
 * them. Dialog cases build a TfrmConfig over a FakeMain in a temporary directory that init refills
 * with the shipped wallpapers and clears of conf2.ini. They then check the start picture, the
 * state of the lists and the exact bytes written to conf2.ini. Skin cases share one SkinManager
 * for the whole class, reset to the default skin before each case, and inspect the application
 * stylesheet. Whole-program cases use MainFormFixture and answer modal dialogs through
 * ModalAnswer::next callbacks set before the call that opens them.
 */
#include "browser/pagecontrol.h"
#include "browser/tchromium.h"
#include "catalog/framebar.h"
#include "httpserver.h"
#include "mainformfixture.h"
#include "modalanswer.h"
#include "settings/filelistbox.h"
#include "settings/skincatalog.h"
#include "settings/skinmanager.h"
#include "settings/tfrmconfig.h"
#include "testfiles.h"
#include "testmain.h"
#include "ui/startpicture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

namespace {

// Just enough of a main window for the dialog: a program directory and a start picture.
struct FakeMain {
    // panel is declared before picture, so it is built first and destroyed last, and the picture
    // parented to it is destroyed before it.
    explicit FakeMain(const QString &path) : dir(path), picture(&panel) {}
    TStartPicture *startPicture() { return &picture; }
    ProgramDir dir;
    QWidget panel;
    TStartPicture picture;
};

// A missing or unreadable file gives an empty array, so cases that must tell "not written" apart
// use QFile::exists instead.
QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Clicks the centre of the row's rectangle in the viewport, so the list's own mouse handling runs;
// a row of -1 from rowOf yields no item and fails the case.
void clickRow(QListWidget *list, int row) {
    QListWidgetItem *item = list->item(row);
    QVERIFY(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// Exact, case-sensitive match on the row text; -1 when no row has it.
int rowOf(QListWidget *list, const QString &text) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? -1 : list->row(found.first());
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Created in initTestCase, once the test application exists, and shared by every case, with
    // its skin folder inside the temporary directory.
    std::unique_ptr<SkinManager> m_skins;

    QString path(const QString &relative) const { return m_dir.filePath(relative); }
    QString wallpaper(const QString &name) const {
        return path(QStringLiteral("Wallpapers/") + name);
    }

    // A dialog over a fresh program directory with the shipped wallpapers.
    struct Setup {
        // main owns the directory and start picture the dialog is given by reference; as the
        // earlier member it is destroyed after the dialog.
        std::unique_ptr<FakeMain> main;
        std::unique_ptr<TfrmConfig> dialog;
        QListWidget *flwall() const {
            return dialog->findChild<QListWidget *>(QStringLiteral("flwall"));
        }
        QLineEdit *edtHome() const {
            return dialog->findChild<QLineEdit *>(QStringLiteral("edtHome"));
        }
        QPushButton *ok() const {
            return dialog->findChild<QPushButton *>(QStringLiteral("sBitBtn1"));
        }
    };
    // les.jpg is loaded into the start picture before the dialog is built, so cases can tell
    // whether the dialog changed it.
    Setup makeDialog() {
        Setup s;
        s.main = std::make_unique<FakeMain>(m_dir.path());
        s.main->startPicture()->loadFromFile(wallpaper(QStringLiteral("les.jpg")));
        s.dialog = std::make_unique<TfrmConfig>(s.main->dir, *m_skins, s.main->picture, nullptr);
        return s;
    }

private slots:
    void initTestCase() {
        m_skins = std::make_unique<SkinManager>();
        m_skins->setSkinDirectory(path(QStringLiteral("Skins")));
    }

    // Runs before every case: a fresh copy of the shipped wallpapers, no conf2.ini and the default
    // skin. The Skins folder is not cleared.
    void init() {
        QDir(path(QStringLiteral("Wallpapers"))).removeRecursively();
        QDir().mkpath(path(QStringLiteral("Wallpapers")));
        QDir shipped(QStringLiteral(SV_PROGRAM_DIR "/Wallpapers"));
        for (const QString &name : shipped.entryList({QStringLiteral("*.jpg")}, QDir::Files))
            QFile::copy(shipped.filePath(name), wallpaper(name));
        QFile::remove(path(QStringLiteral("conf2.ini")));
        m_skins->setSkinName(SkinManager::DefaultSkin);
    }

    // 13 built-in skins, each ending in the internal suffix and with a stylesheet of over 1000
    // characters that declares a palette; the dialog lists 11 of them.
    void builtInSkinsAreCompleteAndDistinct() {
        const QStringList names = SkinCatalog::builtInNames();
        QCOMPARE(names.size(), 13);
        QSet<QString> sheets;
        for (const QString &name : names) {
            QVERIFY2(name.endsWith(QStringLiteral(" (internal)")), qPrintable(name));
            const auto sheet = SkinCatalog::styleSheet(name, {});
            QVERIFY2(sheet && sheet->size() > 1000, qPrintable(name));
            QVERIFY2(SkinCatalog::declaredPalette(*sheet, QPalette()), qPrintable(name));
            sheets.insert(*sheet);
        }
        // A set size equal to the name count means no two built-in skins share the same
        // stylesheet.
        QCOMPARE(sheets.size(), 13);
        // Every row of the dialog's list names one of them.
        QCOMPARE(TfrmConfig::skinRows().size(), 11);
        for (const QString &row : TfrmConfig::skinRows())
            QVERIFY2(names.contains(row + SkinCatalog::InternalSuffix), qPrintable(row));
    }

    void skinNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("inForce");
        QTest::newRow("built in") << "Zest (internal)" << true << "Zest (internal)";
        QTest::newRow("external by its name") << "Test" << true << "Test";
        // Refused names leave DarkMetro (internal), the skin init set, in force.
        QTest::newRow("unknown keeps the skin") << "Nowhere" << false << "DarkMetro (internal)";
        QTest::newRow("built-in name without suffix is unknown")
            << "Zest" << false << "DarkMetro (internal)";
        // A relative path that names the same file through a parent folder is refused.
        QTest::newRow("no path out of the folder")
            << "../Skins/Test" << false << "DarkMetro (internal)";
        QTest::newRow("empty") << "" << false << "DarkMetro (internal)";
    }
    void skinNames() {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QFETCH(QString, inForce);
        QDir().mkpath(path(QStringLiteral("Skins")));
        writeTestFile(path(QStringLiteral("Skins/Test.qss")), "QWidget { color: #123456; }\n");
        // Taken before the call, to show that a refused name leaves the application stylesheet
        // untouched.
        const QString before = qApp->styleSheet();
        QCOMPARE(m_skins->setSkinName(name), accepted);
        QCOMPARE(m_skins->skinName(), inForce);
        // The external skin is applied as its file's exact text, while a built-in one is
        // recognised by the skin "Name" marker its sheet contains.
        if (inForce == QLatin1String("Test"))
            QCOMPARE(qApp->styleSheet(), QStringLiteral("QWidget { color: #123456; }\n"));
        else if (!accepted)
            QCOMPARE(qApp->styleSheet(), before);
        else
            QVERIFY(qApp->styleSheet().contains(QStringLiteral("skin \"Zest\"")));
    }

    // A skin written when the side bar's titles were push buttons still styles them.
    void externalSkinOfPushButtonTitles() {
        QDir().mkpath(path(QStringLiteral("Skins")));
        writeTestFile(path(QStringLiteral("Skins/Old.qss")),
                      "QPushButton[skinSection=\"BARTITLE\"]:hover { color: #123456; }\n"
                      "QPushButton { color: #654321; }\n");
        // Only the selector qualified by the BARTITLE section is rewritten to QAbstractButton; the
        // plain QPushButton rule is kept as written.
        QCOMPARE(
            SkinCatalog::styleSheet(QStringLiteral("Old"), path(QStringLiteral("Skins"))),
            QStringLiteral("QAbstractButton[skinSection=\"BARTITLE\"]:hover { color: #123456; }\n"
                           "QPushButton { color: #654321; }\n"));
    }

    void firstOpeningChangesNothing() {
        Setup s = makeDialog();
        // Equal cache keys before and after show the start picture's pixmap was not replaced.
        const qint64 picture = s.main->startPicture()->pixmap().cacheKey();
        s.dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.dialog.get()));
        // At least four wallpapers are copied from the shipped folder by init.
        QVERIFY(s.flwall()->count() >= 4);
        QCOMPARE(s.flwall()->selectedItems().size(), 0);
        QCOMPARE(s.main->startPicture()->pixmap().cacheKey(), picture);
        QCOMPARE(m_skins->skinName(), SkinManager::DefaultSkin);
        // The skin in force is the row shown selected.
        auto *skins = s.dialog->findChild<QListWidget *>(QStringLiteral("lstSkinbox"));
        // The default skin's row is current even though nothing was clicked.
        QCOMPARE(skins->currentItem()->text(), QStringLiteral("DarkMetro"));
        QVERIFY(!QFile::exists(path(QStringLiteral("conf2.ini"))));
        // Faded in, not left half-transparent.
        QTRY_COMPARE(s.dialog->windowOpacity(), 1.0);
    }

    void wallpaperShowsAtOnceAndOkStoresIt() {
        Setup s = makeDialog();
        s.dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.dialog.get()));
        clickRow(s.flwall(), rowOf(s.flwall(), QStringLiteral("pesok.jpg")));
        // Before "Ok": the start picture already shows it, nothing is stored yet.
        QCOMPARE(s.main->startPicture()->fileName(), wallpaper(QStringLiteral("pesok.jpg")));
        QVERIFY(!QFile::exists(path(QStringLiteral("conf2.ini"))));

        // The spaces around the address are kept both in the file and in the reopened field, so
        // the text is stored untrimmed.
        s.edtHome()->setText(QStringLiteral(" http://пример.рф/ "));
        QTest::mouseClick(s.ok(), Qt::LeftButton);
        QVERIFY(!s.dialog->isVisible());
        // Exact bytes with LF line ends and Checked=0; UTF-8 keeps the Cyrillic domain as written.
        QCOMPARE(readAll(path(QStringLiteral("conf2.ini"))),
                 QStringLiteral("[edtHome]\ntext= http://пример.рф/ \n[flwall]\nFilename=%1\n"
                                "[chkbfon]\nChecked=0\n")
                     .arg(wallpaper(QStringLiteral("pesok.jpg")))
                     .toUtf8());

        // Reopened: the selection and the text stay.
        s.dialog->show();
        QCOMPARE(s.flwall()->currentItem()->text(), QStringLiteral("pesok.jpg"));
        QCOMPARE(s.edtHome()->text(), QStringLiteral(" http://пример.рф/ "));
        s.dialog->hide();
    }

    // A file with CRLF line ends keeps them, and keeps its Filename, when Ok is pressed with no
    // wallpaper chosen; only the home text is emptied.
    void okWithoutWallpaperWritesOnlyTheHomePage() {
        writeTestFile(path(QStringLiteral("conf2.ini")),
                      "[edtHome]\r\ntext=http://old.ru/\r\n[flwall]\r\nFilename=/x/y.jpg\r\n"
                      "[chkbfon]\r\nChecked=0\r\n");
        Setup s = makeDialog();
        s.dialog->show();
        QCOMPARE(s.edtHome()->text(), QStringLiteral("http://old.ru/"));
        s.edtHome()->setText(QString());
        QTest::mouseClick(s.ok(), Qt::LeftButton);
        QCOMPARE(readAll(path(QStringLiteral("conf2.ini"))),
                 QByteArray("[edtHome]\r\ntext=\r\n[flwall]\r\nFilename=/x/y.jpg\r\n"
                            "[chkbfon]\r\nChecked=0\r\n"));
    }

    void backgroundSwitchOnDisablesTheList() {
        writeTestFile(path(QStringLiteral("conf2.ini")), "[chkbfon]\nChecked=1\n");
        Setup s = makeDialog();
        // With Checked=1, building the dialog leaves the start picture without a pixmap even
        // though les.jpg was loaded before it.
        QVERIFY(s.main->startPicture()->pixmap().isNull());
        s.dialog->show();
        QVERIFY(!s.flwall()->isEnabled());
        QTest::mouseClick(s.ok(), Qt::LeftButton);
        // The existing section stays first, and edtHome is appended after it.
        QCOMPARE(readAll(path(QStringLiteral("conf2.ini"))),
                 QByteArray("[chkbfon]\nChecked=1\n[edtHome]\ntext=\n"));
    }

    void brokenWallpaperIsReportedAndChangesNothing() {
        writeTestFile(wallpaper(QStringLiteral("aaa-broken.jpg")), "this is not a picture");
        Setup s = makeDialog();
        s.dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.dialog.get()));
        const QString before = s.main->startPicture()->fileName();
        const qint64 picture = s.main->startPicture()->pixmap().cacheKey();
        MessageCatcher catcher;
        clickRow(s.flwall(), rowOf(s.flwall(), QStringLiteral("aaa-broken.jpg")));
        // Polled, since the message about the broken file may be shown after the click returns.
        QTRY_COMPARE(catcher.texts().size(), 1);
        // The message names the wallpaper by its full path.
        QVERIFY(catcher.texts().first().contains(wallpaper(QStringLiteral("aaa-broken.jpg"))));
        QCOMPARE(s.main->startPicture()->fileName(), before);
        QCOMPARE(s.main->startPicture()->pixmap().cacheKey(), picture);
        s.dialog->hide();
    }

    void missingWallpaperFolderGivesAnEmptyList() {
        QDir(path(QStringLiteral("Wallpapers"))).removeRecursively();
        MessageCatcher catcher;
        Setup s = makeDialog();
        s.dialog->show();
        // A short wait gives any deferred message time to appear before the list and catcher are
        // checked.
        QTest::qWait(50);
        QCOMPARE(s.flwall()->count(), 0);
        QVERIFY(catcher.texts().isEmpty());
        QTest::mouseClick(s.ok(), Qt::LeftButton);
        QCOMPARE(readAll(path(QStringLiteral("conf2.ini"))), QByteArray("[edtHome]\ntext=\n"));
    }

    void skinRowsSwitchTheSkin_data() {
        QTest::addColumn<QString>("row");
        QTest::newRow("Office2010 Blue") << "Office2010 Blue";
        QTest::newRow("AlterMetro") << "AlterMetro";
        QTest::newRow("Subway") << "Subway";
    }
    // Clicking a skin row applies the skin at once, without Ok, and writes nothing to conf2.ini.
    void skinRowsSwitchTheSkin() {
        QFETCH(QString, row);
        Setup s = makeDialog();
        s.dialog->show();
        auto *skins = s.dialog->findChild<QListWidget *>(QStringLiteral("lstSkinbox"));
        clickRow(skins, rowOf(skins, row));
        QCOMPARE(m_skins->skinName(), row + QStringLiteral(" (internal)"));
        QVERIFY(qApp->styleSheet().contains(QStringLiteral("skin \"%1\"").arg(row)));
        s.dialog->hide();
        QVERIFY(!QFile::exists(path(QStringLiteral("conf2.ini"))));
    }

    // The whole program: the skin comes back after a restart, and the home
    // command uses the dialog's field at once.
    void skinSurvivesARestart() {
        QByteArray conf;
        {
            // The first fixture lives only in this block and is closed in it, so the second starts
            // after it is gone.
            MainFormFixture first;
            TMainForm &form = first.start();
            QCOMPARE(form.skinManager().skinName(), SkinManager::DefaultSkin);
            auto *dialog = form.findChild<TfrmConfig *>();
            QVERIFY(dialog);
            dialog->show();
            auto *skins = dialog->findChild<QListWidget *>(QStringLiteral("lstSkinbox"));
            clickRow(skins, rowOf(skins, QStringLiteral("Notes Wood")));
            dialog->hide();
            first.close();
            // Read after close, so the skin must have been written to conf.ini at close.
            conf = first.readFile(QStringLiteral("conf.ini"));
        }
        // The skin manager's section comes first in conf.ini and stores the full internal name.
        QVERIFY(conf.startsWith("[sSkinManager1]\nSkinName=Notes Wood (internal)\n"));
        MainFormFixture second;
        second.writeFile(QStringLiteral("conf.ini"), conf);
        TMainForm &form = second.start();
        QCOMPARE(form.skinManager().skinName(), QStringLiteral("Notes Wood (internal)"));
        QVERIFY(qApp->styleSheet().contains(QStringLiteral("skin \"Notes Wood\"")));
        second.close();
    }

    void unknownSkinInConfIniKeepsTheDefault() {
        MainFormFixture fixture;
        fixture.writeFile(QStringLiteral("conf.ini"), "[sSkinManager1]\nSkinName=Vanished\n");
        TMainForm &form = fixture.start();
        QCOMPARE(form.skinManager().skinName(), SkinManager::DefaultSkin);
        fixture.close();
        // The unknown name is dropped, and the default is written back in its place at close.
        QVERIFY(fixture.readFile(QStringLiteral("conf.ini"))
                    .startsWith("[sSkinManager1]\nSkinName=DarkMetro (internal)\n"));
    }

    void homeCommandUsesTheFieldAtOnce() {
        TestHttpServer server;
        server.page("/stored", QStringLiteral("stored"));
        server.page("/edited", QStringLiteral("edited"));
        MainFormFixture fixture;
        fixture.writeFile(QStringLiteral("conf2.ini"),
                          QStringLiteral("[edtHome]\ntext=%1\n")
                              .arg(server.address(QStringLiteral("/stored")))
                              .toUtf8());
        TMainForm &form = fixture.start();
        // The stored home page is opened at start-up, so its title is awaited before the field is
        // edited.
        QTRY_COMPARE(form.activeBrowser()->title(), QStringLiteral("stored"));
        auto *dialog = form.findChild<TfrmConfig *>();
        dialog->show();
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("edtHome"));
        QCOMPARE(field->text(), server.address(QStringLiteral("/stored")));
        field->setText(server.address(QStringLiteral("/edited")));
        dialog->hide(); // no "Ok"
        // The form reads the edited field while the dialog is hidden without Ok, so the home
        // button loads /edited.
        QCOMPARE(form.homeFieldText(), server.address(QStringLiteral("/edited")));
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("ToolButton17")),
                          Qt::LeftButton);
        QTRY_COMPARE(form.activeBrowser()->title(), QStringLiteral("edited"));
        // The stored home page is not replaced by the edit.
        QCOMPARE(form.homePage(), server.address(QStringLiteral("/stored")));
        fixture.close();
    }

    // The skin sections the side bar's controls name are read by every skin,
    // and the look they give shows.
    void skinsStyleTheSidebarSections() {
        MainFormFixture fixture;
        TMainForm &form = fixture.start();
        // The favourites' frame, made when first opened.
        auto *bar = form.findChild<TFrameBar *>(QStringLiteral("frbmenu"));
        // Opens the first side bar section if it is closed, since its frame, which holds the
        // GROUPBOX widget, is built only when first opened.
        if (!bar->title(0)->isChecked()) bar->title(0)->click();
        QSet<QString> sections;
        QWidget *favourites = nullptr;
        // Gathers every distinct skinSection value under the form, keeping the last widget whose
        // section is GROUPBOX.
        for (QWidget *w : form.findChildren<QWidget *>()) {
            const QString section = w->property("skinSection").toString();
            if (section.isEmpty()) continue;
            sections << section;
            if (section == QLatin1String("GROUPBOX")) favourites = w;
        }
        QCOMPARE(sections, (QSet<QString>{QStringLiteral("EDIT"), QStringLiteral("GROUPBOX"),
                                          QStringLiteral("BARTITLE")}));
        for (const QString &skin : SkinCatalog::builtInNames()) {
            // value_or turns a missing sheet into an empty string, so the contains check fails for
            // that skin.
            const QString sheet = SkinCatalog::styleSheet(skin, QString()).value_or(QString());
            for (const QString &section : sections)
                QVERIFY2(sheet.contains(QStringLiteral("[skinSection=\"%1\"]").arg(section)),
                         qPrintable(skin + u' ' + section));
        }
        // Every skin leaves the titles their own height: no push button rule
        // (a minimum height among them) reaches them.
        for (const QString &skin : SkinCatalog::builtInNames()) {
            QVERIFY(form.skinManager().setSkinName(skin));
            // Under each built-in skin the second title must settle at 21 pixels high.
            QTRY_COMPARE(bar->title(1)->height(), 21);
        }
        form.skinManager().setSkinName(SkinManager::DefaultSkin);
        // The favourites' frame draws the skin's border around its list.
        QVERIFY(favourites);
        QTRY_VERIFY(favourites->isVisible() && favourites->height() > 10);
        QTest::qWait(300);
        const QImage shot = favourites->grab().toImage();
        // A pixel at the middle of the top edge is compared with one just inside the left edge at
        // mid height; they differ only when a border is drawn.
        const QColor edge = shot.pixelColor(shot.width() / 2, 0);
        const QColor inside = shot.pixelColor(1, shot.height() / 2);
        QVERIFY2(edge != inside, qPrintable(edge.name() + u' ' + inside.name()));
        fixture.close();
    }

    // Beside the fade-in: minimising (played as the window comes back) and a
    // change of tab page.
    void windowAnimations() {
        MainFormFixture fixture;
        TMainForm &form = fixture.start();
        // Finds a QPropertyAnimation owned directly by the object, optionally by name; null when
        // there is none.
        const auto fadeOf = [](QObject *owner, const QString &name = {}) {
            return owner->findChild<QPropertyAnimation *>(name, Qt::FindDirectChildrenOnly);
        };
        QTRY_COMPARE(form.windowOpacity(), 1.0);
        form.showMinimized();
        form.showNormal();
        // Restoring from minimised starts the skinFade animation on windowOpacity, lasting
        // MinimizeMs.
        QPropertyAnimation *restore = fadeOf(&form, QStringLiteral("skinFade"));
        QVERIFY(restore);
        QCOMPARE(restore->duration(), SkinManager::MinimizeMs);
        QCOMPARE(restore->propertyName(), QByteArray("windowOpacity"));
        QTRY_COMPARE(form.windowOpacity(), 1.0);

        form.newTab();
        auto *tabs = form.findChild<TPageControl *>(QStringLiteral("pgctabs"));
        QTRY_COMPARE(tabs->count(), 2);
        // The wait lets the new tab settle before switching back to the first tab.
        QTest::qWait(200);
        tabs->setCurrentIndex(0);
        auto *cover = tabs->currentWidget()->findChild<QWidget *>(QStringLiteral("skinPageFade"));
        QVERIFY(cover && cover->isVisible());
        // The cover lies exactly over the current page and animates for PageChangeMs, then is
        // removed.
        QCOMPARE(cover->geometry(), tabs->currentWidget()->rect());
        QCOMPARE(fadeOf(cover)->duration(), SkinManager::PageChangeMs);
        QTRY_VERIFY(!tabs->currentWidget()->findChild<QWidget *>(QStringLiteral("skinPageFade")));
        fixture.close();
    }

    void firstHomePageIsLoadedByHomeAtOnce() {
        TestHttpServer server;
        server.page("/first", QStringLiteral("first"));
        MainFormFixture fixture;
        TMainForm &form = fixture.start();
        auto *dialog = form.findChild<TfrmConfig *>();
        // The callback runs once Y2Click opens the dialog modally: it types the /first address and
        // presses Ok.
        ModalAnswer::next([&](QWidget *) {
            QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("edtHome")),
                             server.address(QStringLiteral("/first")));
            dialog->findChild<QPushButton *>(QStringLiteral("sBitBtn1"))->click();
        });
        dialog->Y2Click();
        MessageCatcher catcher;
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("ToolButton17")),
                          Qt::LeftButton);
        QTRY_COMPARE(form.activeBrowser()->title(), QStringLiteral("first"));
        // No message is shown, so a home page set for the first time is loaded by the home button
        // at once.
        QCOMPARE(catcher.texts(), QStringList());
        fixture.close();
    }

    void onlyOkClosesTheDialog() {
        MainFormFixture fixture;
        TMainForm &form = fixture.start();
        auto *dialog = form.findChild<TfrmConfig *>();
        bool stayed = false;
        // Escape and a window close request must both leave the dialog open; only the Ok click
        // inside the callback lets Y2Click return.
        ModalAnswer::next([&](QWidget *) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            dialog->close(); // what the window manager's close asks for
            QTest::qWait(50);
            // Read inside the callback, since the dialog is already hidden once Y2Click returns.
            stayed = dialog->isVisible();
            dialog->findChild<QPushButton *>(QStringLiteral("sBitBtn1"))->click();
        });
        dialog->Y2Click();
        QVERIFY(stayed);
        QVERIFY(!dialog->isVisible());
        fixture.close();
    }

    void settingsItemIsLastInTheMenu() {
        MainFormFixture fixture;
        TMainForm &form = fixture.start();
        auto *menu = form.findChild<QMenu *>(QStringLiteral("ppconfigmenu"));
        QStringList items;
        for (QAction *a : menu->actions())
            items << a->text();
        // The keyboard commands and the bookmark files come before it.
        QCOMPARE(items, (QStringList{QStringLiteral("Вид"), QStringLiteral("Почистить"),
                                     QStringLiteral("Навигация"), QStringLiteral("Закладки"),
                                     QStringLiteral("Настройки")}));
        // The settings action, Y2, is last, after the four other submenus.
        QCOMPARE(menu->actions().last()->objectName(), QStringLiteral("Y2"));
        // Y2 opens the dialog modally.
        auto *dialog = form.findChild<TfrmConfig *>();
        // The timer fires inside the modal loop that trigger() starts, checks the dialog, then
        // clicks Ok so trigger() can return.
        QTimer::singleShot(100, dialog, [dialog] {
            QVERIFY(dialog->isVisible() && dialog->isModal());
            dialog->findChild<QPushButton *>(QStringLiteral("sBitBtn1"))->click();
        });
        menu->actions().last()->trigger();
        QVERIFY(!dialog->isVisible());
        // After closing, the dialog keeps a fixed size of 343 by 293 and has no close button in
        // its frame.
        QCOMPARE(dialog->size(), QSize(343, 293));
        QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
        fixture.close();
    }
};

SV_TEST_MAIN(TestSettings)
#include "tst_settings.moc"
