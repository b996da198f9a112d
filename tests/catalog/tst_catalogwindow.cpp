/*
 * Drives the catalogue side bar and the category editor of the main window through real clicks and
 * keys. Each test starts a main form through MainFormFixture over its own Base directory. The
 * helpers find the side bar frbmenu, the entry list inside an open category frame, and the editor
 * that btnRedaktor opens, whose lstcat, edt1, mem1 and btn1 are reached by object name. Files
 * written before start() decide what the form reads at startup, and files written later show what
 * is read again afterwards. MessageCatcher records message boxes and answers them with the button
 * text it is given.
 */
#include "browser/tchromium.h"
#include "catalog/categoryframe.h"
#include "catalog/framebar.h"
#include "catalog/frmredaktor.h"
#include "httpserver.h"
#include "mainformfixture.h"
#include "modalanswer.h"
#include "testmain.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Null if the form has no frbmenu.
TFrameBar *sideBar(TMainForm &form) {
    return form.findChild<TFrameBar *>("frbmenu");
}

QListWidget *entryList(QWidget *frame) {
    // Named sListBox1, or sListbox1 in the favourites.
    static const QRegularExpression name("^sListBox1$", QRegularExpression::CaseInsensitiveOption);
    // Null when no frame is open or the frame holds no such list.
    return frame ? frame->findChildren<QListWidget *>(name).value(0) : nullptr;
}

// Empty when the frame or its list is missing, so a closed category reads as having no entries.
QStringList entriesOf(QWidget *frame) {
    QStringList list;
    if (QListWidget *box = entryList(frame))
        for (int i = 0; i < box->count(); ++i)
            list << box->item(i)->text();
    return list;
}

void clickTitle(TFrameBar *bar, int index) {
    QTest::mouseClick(bar->title(index), Qt::LeftButton);
}

void clickEntry(QListWidget *box, int row) {
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {},
                      box->visualItemRect(box->item(row)).center());
}

// The editor is looked up after the click; if it is not exposed in time, only a warning is printed
// and the test goes on with whatever findChild returned.
TfrmRedaktor *openEditor(TMainForm &form) {
    auto *button = form.findChild<QPushButton *>("btnRedaktor");
    QTest::mouseClick(button, Qt::LeftButton);
    auto *editor = form.findChild<TfrmRedaktor *>();
    if (!QTest::qWaitForWindowExposed(editor)) qWarning("editor not exposed");
    return editor;
}

void selectCategory(TfrmRedaktor *editor, int position) {
    auto *lstcat = editor->findChild<QListView *>("lstcat");
    const QModelIndex index = lstcat->model()->index(position, 0);
    // Scrolls first, because rows far down, such as 31, lie outside the viewport and a click at
    // their rectangle would miss.
    lstcat->scrollTo(index);
    QTest::mouseClick(lstcat->viewport(), Qt::LeftButton, {}, lstcat->visualRect(index).center());
}

} // namespace

