/*
 * Drives the notes windows through the real main form. A MainFormFixture is made fresh for each
 * test in init and deleted in cleanup. start can first write a notes file with saveNotes, and menu
 * actions then open the notes editor (TfrmZametki) or the notes panel. Modal dialogs are answered
 * from inside their event loops: the note dialog through DialogAnswer, file dialogs through
 * chooseFile, and message boxes through MessageCatcher, whose recorded texts and buttons are
 * checked afterwards. Each test compares what the tree widgets show with what loadNotes finds in
 * the file; in the editor, ToolButton1 adds, ToolButton2 edits the selected note, ToolButton3
 * deletes it and ToolButton4 saves.
 */
#include "fsrights.h"
#include "mainformfixture.h"
#include "modalanswer.h"
#include "notes/notespanel.h"
#include "notes/notesview.h"
#include "notes/tfrmaddzam.h"
#include "notes/tfrmzametki.h"
#include "notes/zamstore.h"
#include "testmain.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

namespace {

// Acts on the note dialog as soon as it is up, once.
struct DialogAnswer : ModalAnswer {
    explicit DialogAnswer(std::function<void(Tfrmaddzam *)> act)
        : ModalAnswer(on<Tfrmaddzam>(std::move(act)), true) {}
};

// Fills the dialog's title and text boxes by object name, replacing whatever they held.
void fill(Tfrmaddzam *dialog, const QString &title, const QString &text) {
    dialog->findChild<QLineEdit *>(QStringLiteral("edtzam"))->setText(title);
    dialog->findChild<QPlainTextEdit *>(QStringLiteral("memzam"))->setPlainText(text);
}

// Clicking OK leaves it to the dialog's own checks whether it closes; moreThanElevenLinesRefused
// relies on the dialog staying open after a refused OK.
void confirm(Tfrmaddzam *dialog) {
    dialog->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
}

ZamRecord note(const QString &title, const QStringList &lines = {}) {
    return ZamRecord::fromText(title, lines);
}

// Answers a file dialog as a user does: picks the filter `filterDowns` down
// the list, goes to the folder, types the name. Keeps "object name|title".
ModalAnswer::Act chooseFile(const QString &path, QStringList *dialogs, int filterDowns = 0) {
    // The lambda copies path, dialogs and filterDowns because it runs later, once the dialog is
    // shown, so the list behind dialogs must still exist then.
    return ModalAnswer::on<QFileDialog>([=](QFileDialog *dialog) {
        *dialogs << dialog->objectName() + u'|' + dialog->windowTitle();
        // fileTypeCombo and fileNameEdit are the object names of widgets in Qt's own file dialog.
        // Each Down press moves one entry through the filter list, so filterDowns 1 picks the
        // second filter.
        auto *filters = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        for (int i = 0; i < filterDowns; ++i)
            QTest::keyClick(filters, Qt::Key_Down);
        const QFileInfo info(path);
        dialog->setDirectory(info.absolutePath());
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        name->setText(info.fileName());
        QTest::keyClick(name, Qt::Key_Return);
    });
}

} // namespace

class TestNotesWindows : public QObject {
    Q_OBJECT

    MainFormFixture *m_fx = nullptr;

