/*
 * Tests the main form through a fixture that starts and closes it over a temporary program folder.
 * The tests cover where user files are saved and read back after a restart, whether the side-panel
 * toggle keeps its state when the window is reactivated, what closing writes to conf.ini and how a
 * failed write is reported, and when an external cache cleaner runs. They also check the captions
 * and icons the window manager shows and whether any label or button text is clipped in any
 * built-in skin. Each test builds its own fixture, and the helpers above the class turn the
 * toggle's text, the ini file and clipped widgets into lists that the tests can compare.
 */
#include "bookmarks/bookmarksbar.h"
#include "browser/tchromium.h"
#include "mainformfixture.h"
#include "modalanswer.h"
#include "notes/notesview.h"
#include "notes/tfrmzametki.h"
#include "notes/zamstore.h"
#include "settings/skincatalog.h"
#include "settings/skinmanager.h"
#include "testmain.h"
#include "x11windows.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

namespace {

// Builds the toggle's caption as the arrow and a CRLF, repeated five times: '<' gives
// "<\r\n<\r\n<\r\n<\r\n<\r\n", so the text ends with a line break.
QString fiveLines(QChar arrow) {
    QString s;
    for (int i = 0; i < 5; ++i)
        s += arrow + QStringLiteral("\r\n");
    return s;
}

// Keeps only the lines that contain '=', so section headers such as "[other]" and empty lines are
// not counted as entries.
QStringList entriesOf(const QByteArray &ini) {
    return QString::fromUtf8(ini).split(u'\n', Qt::SkipEmptyParts).filter(QStringLiteral("="));
}

} // namespace

