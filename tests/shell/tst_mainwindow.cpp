#include "bookmarks/bookmarksbar.h"
#include "browser/tchromium.h"
#include "mainformfixture.h"
#include "modalanswer.h"
#include "notes/notesview.h"
#include "notes/tfrmzametki.h"
#include "notes/zamstore.h"
#include "settings/skinmanager.h"
#include "testmain.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

QString fiveLines(QChar arrow) {
    QString s;
    for (int i = 0; i < 5; ++i)
        s += arrow + QStringLiteral("\r\n");
    return s;
}

QStringList entriesOf(const QByteArray &ini) {
    return QString::fromUtf8(ini).split(u'\n', Qt::SkipEmptyParts).filter(QStringLiteral("="));
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // An installed copy: what the user saves goes to the data folder and comes
    // back from there after a restart; the program directory stays as it was.
    void userFilesLiveInTheDataFolder() {
        MainFormFixture fx;
        fx.useSeparateDataFolder();
        const auto programFiles = [&fx] {
            QStringList files = QDir(fx.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
            files.removeOne(QStringLiteral("data"));
            return files;
        };
        const QStringList before = programFiles();
        TMainForm &form = fx.start();
        auto *bar = form.findChild<BookmarksBar *>();
        bar->model().beginAdd();
        QVERIFY(bar->model().apply(QStringLiteral("127.0.0.1/kept")));
        QVERIFY(form.skinManager().setSkinName(QStringLiteral("Zest (internal)")));
        auto *notes = form.findChild<TfrmZametki *>();
        notes->open();
        notes->view().setRecords({ZamRecord::fromText(QStringLiteral("Заметка"), {})});
        notes->ToolButton4Click();
        notes->close();
        fx.close();

        QVERIFY(QFile::exists(fx.path(QStringLiteral("data/conf.ini"))));
        QVERIFY(QFile::exists(fx.path(QStringLiteral("data/Base/zamBase.kd"))));
        QVERIFY(QFileInfo(fx.path(QStringLiteral("data/Cache"))).isDir());
        QCOMPARE(programFiles(), before);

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
        QTimer::singleShot(100, &dialog, &QDialog::accept);
        dialog.exec();
        f.activateWindow();
        QTRY_VERIFY(f.isActiveWindow());
        QCOMPARE(button->text(), fiveLines(u'>'));
        QCOMPARE(button->toolTip(), QStringLiteral("Показать меню"));

        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(panel->isVisible());
        QCOMPARE(button->text(), fiveLines(u'<'));
        QCOMPARE(button->accessibleName(), QStringLiteral("Скрыть меню"));
    }

    void closeWritesConfIniInOrder() {
        MainFormFixture fx;
        fx.start();
        fx.close();
        const QStringList entries = entriesOf(fx.readFile(QStringLiteral("conf.ini")));
        QCOMPARE(entries.size(), 32);
        QCOMPARE(entries[0], QStringLiteral("SkinName=DarkMetro (internal)"));
        QCOMPARE(entries[1], QStringLiteral("Checked=1"));
        QCOMPARE(entries[2], QStringLiteral("Visible=1"));
        QCOMPARE(entries[4], QStringLiteral("Visible=0"));
    }

    void closeKeepsValuesItDoesNotOwn() {
        MainFormFixture fx;
        fx.writeFile(QStringLiteral("conf.ini"),
                     "[other]\r\nmine=kept\r\n[sSkinManager1]\r\nSkinName=Office2010 Blue "
                     "(internal)\r\n[tlbfu3]"
                     "\r\nVisible=1\r\nCaption=a.ru\r\n");
        fx.start();
        fx.close();
        const QString text = QString::fromUtf8(fx.readFile(QStringLiteral("conf.ini")));
        QVERIFY(text.startsWith(QStringLiteral(
            "[other]\r\nmine=kept\r\n[sSkinManager1]\r\nSkinName=Office2010 Blue (internal)\r\n")));
        QVERIFY(text.contains(QStringLiteral("[tlbfu3]\r\nVisible=1\r\nCaption=a.ru\r\n")));
        QCOMPARE(entriesOf(text.toUtf8()).size(), 33);
    }

    void failedWriteIsReportedAndCloseCompletes() {
        MainFormFixture fx;
        // A folder where the file should be: the write cannot succeed.
        QVERIFY(QDir().mkpath(fx.path(QStringLiteral("conf.ini"))));
        TMainForm &f = fx.start();
        MessageCatcher catcher;
        QVERIFY(f.close());
        QCOMPARE(catcher.messages.size(), 1);
        const QString text = catcher.messages.first().text;
        QVERIFY2(text.contains(fx.path(QStringLiteral("conf.ini"))), qPrintable(text));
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
        fx.writeFile(QStringLiteral("Tidbrom"), "#!/bin/sh\n[ -f \"" +
                                                    fx.path(QStringLiteral("conf.ini")).toUtf8() +
                                                    "\" ] && touch \"" + marker.toUtf8() + "\"\n");
        QFile::setPermissions(fx.path(QStringLiteral("Tidbrom")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        TMainForm &f = fx.start();
        if (requested) {
            f.requestCacheClean();
            f.requestCacheClean();
        }
        fx.close();
        if (requested)
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 5000); // conf.ini was there first
        else {
            QTest::qWait(300);
            QVERIFY(!QFile::exists(marker));
        }
    }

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