    // Writing the notes file before start means the form finds it when it first loads. A failed
    // write stops the whole run with qFatal, since every later check depends on that file.
    TMainForm &start(const std::optional<ZamList> &file = std::nullopt) {
        if (file) {
            QString error;
            if (!saveNotes(m_fx->path(NotesFileName), *file, &error))
                qFatal("%s", qPrintable(error));
        }
        return m_fx->start();
    }
    void menu(const char *name) {
        auto *action = m_fx->form().findChild<QAction *>(QString::fromLatin1(name));
        QVERIFY(action);
        action->trigger();
    }
    // The editor window already exists, hidden, once the form has started; the menu only shows it.
    TfrmZametki *window() { return m_fx->form().findChild<TfrmZametki *>(); }
    QTreeWidget *tree(QWidget *owner) {
        return owner->findChild<QTreeWidget *>(QStringLiteral("treezam"));
    }
    QString memo(QWidget *owner) {
        return owner->findChild<QPlainTextEdit *>(QStringLiteral("memzam"))->toPlainText();
    }
    // Titles as shown, in tree order, taken from column 0 only.
    QStringList entries(QWidget *owner) {
        QStringList out;
        QTreeWidget *t = tree(owner);
        for (int i = 0; i < t->topLevelItemCount(); ++i)
            out << t->topLevelItem(i)->text(0);
        return out;
    }
    void select(QWidget *owner, int index) {
        tree(owner)->setCurrentItem(tree(owner)->topLevelItem(index));
    }
    void click(const char *button) {
        QToolButton *b = window()->findChild<QToolButton *>(QString::fromLatin1(button));
        QVERIFY(b);
        b->click();
    }
    // "Добавить" with a title and a text, confirmed.
    void add(const QString &title, const QString &text = {}) {
        // The answer is set up before the click because the dialog is modal and the click does not
        // return until it closes; answered() then confirms the dialog appeared.
        DialogAnswer answer([&](Tfrmaddzam *d) {
            fill(d, title, text);
            confirm(d);
        });
        click("ToolButton1");
        QVERIFY(answer.answered());
    }
    // Tests use this to see what survives, because the reopened window lists what was saved, not
    // what was on screen, as addWithoutSaveIsGone shows.
    void reopen() {
        window()->close();
        QVERIFY(window()->isHidden());
        menu("mnuZamEditor");
        QVERIFY(window()->isVisible());
    }
    QStringList fileTitles() {
        QStringList out;
        // A missing or unreadable file counts as no notes, so the result is an empty list rather
        // than a failure.
        for (const ZamRecord &r : loadNotes(m_fx->path(NotesFileName)).value_or(ZamList()))
            out << r.titleText();
        return out;
    }

private slots:
    // A new fixture per test keeps files and windows from carrying over between tests.
    void init() { m_fx = new MainFormFixture; }
    void cleanup() {
        delete m_fx;
        m_fx = nullptr;
    }

    // Checks the main window's "Заметки" button and its two-item menu. It also checks that at
    // start the panel, the split2 widget and the editor window are all hidden.
    void mainWindowPlaces() {
        TMainForm &form = start();
        auto *button = form.findChild<QToolButton *>(QStringLiteral("sSpeedButton2"));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Заметки"));
        QVERIFY(button->isVisible());
        QStringList items;
        for (QAction *a : button->menu()->actions())
            items << a->text();
        QCOMPARE(items, (QStringList{"Просмотр заметок", "Редактор заметок"}));
        QCOMPARE(button->menu()->objectName(), QStringLiteral("PopupMenu1"));

        auto *panel = form.findChild<NotesPanel *>(QStringLiteral("pnlzam"));
        QVERIFY(panel && panel->isHidden());
        QVERIFY(form.findChild<QWidget *>(QStringLiteral("split2"))->isHidden());
        QCOMPARE(window()->windowTitle(), QStringLiteral("Сольвирта - Заметки"));
        QVERIFY(window()->isHidden());
    }

    // Answering "Нет" on closing drops the unsaved note: the reopened window is empty and no notes
    // file is created.
    void addWithoutSaveIsGone() {
        start();
        menu("mnuZamEditor");
        add(QStringLiteral("черновик"));
        QCOMPARE(entries(window()), QStringList{"черновик"});
        MessageCatcher catcher;
        catcher.answer = QStringLiteral("Нет");
        reopen();
        QCOMPARE(catcher.texts(), QStringList{"Сохранить изменения?"});
        QCOMPARE(entries(window()), QStringList());
        QVERIFY(!QFile::exists(m_fx->path(NotesFileName)));
    }

