/*
 * Runs a file of tab-separated commands against the main window, each through the handler a click
 * would reach, and reports on standard output. A zero-interval single-shot timer steps through the
 * lines one per event-loop turn. It says "ready" first, then "ok N" or "failed N" for each line,
 * and "done" at the end. A second timer checks every 10 ms for a modal message box, reports its
 * text and answers it.
 */
#include "testscript.h"

#include "bookmarks/bookmarksbar.h"
#include "bookmarks/frmaddfasturl.h"
#include "catalog/frmredaktor.h"
#include "mainform.h"
#include "notes/notesview.h"
#include "notes/tfrmzametki.h"
#include "settings/tfrmconfig.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <cstdio>

namespace {

void say(const QString &line) {
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout); // the test may kill the program right after
}

template <typename T> T *child(QObject *parent, const char *name) {
    return parent->findChild<T *>(QString::fromLatin1(name));
}

// One command, tab-separated: what to change and to what.
bool perform(TMainForm &form, const QStringList &cmd) {
    // Commands on the bookmarks bar and the bar action report true. Note and category report what
    // their save handler returns, and an unknown command reports false.
    const QString &op = cmd.value(0);
    auto *bar = form.findChild<BookmarksBar *>();
    if (op == u"add" || op == u"edit") {
        if (op == u"add") {
            bar->AddFastUrlClick();
        } else {
            // For edit, field 1's slot index is chosen as the context menu would choose it before
            // the edit dialog opens, and the new text comes from field 2.
            bar->tlbfuContextPopup(cmd.value(1).toInt());
            bar->EditFastUrlClick();
        }
        // edtnamefu takes field 1 for add and field 2 for edit. After OK, the dialog is hidden.
        child<QLineEdit>(bar->dialog(), "edtnamefu")->setText(cmd.value(op == u"add" ? 1 : 2));
        bar->dialog()->btnOKClick();
        bar->dialog()->hide();
        return true;
    }
    if (op == u"delete") {
        bar->tlbfuContextPopup(cmd.value(1).toInt());
        bar->DeleteFastUrlClick();
        return true;
    }
    if (op == u"bar") {
        child<QAction>(&form, "N5")->trigger();
        return true;
    }
    auto *config = form.findChild<TfrmConfig *>();
    // The settings dialog builds its widgets on demand, so it is built here before findChild looks
    // for them.
    config->ensureBuilt();
    if (op == u"skin") {
        auto *list = child<QListWidget>(config, "lstSkinbox");
        // The skin's row is its index in skinRows(). A name that is not listed gives -1.
        list->setCurrentRow(TfrmConfig::skinRows().indexOf(cmd.value(1)));
        return true;
    }
    if (op == u"home") {
        child<QLineEdit>(config, "edtHome")->setText(cmd.value(1));
        config->sBitBtn1Click();
        return true;
    }
    if (op == u"note") {
        auto *notes = form.findChild<TfrmZametki *>();
        notes->open();
        notes->view().append(ZamRecord::fromText(cmd.value(1), {}));
        return notes->ToolButton4Click();
    }
    if (op == u"category") {
        auto *editor = form.findChild<TfrmRedaktor *>();
        editor->ensureBuilt();
        auto *lstcat = child<QListView>(editor, "lstcat");
        // Field 1 selects that row of lstcat, field 2 goes to edt1 and field 3 to mem1.
        lstcat->selectionModel()->setCurrentIndex(lstcat->model()->index(cmd.value(1).toInt(), 0),
                                                  QItemSelectionModel::ClearAndSelect);
        child<QLineEdit>(editor, "edt1")->setText(cmd.value(2));
        // The script keeps one command a line: "\n" stands for a line break.
        child<QPlainTextEdit>(editor, "mem1")
            ->setPlainText(cmd.value(3).replace(QStringLiteral("\\n"), QStringLiteral("\n")));
        return editor->btn1Click();
    }
    return false;
}

} // namespace

void runTestScriptIfAsked(TMainForm &form) {
    const QString path = qEnvironmentVariable("SOLVIRTA_TEST_SCRIPT");
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        say(QStringLiteral("message cannot read ") + path);
        return;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);

    // Every message the program shows is said and answered, so nothing waits
    // for a user and the test sees each one.
    auto *messages = new QTimer(&form);
    // A box opened by a command's save is modal, and its exec blocks the command. This timer fires
    // from inside the box's own event loop and answers it, so the command can return.
    QObject::connect(messages, &QTimer::timeout, &form, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            say(QStringLiteral("message ") + box->text().simplified());
            box->done(QMessageBox::Ok);
        }
    });
    messages->start(10);

    auto *steps = new QTimer(&form);
    steps->setSingleShot(true);
    steps->setInterval(0);
    // index starts at -1, so the first run only says "ready". Each run restarts the single-shot
    // timer, so a command starts only after the previous one has returned and the events queued
    // meanwhile have been served.
    QObject::connect(steps, &QTimer::timeout, &form, [&form, lines, steps, index = -1]() mutable {
        if (index < 0) {
            say(QStringLiteral("ready"));
        } else {
            const bool saved = perform(form, lines[index].split(u'\t'));
            say(QStringLiteral("%1 %2").arg(saved ? u"ok" : u"failed").arg(index));
        }
        if (++index < lines.size())
            steps->start();
        else
            say(QStringLiteral("done"));
    });
    steps->start();
}