class TestCatalogWindow : public QObject {
    Q_OBJECT

private slots:
    void namesOnTitles_data() {
        QTest::addColumn<int>("lines");            // -1: no names file
        QTest::addColumn<QStringList>("expected"); // titles 0, 1, 2, 3, 12, 24, 41, 49
        QTest::addColumn<int>("listed");
        // With no names file, every title comes from the defaults and the editor lists all 50
        // categories.
        QTest::newRow("no names file") << -1 << QStringList{"Избранное",
                                                            "Музыка",
                                                            "Радио",
                                                            "Видео порталы",
                                                            "Развекательные порталы",
                                                            "Экзамен ПДД",
                                                            "Интенет магазины",
                                                            "Пустая категория"}
                                       << 50;
        // A short file names the first three categories. The rest show defaults that differ from
        // the no-file set at 12, 24 and 41, and the editor lists only the three lines that were
        // read.
        QTest::newRow("three names") << 3
                                     << QStringList{"Имя 0",
                                                    "Имя 1",
                                                    "Имя 2",
                                                    "Видео порталы",
                                                    "Развлекательные порталы",
                                                    "Экзамен ПДД онлайн",
                                                    "Интернет магазины",
                                                    "Пустая категория"}
                                     << 3;
        // Lines past fifty are not used: the bar keeps 50 titles and the editor lists 50.
        QTest::newRow("sixty names") << 60 << QStringList{"Имя 0",  "Имя 1",  "Имя 2",  "Имя 3",
                                                          "Имя 12", "Имя 24", "Имя 41", "Имя 49"}
                                     << 50;
    }
    void namesOnTitles() {
        QFETCH(int, lines);
        QFETCH(QStringList, expected);
        QFETCH(int, listed);
        MainFormFixture fixture;
        if (lines >= 0) {
            QByteArray bytes;
            for (int i = 0; i < lines; ++i)
                bytes += QStringLiteral("Имя %1\r\n").arg(i).toUtf8();
            fixture.writeFile("Base/catBase.kd", bytes);
        }
        TMainForm &form = fixture.start();
        TFrameBar *bar = sideBar(form);
        QVERIFY(bar);
        // The bar always has 50 titles, whatever the file holds, and starts with none open.
        QCOMPARE(bar->count(), 50);
        QCOMPARE(bar->openIndex(), -1);
        const QList<int> positions = {0, 1, 2, 3, 12, 24, 41, 49};
        for (int i = 0; i < positions.size(); ++i)
            QCOMPARE(bar->caption(positions[i]), expected[i]);
        QCOMPARE(bar->title(1)->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(bar->title(2)->cursor().shape(), Qt::ArrowCursor);

        TfrmRedaktor *editor = openEditor(form);
        QVERIFY(editor->isVisible());
        QVERIFY(editor->isModal());
        QCOMPARE(editor->findChild<QListView *>("lstcat")->model()->rowCount(), listed);
        editor->close();
        QVERIFY(editor->isHidden());
    }

    void openCloseAndSwitch() {
        MainFormFixture fixture;
        TMainForm &form = fixture.start();
        TFrameBar *bar = sideBar(form);

        clickTitle(bar, 5);
        QCOMPARE(bar->openIndex(), 5);
        QPointer<QWidget> clips = bar->frame(5);
        QVERIFY(clips);
        QCOMPARE(clips->objectName(), QStringLiteral("TfrmClips"));
        QCOMPARE(entriesOf(clips).size(), 3);
        QCOMPARE(clips->height(), 250);

        clickTitle(bar, 7);
        QCOMPARE(bar->openIndex(), 7);
        // QPointer turns null when its frame is deleted, so this shows that switching destroys the
        // old frame rather than hiding it.
        QVERIFY(!clips); // destroyed with the switch
        QPointer<QWidget> games = bar->frame(7);
        QCOMPARE(games->objectName(), QStringLiteral("TfrmOnlaneGames"));
        QCOMPARE(entriesOf(games).size(), 25);

        // Clicking the open title again closes it and deletes its frame too.
        clickTitle(bar, 7);
        QCOMPARE(bar->openIndex(), -1);
        QVERIFY(!games);

        // The list file is looked up at every opening.
        fixture.writeFile("Base/7.kd", "one.test\r\ntwo.test\r\n");
        clickTitle(bar, 7);
        // The new list replaces the default entries of category 7 as soon as the title is clicked,
        // with no restart.
        QCOMPARE(entriesOf(bar->frame(7)), (QStringList{"one.test", "two.test"}));

        clickTitle(bar, 1);
        QCOMPARE(bar->frame(1)->height(), 280);
        // Both spellings of the list's name occur, which is why entryList matches without regard
        // to case.
        QCOMPARE(entryList(bar->frame(1))->objectName(), QStringLiteral("sListBox1"));
        clickTitle(bar, 0);
        QCOMPARE(entryList(bar->frame(0))->objectName(), QStringLiteral("sListbox1"));
        QCOMPARE(entriesOf(bar->frame(0)).size(), 1);
        // Category 45 opens with an empty list.
        clickTitle(bar, 45);
        QCOMPARE(entriesOf(bar->frame(45)), QStringList{});
    }

    void entriesLoadInActiveTab() {
        TestHttpServer server;
        server.page("/a", "Страница А");
        server.page("/b", "Страница Б");
        server.page("/c", "Страница В");
        MainFormFixture fixture;
        // As the forms of the catalogue: a full URL, host and path, then a header.
        const QByteArray list = (server.address("/a") + "\r\n" + server.url("/b").authority() +
                                 "/b\r\n" + server.url("/c").authority() + "/c\r\n")
                                    .toUtf8();
        // Category 0 holds the three server pages; the other categories keep their defaults.
        fixture.writeFile("Base/0.kd", list);
        TMainForm &form = fixture.start();
        TChromium *browser = form.activeBrowser();
        // The browser is hidden until an entry is opened.
        QVERIFY(browser->isHidden()); // the start picture is shown

        TFrameBar *bar = sideBar(form);
        clickTitle(bar, 0);
        QListWidget *box = entryList(bar->frame(0));
        QCOMPARE(box->count(), 3);

        // A single click loads /a in the browser that was already active, without a new tab.
        clickEntry(box, 0);
        QTRY_COMPARE(server.hits("/a"), 1);
        QTRY_COMPARE(browser->title(), QStringLiteral("Страница А"));
        QTRY_VERIFY(browser->isVisible());
        QCOMPARE(form.activeBrowser(), browser);

        // The list keeps the keyboard: each step down loads the next entry.
        QCOMPARE(QApplication::focusWidget(), box);
        // Down goes to the focus widget, which the check above proved is the list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTRY_COMPARE(browser->title(), QStringLiteral("Страница Б"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTRY_COMPARE(browser->title(), QStringLiteral("Страница В"));
        QCOMPARE(server.hits("/b"), 1);
        QCOMPARE(server.hits("/c"), 1);

        // A click on the entry already chosen opens it again.
        clickEntry(box, 2);
        QTRY_COMPARE(server.hits("/c"), 2);
        // Only /c is requested again; /a keeps its single hit.
        QCOMPARE(server.hits("/a"), 1);
    }

    void editorSavesListAndName() {
        MainFormFixture fixture;
        TMainForm &form = fixture.start();
        TFrameBar *bar = sideBar(form);
        TfrmRedaktor *editor = openEditor(form);
        auto *btn1 = editor->findChild<QToolButton *>("btn1");
        auto *edt1 = editor->findChild<QLineEdit *>("edt1");
        auto *mem1 = editor->findChild<QPlainTextEdit *>("mem1");
        QCOMPARE(editor->windowTitle(), QStringLiteral("Сольвирта - Редактор"));
        // Saving stays disabled until a category is selected.
        QVERIFY(!btn1->isEnabled());

        selectCategory(editor, 16);
        QVERIFY(btn1->isEnabled());
        QCOMPARE(edt1->text(), QStringLiteral("На телефон"));
        // Eight line breaks show that the default list of category 16 was loaded.
        QCOMPARE(mem1->toPlainText().count(u'\n'), 8);

        selectCategory(editor, 31);
        QCOMPARE(edt1->text(), QStringLiteral("Женский клуб"));
        // A blank line and a leading space have to survive the save unchanged.
        mem1->setPlainText("first.test\n\n second.test");
        edt1->setText("Мой\nклуб"); // pasted with a line break
        QTest::mouseClick(btn1, Qt::LeftButton);

        // Lines are written with CRLF, with the blank line and the leading space kept, and no
        // break is added after the last line.
        QCOMPARE(fixture.readFile("Base/31.kd"), QByteArray("first.test\r\n\r\n second.test"));
        const QByteArray names = fixture.readFile("Base/catBase.kd");
        // All 50 names are written, each ending in CRLF, though only 31 was edited.
        QCOMPARE(names.count("\r\n"), 50);
        // The pasted break became a space, so name 31 stays on one line and 32 follows it.
        QVERIFY(names.contains("\r\nМой клуб\r\nДетский клуб\r\n")); // still one line
        // Untouched names are written as the defaults read at startup.
        QVERIFY(names.contains("\r\nРазвекательные порталы\r\n"));
        // The side bar title changes with the save.
        QCOMPARE(bar->caption(31), QStringLiteral("Мой клуб"));
        // After the save the focus goes back to the category list; QTRY lets it arrive late.
        QTRY_COMPARE(QApplication::focusWidget(), editor->findChild<QListView *>("lstcat"));

        // Closed and opened again, the editor shows what it showed.
        editor->close();
        // The pointers taken before closing are used again, so the reopened editor has to be the
        // same object.
        openEditor(form);
        QCOMPARE(edt1->text(), QStringLiteral("Мой клуб"));
        QCOMPARE(mem1->toPlainText(), QStringLiteral("first.test\n\n second.test"));
        // A click on the selected category reads its file and name again;
        // what was typed goes only after the question, answered "Нет".
        fixture.writeFile("Base/31.kd", "changed.test\r\n");
        mem1->setPlainText("typed.test");
        edt1->setText("Набрано");
        {
            // Scoped so the catcher is destroyed once the question has been answered.
            MessageCatcher discard;
            discard.answer = QStringLiteral("Нет");
            selectCategory(editor, 31);
            QTRY_COMPARE(discard.texts(), QStringList{QStringLiteral("Сохранить изменения?")});
        }
        // The file read again, with CRLF turned into a newline, replaces the typed text, and the
        // name comes back from catBase.kd.
        QTRY_COMPARE(mem1->toPlainText(), QStringLiteral("changed.test\n"));
        QCOMPARE(edt1->text(), QStringLiteral("Мой клуб"));
        editor->close();

        clickTitle(bar, 31);
        // The side bar reads 31.kd anew when its title is clicked.
        QCOMPARE(entriesOf(bar->frame(31)), (QStringList{"changed.test"}));
        clickTitle(bar, 32);
        // Category 32 has no list file and shows its 15 default entries.
        QCOMPARE(entriesOf(bar->frame(32)).size(), 15);
    }

    void editorKeepsTheEncodingLastRead() {
        MainFormFixture fixture;
        // 5.kd starts with the three bytes that the save of 6.kd is later checked for, and UTF-8
        // text follows them.
        fixture.writeFile("Base/5.kd", "\xEF\xBB\xBF\xD0\xBF\xD0\xB4\xD0\xB4.\xD1\x80\xD1\x84\r\n");
        fixture.writeFile("Base/8.kd", "plain.test\n");
        TMainForm &form = fixture.start();
        TfrmRedaktor *editor = openEditor(form);
        auto *btn1 = editor->findChild<QToolButton *>("btn1");
        auto *mem1 = editor->findChild<QPlainTextEdit *>("mem1");

        // Reading 5 takes its encoding from those leading bytes.
        selectCategory(editor, 5);
        QCOMPARE(mem1->toPlainText(), QStringLiteral("пдд.рф\n"));
        selectCategory(editor, 6); // no list file: the encoding stays
        QTest::mouseClick(btn1, Qt::LeftButton);
        // 6.kd is written in the encoding read last, with the same leading bytes, followed by its
        // default entries.
        const QByteArray six = fixture.readFile("Base/6.kd");
        QVERIFY(six.startsWith("\xEF\xBB\xBF"));
        QVERIFY(six.endsWith("dtf.ru/games\r\ngog.com\r\n"));

        // Reading 8.kd, plain text with a bare newline, replaces the remembered encoding, so its
        // save has no leading bytes and ends lines with CRLF.
        selectCategory(editor, 8);
        QTest::mouseClick(btn1, Qt::LeftButton);
        QCOMPARE(fixture.readFile("Base/8.kd"), QByteArray("plain.test\r\n"));
        editor->close();
    }

    void failuresAreReported() {
        // Created before the fixture, so it also catches the message shown while the form starts.
        MessageCatcher messages;
        MainFormFixture fixture;
        // A directory at a file's path exists but cannot be read as a file.
        QDir().mkpath(fixture.path("Base/catBase.kd")); // names file that cannot be read
        QDir().mkpath(fixture.path("Base/4.kd"));
        TMainForm &form = fixture.start();
        // Startup reports only the names file; 4.kd is not read until its category is opened.
        QTRY_COMPARE(messages.texts().size(), 1);
        QVERIFY(messages.texts()[0].contains("catBase.kd"));
        TFrameBar *bar = sideBar(form);
        // The titles fall back to the no-file defaults.
        QCOMPARE(bar->caption(12), QStringLiteral("Развекательные порталы"));

        clickTitle(bar, 4); // the built-in list stays
        QCOMPARE(entriesOf(bar->frame(4)).size(), 27);
        // The second message names the list file that failed.
        QTRY_COMPARE(messages.texts().size(), 2);
        QVERIFY(messages.texts()[1].contains("Base/4.kd"));

        // Without Base/ nothing is written; the names file waits for the list file.
        QDir(fixture.path("Base")).removeRecursively();
        TfrmRedaktor *editor = openEditor(form);
        selectCategory(editor, 3);
        editor->findChild<QLineEdit *>("edt1")->setText("Видео");
        // btn1 tries to write 3.kd, fails with one message and writes nothing else; Base is not
        // created.
        QTest::mouseClick(editor->findChild<QToolButton *>("btn1"), Qt::LeftButton);
        QCOMPARE(messages.texts().size(), 3);
        QVERIFY(messages.texts()[2].contains("Base/3.kd"));
        QVERIFY(!QFileInfo::exists(fixture.path("Base")));
        // The side bar title takes the new name even though nothing reached the disk.
        QCOMPARE(bar->caption(3), QStringLiteral("Видео"));
        editor->close();
    }

    // Leaving a category whose name or list was changed asks first; the
    // answer decides what is saved and whether the editor lets go.
    void editorAsksBeforeEditsAreLost_data() {
        QTest::addColumn<QString>("edit");  // "name", "list", or "undone" (typed and erased)
        QTest::addColumn<QString>("leave"); // "category", "close", "escape", "main window"
        QTest::addColumn<QString>("answer");
        // The empty answer goes with the undone edits, where no question is expected at all.
        QTest::newRow("name, another category, Да") << "name"
                                                    << "category"
                                                    << "Да";
        QTest::newRow("list, another category, Нет") << "list"
                                                     << "category"
                                                     << "Нет";
        QTest::newRow("list, another category, Отмена") << "list"
                                                        << "category"
                                                        << "Отмена";
        QTest::newRow("undone, another category") << "undone"
                                                  << "category"
                                                  << "";
        QTest::newRow("list, close, Да") << "list"
                                         << "close"
                                         << "Да";
        QTest::newRow("name, close, Нет") << "name"
                                          << "close"
                                          << "Нет";
        QTest::newRow("list, Esc, Отмена") << "list"
                                           << "escape"
                                           << "Отмена";
        QTest::newRow("undone, Esc") << "undone"
                                     << "escape"
                                     << "";
        QTest::newRow("name, main window, Да") << "name"
                                               << "main window"
                                               << "Да";
        QTest::newRow("list, main window, Отмена") << "list"
                                                   << "main window"
                                                   << "Отмена";
    }
    void editorAsksBeforeEditsAreLost() {
        QFETCH(QString, edit);
        QFETCH(QString, leave);
        QFETCH(QString, answer);
        MainFormFixture fixture;
        TMainForm &form = fixture.start();
        TfrmRedaktor *editor = openEditor(form);
        auto *lstcat = editor->findChild<QListView *>("lstcat");
        auto *edt1 = editor->findChild<QLineEdit *>("edt1");
        auto *mem1 = editor->findChild<QPlainTextEdit *>("mem1");
        // In a fresh fixture neither 31.kd nor catBase.kd exists, so either file appears only when
        // a save writes it.
        selectCategory(editor, 31);
        const QString loadedList = mem1->toPlainText();
        if (edit == "list") {
            mem1->moveCursor(QTextCursor::End);
            // Typed with key clicks, so the editor sees ordinary edits.
            QTest::keyClicks(mem1, "new.test");
        } else {
            edt1->setFocus();
            edt1->end(false);
            QTest::keyClicks(edt1, "!");
            // Typing and erasing leaves the name as it was loaded, and no question is expected
            // even though keys were typed.
            if (edit == "undone") QTest::keyClick(edt1, Qt::Key_Backspace);
        }
        const QString editedName = edt1->text(), editedList = mem1->toPlainText();

        MessageCatcher catcher;
        // Set before leaving, because the question comes up during the leaving call.
        catcher.answer = answer;
        if (leave == "category")
            selectCategory(editor, 32);
        else if (leave == "close")
            editor->close();
        else if (leave == "escape")
            QTest::keyClick(lstcat, Qt::Key_Escape);
        else
            form.close();

        // Only a real difference asks, and every answer but Отмена lets the editor go. For
        // example, list, main window, Отмена gives asked, not left and not saved: no file is
        // written, and the main form stays open with the edited list.
        const bool asked = edit != "undone";
        const bool left = answer != "Отмена";
        if (asked) {
            QCOMPARE(catcher.texts(), QStringList{"Сохранить изменения?"});
            QCOMPARE(catcher.messages[0].buttons, (QStringList{"Да", "Нет", "Отмена"}));
        } else {
            QCOMPARE(catcher.messages.size(), 0);
        }
        const bool saved = answer == "Да";
        // Да writes both the list and the names file; Нет, Отмена and the undone case write
        // neither.
        QCOMPARE(QFile::exists(fixture.path("Base/31.kd")), saved);
        QCOMPARE(QFile::exists(fixture.path("Base/catBase.kd")), saved);
        if (saved)
            QCOMPARE(QString::fromUtf8(fixture.readFile("Base/catBase.kd")).split("\r\n").value(31),
                     editedName);

        if (leave == "category") {
            // Отмена keeps the selection on 31 with the edited name; otherwise 32 is selected and
            // shows its default name.
            QCOMPARE(lstcat->selectionModel()->selectedRows().value(0).row(), left ? 32 : 31);
            QCOMPARE(edt1->text(), left ? QStringLiteral("Детский клуб") : editedName);
        } else if (leave == "main window") {
            // Closing the main window goes through the same question, and Отмена keeps the main
            // form open.
            QCOMPARE(form.isVisible(), !left);
        } else {
            QCOMPARE(editor->isVisible(), !left);
        }
        if (!left) {
            QVERIFY(editor->isVisible());
            QCOMPARE(mem1->toPlainText(), editedList);
        }
        if (answer == "Нет" && leave != "category") {
            // Dropped: opened again, the editor shows the category as loaded.
            openEditor(form);
            QCOMPARE(edt1->text(), QStringLiteral("Женский клуб"));
            QCOMPARE(mem1->toPlainText(), loadedList);
        }
        // Closes a still-open editor, answering Нет, so no question is left waiting when the
        // fixture ends.
        if (editor->isVisible()) {
            catcher.answer = "Нет";
            editor->close();
        }
    }
};

SV_TEST_MAIN(TestCatalogWindow)
#include "tst_catalogwindow.moc"