    // The expected size 4 + 3 * 3088 is a four-byte count followed by three records of the fixed
    // 3088 bytes checked in tst_zamstore.cpp.
    void saveKeepsOrder() {
        start();
        menu("mnuZamEditor");
        add(QStringLiteral("Покупки"), QStringLiteral("молоко\nхлеб"));
        add(QStringLiteral("Дела"));
        add(QStringLiteral("Адреса"));
        click("ToolButton4");
        reopen();
        QCOMPARE(entries(window()), (QStringList{"Покупки", "Дела", "Адреса"}));
        select(window(), 0);
        QCOMPARE(memo(window()), QStringLiteral("молоко\nхлеб"));
        QCOMPARE(m_fx->readFile(NotesFileName).size(), 4 + 3 * 3088);
    }

    // Editing the second of three notes opens the dialog filled with that note. The edit replaces
    // the note at index 1 rather than appending, and it stays selected, so the text pane shows the
    // new lines.
    void editKeepsPlace() {
        start(ZamList{note("A", {"a"}), note("B", {"b"}), note("C", {"c"})});
        menu("mnuZamEditor");
        select(window(), 1);
        QString shownTitle, shownText;
        DialogAnswer answer([&](Tfrmaddzam *d) {
            shownTitle = d->findChild<QLineEdit *>(QStringLiteral("edtzam"))->text();
            shownText = d->findChild<QPlainTextEdit *>(QStringLiteral("memzam"))->toPlainText();
            fill(d, QStringLiteral("B2"), QStringLiteral("new\nlines"));
            confirm(d);
        });
        click("ToolButton2");
        QCOMPARE(shownTitle, QStringLiteral("B"));
        QCOMPARE(shownText, QStringLiteral("b"));
        QCOMPARE(entries(window()), (QStringList{"A", "B2", "C"}));
        QCOMPARE(memo(window()), QStringLiteral("new\nlines"));
        click("ToolButton4");
        QCOMPARE(fileTitles(), (QStringList{"A", "B2", "C"}));
    }

    // Rejecting the dialog after changing its fields must leave both the records and the shown
    // text as they were.
    void cancelledEditChangesNothing() {
        start(ZamList{note("A", {"a"})});
        menu("mnuZamEditor");
        select(window(), 0);
        DialogAnswer answer([&](Tfrmaddzam *d) {
            fill(d, QStringLiteral("X"), QStringLiteral("x"));
            d->reject();
        });
        click("ToolButton2");
        QVERIFY(answer.answered());
        QCOMPARE(window()->view().records(), ZamList{note("A", {"a"})});
        QCOMPARE(memo(window()), QStringLiteral("a"));
    }

    // What the window shows, unsaved changes too, in the format the file's
    // name (or the chosen filter) gives.
    void exportsTheWindowsList_data() {
        // typed is the name entered, filterDowns how far down the filter list to go, and file the
        // name expected on disk. With "notes" and the second filter the file gets a .txt suffix;
        // otherwise the typed suffix decides the format.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("filterDowns");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::newRow("markdown")
            << "notes.md" << 0 << "notes.md"
            << "# Покупки\nмолоко\n\n# <script>x</script>\na & b\n\n# Новая\n";
        QTest::newRow("plain text by the filter")
            << "notes" << 1 << "notes.txt"
            << "Покупки\n=======\nмолоко\n\n<script>x</script>\n==================\na & "
               "b\n\nНовая\n=====\n";
        // For HTML only this body fragment is expected, since the file also holds a document head;
        // the title must come out escaped.
        QTest::newRow("html") << "notes.html" << 0 << "notes.html"
                              << "<h1>Покупки</h1>\n<p>молоко</p>\n<h1>&lt;script&gt;x&lt;/"
                                 "script&gt;</h1>\n<p>a &amp; b</p>\n<h1>Новая</h1>\n";
    }
    void exportsTheWindowsList() {
        QFETCH(QString, typed);
        QFETCH(int, filterDowns);
        QFETCH(QString, file);
        QFETCH(QString, text);
        // Two saved notes plus one added but unsaved note give "Заметок: 3" in the report, so the
        // export takes the window's list, not the file.
        start(ZamList{note("Покупки", {"молоко"}), note("<script>x</script>", {"a & b"})});
        menu("mnuZamEditor");
        add(QStringLiteral("Новая"));
        QStringList dialogs;
        // The catcher is built with the chooseFile answer; the test expects both the file dialog
        // and the report that follows it to be handled while the action runs.
        MessageCatcher catcher(chooseFile(m_fx->path(typed), &dialogs, filterDowns));
        auto *action = window()->findChild<QAction *>(QStringLiteral("actExportNotes"));
        QCOMPARE(action->text(), QStringLiteral("Экспорт заметок..."));
        action->trigger();
        QCOMPARE(dialogs, QStringList{"dlgExportNotes|Экспорт заметок"});
        QCOMPARE(catcher.texts(), QStringList{QStringLiteral("Заметки сохранены в файл \"%1\".\n"
                                                             "Заметок: 3")
                                                  .arg(m_fx->path(file))});
        const QString written = QString::fromUtf8(m_fx->readFile(file));
        // HTML is checked by containment and for the absence of a raw script tag; the other
        // formats must match exactly.
        if (file.endsWith(u".html"))
            QVERIFY2(written.contains(text) && !written.contains(u"<script>"), qPrintable(written));
        else
            QCOMPARE(written, text);
    }