namespace {

// Where a label or button of `window` cannot show its whole text: "what: why".
QStringList cutTexts(QWidget *window) {
    QStringList cut;
    // Each report starts with "window/widget " built from object names, so one list can name
    // places from several windows and skins.
    const auto where = [window](const QWidget *w) {
        return window->objectName() + u'/' + w->objectName() + u' ';
    };
    // A label is measured in one of three ways: rich text by its document's ideal width,
    // word-wrapped text by its height for its width, and plain text by the width of each line and
    // the height of all its lines.
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(window) || label->text().isEmpty()) continue;
        // The room is the contents rectangle shrunk by the margin on every side: a 100x20 contents
        // rectangle with a margin of 2 leaves 96x16.
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                          -label->margin(), -label->margin());
        const QFontMetrics metrics(label->font());
        // A label counts as rich text when its format says so or its text looks like markup; only
        // width is checked for it, and a word-wrapped rich label is never reported.
        if (label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text())) {
            QTextDocument document;
            document.setDefaultFont(label->font());
            document.setHtml(label->text());
            document.setDocumentMargin(0);
            if (!label->wordWrap() && document.idealWidth() > room.width())
                cut << where(label) + QStringLiteral("%1 > %2 px")
                                          .arg(document.idealWidth())
                                          .arg(room.width());
            continue;
        }
        const QStringList lines = label->text().split(u'\n');
        if (label->wordWrap()) {
            // A wrapped label is cut when its text needs more height at its current width than the
            // label has.
            if (label->heightForWidth(label->width()) > label->height())
                cut << where(label) +
                           QStringLiteral("wraps to more than %1 px").arg(label->height());
            continue;
        }
        for (const QString &line : lines) {
            const int width = metrics.horizontalAdvance(line);
            if (width > room.width())
                cut << where(label) + QStringLiteral("\"%1\": %2 > %3 px")
                                          .arg(line)
                                          .arg(width)
                                          .arg(room.width());
        }
        // The last line needs no leading below it, so one leading is added to the room: two lines
        // at spacing 17 with leading 1 need 34 > h + 1, so they fit only when the room is at least
        // 33 px high.
        if (int(lines.size()) * metrics.lineSpacing() > room.height() + metrics.leading())
            cut << where(label) +
                       QStringLiteral("%1 lines > %2 px").arg(lines.size()).arg(room.height());
    }
    // A button is cut when it is narrower than its size hint; icon-only tool buttons are skipped
    // because their text is not drawn.
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(window) || button->text().isEmpty()) continue;
        const auto *tool = qobject_cast<QToolButton *>(button);
        if (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly) continue;
        if (button->width() < button->sizeHint().width())
            cut << where(button) + QStringLiteral("\"%1\": %2 < %3 px")
                                       .arg(button->text())
                                       .arg(button->width())
                                       .arg(button->sizeHint().width());
    }
    return cut;
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // An installed copy: what the user saves goes to the data folder and comes
    // back from there after a restart; the program directory stays as it was.
    void userFilesLiveInTheDataFolder() {
        MainFormFixture fx;
        // From here on the form's user files are expected under "data" in the fixture's folder,
        // while the folder itself plays the installed program directory.
        fx.useSeparateDataFolder();
        // Lists the program folder without "data", so the before/after comparison catches any file
        // written beside the program but ignores everything written into the data folder.
        const auto programFiles = [&fx] {
            QStringList files = QDir(fx.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
            files.removeOne(QStringLiteral("data"));
            return files;
        };
        const QStringList before = programFiles();
        TMainForm &form = fx.start();
        auto *bar = form.findChild<BookmarksBar *>();
        // The bookmark added here is expected back as caption 5 after the restart.
        bar->model().beginAdd();
        QVERIFY(bar->model().apply(QStringLiteral("127.0.0.1/kept")));
        QVERIFY(form.skinManager().setSkinName(QStringLiteral("Zest (internal)")));
        auto *notes = form.findChild<TfrmZametki *>();
        notes->open();
        notes->view().setRecords({ZamRecord::fromText(QStringLiteral("Заметка"), {})});
        // The note set on the view is stored by ToolButton4Click before the window closes, which
        // the check for data/Base/zamBase.kd relies on.
        notes->ToolButton4Click();
        notes->close();
        fx.close();

        QVERIFY(QFile::exists(fx.path(QStringLiteral("data/conf.ini"))));
        QVERIFY(QFile::exists(fx.path(QStringLiteral("data/Base/zamBase.kd"))));
        QVERIFY(QFileInfo(fx.path(QStringLiteral("data/Cache"))).isDir());
        QCOMPARE(programFiles(), before);

        // Starting the same fixture again reads everything back from the data folder, so the
        // bookmark, skin and single note prove the round trip.
        TMainForm &again = fx.start();
        QCOMPARE(again.findChild<BookmarksBar *>()->model().caption(5),
                 QStringLiteral("127.0.0.1/kept"));
        QCOMPARE(again.skinManager().skinName(), QStringLiteral("Zest (internal)"));
        auto *reopened = again.findChild<TfrmZametki *>();
        reopened->open();
        QCOMPARE(reopened->view().records().size(), 1);
        reopened->close();
        fx.close();
    }

    void sidePanelToggleSurvivesReactivation() {
        MainFormFixture fx;
        TMainForm &f = fx.start();
        auto *button = f.findChild<QToolButton *>(QStringLiteral("BarSpeedButton"));
        auto *panel = f.findChild<QWidget *>(QStringLiteral("pnlfrb"));
        // The panel starts shown: left arrows, the hide tooltip and a width of 221.
        QCOMPARE(button->text(), fiveLines(u'<'));
        QCOMPARE(button->toolTip(), QStringLiteral("Скрыть меню"));
        QCOMPARE(panel->width(), 221);

        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(panel->isHidden());
        QVERIFY(button->isVisible());
        QCOMPARE(button->text(), fiveLines(u'>'));
        QCOMPARE(button->toolTip(), QStringLiteral("Показать меню"));

        // A modal dialog takes the activation and gives it back.
        QDialog dialog(&f);
        // The dialog accepts itself after 100 ms, so exec() returns without input while activation
        // has left the form and come back.
        QTimer::singleShot(100, &dialog, &QDialog::accept);
        dialog.exec();
        f.activateWindow();
        QTRY_VERIFY(f.isActiveWindow());
        // After reactivation the toggle must still show the hidden state rather than be reset.
        QCOMPARE(button->text(), fiveLines(u'>'));
        QCOMPARE(button->toolTip(), QStringLiteral("Показать меню"));

        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(panel->isVisible());
        QCOMPARE(button->text(), fiveLines(u'<'));
        // Once the panel is shown again, the hide wording is checked through the accessible name
        // instead of the tooltip.
        QCOMPARE(button->accessibleName(), QStringLiteral("Скрыть меню"));
    }

    void closeWritesConfIniInOrder() {
        MainFormFixture fx;
        fx.start();
        fx.close();
        const QStringList entries = entriesOf(fx.readFile(QStringLiteral("conf.ini")));
        // A close from an empty folder writes 32 entries; the first ones fix the order: the skin
        // name, then Checked=1, Visible=1 and, at index 4, Visible=0.
        QCOMPARE(entries.size(), 32);
        QCOMPARE(entries[0], QStringLiteral("SkinName=DarkMetro (internal)"));
        QCOMPARE(entries[1], QStringLiteral("Checked=1"));
        QCOMPARE(entries[2], QStringLiteral("Visible=1"));
        QCOMPARE(entries[4], QStringLiteral("Visible=0"));
    }

    void closeKeepsValuesItDoesNotOwn() {
        MainFormFixture fx;
        // Seeds conf.ini with a section the form does not write, a stored skin and a [tlbfu3]
        // section, all with CRLF line ends.
        fx.writeFile(QStringLiteral("conf.ini"),
                     "[other]\r\nmine=kept\r\n[sSkinManager1]\r\nSkinName=Office2010 Blue "
                     "(internal)\r\n[tlbfu3]"
                     "\r\nVisible=1\r\nCaption=a.ru\r\n");
        fx.start();
        fx.close();
        const QString text = QString::fromUtf8(fx.readFile(QStringLiteral("conf.ini")));
        // The foreign section and the stored skin stay at the start of the file, byte for byte.
        QVERIFY(text.startsWith(QStringLiteral(
            "[other]\r\nmine=kept\r\n[sSkinManager1]\r\nSkinName=Office2010 Blue (internal)\r\n")));
        QVERIFY(text.contains(QStringLiteral("[tlbfu3]\r\nVisible=1\r\nCaption=a.ru\r\n")));
        // One entry more than the 32 that a close from an empty folder writes.
        QCOMPARE(entriesOf(text.toUtf8()).size(), 33);
    }

    void failedWriteIsReportedAndCloseCompletes() {
        MainFormFixture fx;
        // A folder where the file should be: the write cannot succeed.
        QVERIFY(QDir().mkpath(fx.path(QStringLiteral("conf.ini"))));
        TMainForm &f = fx.start();
        // Collects the messages shown while closing: exactly one is expected, and it must name the
        // path that could not be written.
        MessageCatcher catcher;
        QVERIFY(f.close());
        QCOMPARE(catcher.messages.size(), 1);
        const QString text = catcher.messages.first().text;
        QVERIFY2(text.contains(fx.path(QStringLiteral("conf.ini"))), qPrintable(text));
        // The folder is left in place, and no file (hidden ones included) whose name contains
        // "conf" remains beside it.
        QVERIFY(QFileInfo(fx.path(QStringLiteral("conf.ini"))).isDir());
        QCOMPARE(QDir(fx.path())
                     .entryList(QDir::Files | QDir::Hidden)
                     .filter(QStringLiteral("conf"))
                     .size(),
                 0);
    }

    void cacheCleanerStartsOnlyWhenAsked_data() {
        QTest::addColumn<bool>("requested");
        QTest::newRow("asked") << true;
        QTest::newRow("not asked") << false;
    }
    void cacheCleanerStartsOnlyWhenAsked() {
        QFETCH(bool, requested);
        MainFormFixture fx;
        const QString marker = fx.path(QStringLiteral("cleaner-ran"));
        // The cleaner script touches the marker only if conf.ini exists when it runs, so the
        // marker shows that it ran after the settings were written.
        fx.writeFile(QStringLiteral("Tidbrom"), "#!/bin/sh\n[ -f \"" +
                                                    fx.path(QStringLiteral("conf.ini")).toUtf8() +
                                                    "\" ] && touch \"" + marker.toUtf8() + "\"\n");
        // Only the owner may read, write and run the script, which is enough for the form to start
        // it.
        QFile::setPermissions(fx.path(QStringLiteral("Tidbrom")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        TMainForm &f = fx.start();
        if (requested) {
            // Two requests before closing; only the marker's presence is checked.
            f.requestCacheClean();
            f.requestCacheClean();
        }
        fx.close();
        if (requested)
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 5000); // conf.ini was there first
        else {
            // Without a request, the marker must still be absent after 300 ms.
            QTest::qWait(300);
            QVERIFY(!QFile::exists(marker));
        }
    }

    // The title the window manager shows is the window's caption, nothing added,
    // with the program's icon.
    void windowManagerShowsTheCaptions() {
        X11Windows x11;
        // The titles and icons are read from the X server, so the test is skipped without a
        // display.
        if (!x11.connected()) QSKIP("needs an X display");
        MainFormFixture fixture;
        TMainForm &form = fixture.start();
        // The category editor is made when first asked for.
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("btnRedaktor")),
                          Qt::LeftButton);
        // The form plus each child top-level window that is not a menu and has a title.
        QList<QWidget *> windows{&form};
        for (QWidget *child : form.findChildren<QWidget *>()) {
            if (child->isWindow() && !qobject_cast<QMenu *>(child) &&
                !child->windowTitle().isEmpty())
                windows << child;
        }
        QStringList captions;
        for (QWidget *window : windows) {
            // Hidden windows are shown so that the window manager has them, and each one except
            // the form is hidden again after the check.
            if (!window->isVisible()) window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            // Retried until it matches, because the title reaches the X server after the window is
            // shown.
            QTRY_COMPARE(x11.title(uint32_t(window->winId())), window->windowTitle());
            // And the program's icon beside it, drawn at every size offered.
            QCOMPARE(x11.iconSides(uint32_t(window->winId())), (QList<int>{16, 32, 64, 128}));
            captions << window->windowTitle();
            if (window != &form) window->hide();
        }
        // Each of the four expected captions must be among those found; on failure all of them are
        // printed, joined by '|'.
        for (const QString &caption :
             {QStringLiteral("Сольвирта - электронный каталог ресурсов сети Интернет."),
              QStringLiteral("Настройки"), QStringLiteral("О Программе"),
              QStringLiteral("Сольвирта - Редактор")})
            QVERIFY2(captions.contains(caption), qPrintable(captions.join(u'|')));
        fixture.close();
    }

    // Every label and button of every window, in every skin, shows its
    // whole text.
    void everyTextShowsWhole() {
        MainFormFixture fixture;
        TMainForm &form = fixture.start();
        // Opens the category editor so that it exists and is measured with the other windows.
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("btnRedaktor")),
                          Qt::LeftButton);
        QList<QWidget *> windows{&form};
        for (QWidget *child : form.findChildren<QWidget *>()) {
            // Unlike the caption test, untitled windows are measured too.
            if (child->isWindow() && !qobject_cast<QMenu *>(child)) windows << child;
        }
        QStringList cut;
        for (const QString &skin : SkinCatalog::builtInNames()) {
            // Every window is shown and measured again under each built-in skin, since a skin can
            // change fonts and sizes.
            form.skinManager().setSkinName(skin);
            for (QWidget *window : windows) {
                const bool wasHidden = window->isHidden();
                window->show();
                QVERIFY(QTest::qWaitForWindowExposed(window));
                for (const QString &place : cutTexts(window))
                    cut << skin + QStringLiteral(": ") + place;
                // Hides again only the windows that were hidden before, so the next skin starts
                // from the same state.
                if (wasHidden) window->hide();
            }
        }
        // Compared with an empty list, so a failure prints every clipped place with its skin.
        QCOMPARE(cut, QStringList());
        fixture.close();
    }

    // Without a Tidbrom script in the folder, a requested clean must neither stop the close nor
    // keep conf.ini from being written.
    void missingCleanerIsIgnored() {
        MainFormFixture fx;
        TMainForm &f = fx.start();
        f.requestCacheClean();
        QVERIFY(f.close());
        QVERIFY(QFile::exists(fx.path(QStringLiteral("conf.ini"))));
    }
};

SV_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