    // Appended, reported, unsaved until "Сохранить изменения".
    void importAppendsUntilSaved() {
        // The import file holds three notes. "Огромная" has twelve lines, one more than a note can
        // hold, so only "Новая" and "Ещё" are appended after "Старая", and the report names the
        // refused one.
        start(ZamList{note("Старая", {"s"})});
        QStringList twelve;
        for (int i = 1; i <= 12; ++i)
            twelve << QString::number(i);
        m_fx->writeFile(
            "import.md",
            ("# Новая\nn1\nn2\n\n# Огромная\n" + twelve.join(u'\n') + "\n\n# Ещё\n").toUtf8());
        menu("mnuZamEditor");
        QStringList dialogs;
        MessageCatcher catcher(chooseFile(m_fx->path("import.md"), &dialogs));
        auto *action = window()->findChild<QAction *>(QStringLiteral("actImportNotes"));
        QCOMPARE(action->text(), QStringLiteral("Импорт заметок..."));
        action->trigger();
        QCOMPARE(dialogs, QStringList{"dlgImportNotes|Импорт заметок"});
        QCOMPARE(entries(window()), (QStringList{"Старая", "Новая", "Ещё"}));
        QCOMPARE(window()->view().records().at(1), note("Новая", {"n1", "n2"}));
        QCOMPARE(catcher.messages.size(), 1);
        const QString report = catcher.messages.first().text;
        QVERIFY2(report.contains(u"добавлено заметок: 2") && report.contains(u"«Огромная»"),
                 qPrintable(report));
        // Import changes only the window: the file still holds just "Старая" until ToolButton4 is
        // clicked.
        QCOMPARE(fileTitles(), QStringList{"Старая"});

        // Closing asks; cancelled, the window stays with its notes.
        catcher.answer = QStringLiteral("Отмена");
        // With "Отмена", close returns without closing, so the imported notes are still there to
        // save.
        window()->close();
        QVERIFY(window()->isVisible());
        QCOMPARE(catcher.texts().last(), QStringLiteral("Сохранить изменения?"));
        click("ToolButton4");
        QCOMPARE(fileTitles(), (QStringList{"Старая", "Новая", "Ещё"}));
        reopen();
        QCOMPARE(entries(window()), (QStringList{"Старая", "Новая", "Ещё"}));
    }

    // Deleting the middle note leaves A and C. Which one becomes selected is up to the tree, so
    // the text pane is compared with whatever selectedIndex reports.
    void deleteSecondOfThree() {
        start(ZamList{note("A", {"a"}), note("B", {"b"}), note("C", {"c"})});
        menu("mnuZamEditor");
        select(window(), 1);
        click("ToolButton3");
        QCOMPARE(entries(window()), (QStringList{"A", "C"}));
        // The pane shows whichever note the tree selected instead.
        const int selected = window()->view().selectedIndex();
        QVERIFY(selected >= 0);
        QCOMPARE(memo(window()), window()->view().records()[selected].lineTexts().join('\n'));
        click("ToolButton4");
        QCOMPARE(fileTitles(), (QStringList{"A", "C"}));
    }

    // With no selection after opening (selectedIndex -1), edit and delete must neither open the
    // dialog nor change the list.
    void noSelectionDoesNothing() {
        start(ZamList{note("A"), note("B")});
        menu("mnuZamEditor");
        QCOMPARE(window()->view().selectedIndex(), -1);
        DialogAnswer answer([](Tfrmaddzam *d) { d->reject(); });
        click("ToolButton2");
        click("ToolButton3");
        // The short wait lets any dialog queued by the clicks come up before the check that none
        // was answered.
        QTest::qWait(50);
        QVERIFY(!answer.answered());
        QCOMPARE(entries(window()), (QStringList{"A", "B"}));
    }

    // Adding appends at the end and keeps the current selection and its shown text.
    void addKeepsSelection() {
        start(ZamList{note("A", {"a1", "a2"})});
        menu("mnuZamEditor");
        select(window(), 0);
        add(QStringLiteral("D"), QStringLiteral("d"));
        QCOMPARE(entries(window()), (QStringList{"A", "D"}));
        QCOMPARE(window()->view().selectedIndex(), 0);
        QCOMPARE(memo(window()), QStringLiteral("a1\na2"));
    }

    // Grows a paragraph word by word until the dialog's lines(), which follows the box's wrapping,
    // reports three lines, then checks that exactly those lines are stored.
    void wrappedParagraphIsThreeLines() {
        start();
        menu("mnuZamEditor");
        QString paragraph;
        QStringList shown;
        DialogAnswer answer([&](Tfrmaddzam *d) {
            auto *box = d->findChild<QPlainTextEdit *>(QStringLiteral("memzam"));
            fill(d, QStringLiteral("long"), QString());
            // Each setPlainText changes the text being wrapped, so lines() is asked again after
            // every added word.
            while (d->lines().size() < 3) {
                paragraph += QStringLiteral("слово ");
                box->setPlainText(paragraph);
            }
            paragraph.chop(1); // no trailing blank: the third line holds the last word
            box->setPlainText(paragraph + u'\n'); // and a final break adds no line
            shown = d->lines();
            confirm(d);
        });
        click("ToolButton1");
        QCOMPARE(shown.size(), 3);
        const ZamRecord stored = window()->view().records().value(0);
        QCOMPARE(stored.lineTexts(), shown);
        // Joining with no separator gives the paragraph back, so wrapping splits the text without
        // dropping the spaces between words.
        QCOMPARE(shown.join(QString()), paragraph);
        select(window(), 0);
        QCOMPARE(memo(window()), shown.join(u'\n'));
    }

    // Twelve lines are refused with one message mentioning the limit of 11, and the dialog stays
    // open. Trimmed to eleven lines, the same dialog is accepted and stores 11 lines.
    void moreThanElevenLinesRefused() {
        start();
        menu("mnuZamEditor");
        MessageCatcher catcher;
        QStringList twelve;
        for (int i = 1; i <= 12; ++i)
            twelve << QString::number(i);
        bool stillOpen = false;
        DialogAnswer answer([&](Tfrmaddzam *d) {
            fill(d, QStringLiteral("t"), twelve.join(u'\n'));
            confirm(d);
            stillOpen = d->isVisible();
            fill(d, QStringLiteral("t"), twelve.mid(0, 11).join(u'\n'));
            confirm(d);
        });
        click("ToolButton1");
        QVERIFY(stillOpen);
        QCOMPARE(catcher.messages.size(), 1);
        QVERIFY(catcher.messages[0].text.contains(QStringLiteral("11")));
        QCOMPARE(window()->view().records().value(0).Lines.size(), 11);
    }

    // The panel shows the file, not the editor's unsaved list, and reads the file again only when
    // mnuZamView is triggered. After saving it still shows just "A" until the menu is used, then
    // shows both notes with no note's text shown.
    void panelShowsTheFile() {
        TMainForm &form = start(ZamList{note("A", {"a"})});
        menu("mnuZamEditor");
        add(QStringLiteral("unsaved"));
        menu("mnuZamView");
        auto *panel = form.findChild<NotesPanel *>(QStringLiteral("pnlzam"));
        QVERIFY(panel->isVisible());
        QVERIFY(form.findChild<QWidget *>(QStringLiteral("split2"))->isVisible());
        QCOMPARE(entries(panel), QStringList{"A"});
        select(panel, 0);
        QCOMPARE(memo(panel), QStringLiteral("a"));
        // The window's notes and its save are its own.
        QCOMPARE(entries(window()), (QStringList{"A", "unsaved"}));
        click("ToolButton4");
        QCOMPARE(fileTitles(), (QStringList{"A", "unsaved"}));
        QCOMPARE(entries(panel), QStringList{"A"});
        menu("mnuZamView");
        QCOMPARE(entries(panel), (QStringList{"A", "unsaved"}));
        QCOMPARE(memo(panel), QString());

        // Beside the tabs, left of them.
        QVERIFY(panel->geometry().right() <
                form.findChild<QWidget *>(QStringLiteral("pgctabs"))->geometry().left());
        // Its close button hides the panel and split2 together.
        panel->findChild<QPushButton *>(QStringLiteral("btnzamclose"))->click();
        QVERIFY(panel->isHidden());
        QVERIFY(form.findChild<QWidget *>(QStringLiteral("split2"))->isHidden());
    }

    // Without a notes file, mnuZamView leaves the panel hidden. Once shown, the panel stays shown,
    // empty, when the file disappears.
    void panelWithoutFile() {
        TMainForm &form = start();
        auto *panel = form.findChild<NotesPanel *>(QStringLiteral("pnlzam"));
        menu("mnuZamView");
        QVERIFY(panel->isHidden());

        // Shown, then the file goes: the panel stays, empty.
        QString error;
        QVERIFY(saveNotes(m_fx->path(NotesFileName), {note("A")}, &error));
        menu("mnuZamView");
        QVERIFY(panel->isVisible());
        QFile::remove(m_fx->path(NotesFileName));
        menu("mnuZamView");
        QVERIFY(panel->isVisible());
        QCOMPARE(entries(panel), QStringList());
    }

    // ExeOther is added to the fixture's folder. After the note is added, the Base folder loses
    // its write permission, so the save run inside withoutRootFileRights cannot write there.
    void saveIntoReadOnlyBase() {
        start(ZamList{note("old")});
        QFile::setPermissions(m_fx->path(QString()),
                              QFile::permissions(m_fx->path(QString())) | QFile::ExeOther);
        const QString base = m_fx->path(QStringLiteral("Base"));
        menu("mnuZamEditor");
        add(QStringLiteral("new"));
        QFile::setPermissions(base, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                        QFile::ExeOther);
        MessageCatcher catcher;
        withoutRootFileRights([&] { click("ToolButton4"); });
        // Write permission is restored straight away, before any check can fail, so the fixture
        // can clean up and the second save can succeed.
        QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(catcher.messages.size(), 1);
        // The failure message must name the notes file in native separators. The file keeps its
        // old content and the window keeps both notes.
        QVERIFY2(
            catcher.messages[0].text.contains(QDir::toNativeSeparators(m_fx->path(NotesFileName))),
            qPrintable(catcher.messages[0].text));
        QCOMPARE(fileTitles(), QStringList{"old"});
        QVERIFY(window()->isVisible());
        QCOMPARE(entries(window()), (QStringList{"old", "new"}));
        click("ToolButton4");
        QCOMPARE(fileTitles(), (QStringList{"old", "new"}));
    }

    // The notes window, or the main window, closed with a list that differs
    // from the file: a question, whose answer decides what is kept.
    void closeAsksAboutUnsavedNotes_data() {
        QTest::addColumn<bool>("undone");     // the added note deleted again
        QTest::addColumn<bool>("mainWindow"); // closed through the main window
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QStringList>("file");
        // Each row pairs an answer with the expected close() result and file titles: "Да" saves
        // both notes, "Нет" leaves the file as it was, and "Отмена" refuses to close. With the
        // added note deleted again the list matches the file, so no question is asked and closing
        // goes ahead.
        const QStringList old{"old"}, both{"old", "new"};
        QTest::newRow("Да") << false << false << "Да" << true << both;
        QTest::newRow("Нет") << false << false << "Нет" << true << old;
        QTest::newRow("Отмена") << false << false << "Отмена" << false << old;
        QTest::newRow("undone: no question") << true << false << "" << true << old;
        QTest::newRow("main window, Да") << false << true << "Да" << true << both;
        QTest::newRow("main window, Нет") << false << true << "Нет" << true << old;
        QTest::newRow("main window, Отмена") << false << true << "Отмена" << false << old;
        QTest::newRow("main window, undone: no question") << true << true << "" << true << old;
    }
    void closeAsksAboutUnsavedNotes() {
        QFETCH(bool, undone);
        QFETCH(bool, mainWindow);
        QFETCH(QString, answer);
        QFETCH(bool, closed);
        QFETCH(QStringList, file);
        TMainForm &form = start(ZamList{note("old")});
        menu("mnuZamEditor");
        add(QStringLiteral("new"));
        if (undone) {
            select(window(), 1);
            click("ToolButton3");
        }
        MessageCatcher catcher;
        catcher.answer = answer;
        // close() returns whether the window actually closed, so it is compared with the closed
        // column.
        if (mainWindow)
            QCOMPARE(form.close(), closed);
        else
            QCOMPARE(window()->close(), closed);

        if (undone) {
            QCOMPARE(catcher.messages.size(), 0);
        } else {
            QCOMPARE(catcher.texts(), QStringList{"Сохранить изменения?"});
            QCOMPARE(catcher.messages[0].buttons, (QStringList{"Да", "Нет", "Отмена"}));
        }
        QCOMPARE(fileTitles(), file);
        // The main window disappears only when it was the one closed and closing went ahead.
        QCOMPARE(form.isVisible(), !(mainWindow && closed));
        // A refused close leaves the editor open with the unsaved list intact.
        if (!closed) {
            QVERIFY(window()->isVisible());
            QCOMPARE(entries(window()), (QStringList{"old", "new"}));
        }
    }

    // Answering "Да" while Base is read-only makes the save fail. close then returns false, and a
    // second message explains the failure and names the file. The window keeps both notes while
    // the file keeps only "old".
    void failedSaveOnCloseKeepsTheWindow() {
        start(ZamList{note("old")});
        menu("mnuZamEditor");
        add(QStringLiteral("new"));
        QFile::setPermissions(m_fx->path(QString()),
                              QFile::permissions(m_fx->path(QString())) | QFile::ExeOther);
        const QString base = m_fx->path(QStringLiteral("Base"));
        QFile::setPermissions(base, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                        QFile::ExeOther);
        MessageCatcher catcher;
        catcher.answer = QStringLiteral("Да");
        bool closed = true;
        withoutRootFileRights([&] { closed = window()->close(); });
        // Restored before the checks, so a failing check cannot leave the folder unwritable.
        QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!closed);
        QCOMPARE(catcher.messages.size(), 2); // the question, then why the save failed
        QVERIFY2(
            catcher.messages[1].text.contains(QDir::toNativeSeparators(m_fx->path(NotesFileName))),
            qPrintable(catcher.messages[1].text));
        QVERIFY(window()->isVisible());
        QCOMPARE(entries(window()), (QStringList{"old", "new"}));
        QCOMPARE(fileTitles(), QStringList{"old"});
    }
};

SV_TEST_MAIN(TestNotesWindows)
#include "tst_noteswindows.moc"
