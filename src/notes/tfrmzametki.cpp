/*
 * Runs the notes window. It builds the toolbar, title tree, text pane and "Файл" menu on first
 * use, and keeps m_saved as the file's notes as loaded at opening or last saved. showEvent loads
 * the file only on the first show after a close, guarded by m_open. closeEvent lets the window
 * close only after confirmClose, then drops both lists. The add and edit buttons run the shared
 * note dialog and turn its title and lines into a record. Unsaved changes are found by comparing
 * the view's records with m_saved.
 */
#include "tfrmzametki.h"

#include "notestransfer.h"
#include "notesview.h"
#include "tfrmaddzam.h"
#include "ui/icons.h"
#include "ui/messagebox.h"
#include "ui/savechanges.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Adds a tool button with its text beside the icon and a minimum width of 140 to the bar, and
// returns it so the caller can connect its click.
QToolButton *addButton(QToolBar *bar, const char *name, const QString &caption, const QString &hint,
                       const QIcon &icon) {
    auto *button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(hint);
    button->setIcon(icon);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setMinimumWidth(140);
    bar->addWidget(button);
    return button;
}

} // namespace

TfrmZametki::TfrmZametki(const QString &notesPath, Tfrmaddzam &dialog, QWidget *parent)
    : LazyWindow(parent, Qt::Window), m_notesPath(notesPath), m_dialog(dialog) {
    setObjectName(QStringLiteral("frmZametki"));
    setWindowTitle(QStringLiteral("Сольвирта - Заметки"));
    resize(703, 434);
}

// ensureBuilt runs first, so m_view is never used before buildContents has created it.
NotesView &TfrmZametki::view() {
    ensureBuilt();
    return *m_view;
}

void TfrmZametki::buildContents() {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setIconSize(QSize(24, 24));
    connect(addButton(bar, "ToolButton1", QStringLiteral("Добавить"),
                      QStringLiteral("Добавить новую заметку"), Icons::noteAdd()),
            &QToolButton::clicked, this, &TfrmZametki::ToolButton1Click);
    connect(addButton(bar, "ToolButton2", QStringLiteral("Редактировать"),
                      QStringLiteral("Отредактировать выбранную заметку"), Icons::noteEdit()),
            &QToolButton::clicked, this, &TfrmZametki::ToolButton2Click);
    connect(addButton(bar, "ToolButton3", QStringLiteral("Удалить"),
                      QStringLiteral("Удалить выбранную заметку"), Icons::noteDelete()),
            &QToolButton::clicked, this, &TfrmZametki::ToolButton3Click);
    connect(addButton(bar, "ToolButton4", QStringLiteral("Сохранить изменения"),
                      QStringLiteral("Сохранить заметки"), Icons::noteSave()),
            &QToolButton::clicked, this, &TfrmZametki::ToolButton4Click);
    layout->addWidget(bar);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    auto *tree = new QTreeWidget(splitter);
    auto *memo = new QPlainTextEdit(splitter);
    m_view = new NotesView(tree, memo, this);
    splitter->setStretchFactor(1, 1);
    // The tree starts 208 pixels wide and the pane gets the rest of the 703-pixel width; the
    // pane's stretch factor of 1 gives it any later resizing.
    splitter->setSizes({208, 703 - 208});
    layout->addWidget(splitter, 1);

    // Files of other programs: a menu, as the toolbar has no room left.
    auto *menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("mnuZametki"));
    QMenu *fileMenu = menuBar->addMenu(QStringLiteral("Файл"));
    fileMenu->setObjectName(QStringLiteral("mnuNotesFile"));
    (new NotesTransfer(*m_view, this))->addToMenu(fileMenu);
    layout->setMenuBar(menuBar);
}

void TfrmZametki::open() {
    // Centring happens only when the window is hidden; a visible window keeps its place and is
    // only raised. This needs a non-null parent widget, whose frame the window is centred on.
    if (isHidden()) {
        QRect frame(QPoint(), frameGeometry().size());
        frame.moveCenter(parentWidget()->frameGeometry().center());
        move(frame.topLeft());
    }
    show();
    raise();
    activateWindow();
}

void TfrmZametki::FormShow() {
    // A file that cannot be opened loads as an empty list, so the view and m_saved start equal and
    // no change is reported.
    m_saved = loadNotes(m_notesPath).value_or(ZamList());
    view().setRecords(m_saved);
}

void TfrmZametki::FormClose() {
    // Emptying both lists leaves nothing to compare, and the next opening reads the file again.
    view().clear();
    m_saved.clear();
}

void TfrmZametki::ToolButton1Click() {
    if (!m_dialog.execute(QString(), QStringList())) return;
    // fromText cuts and converts the dialog's text to the stored form, so the view holds exactly
    // what saving writes.
    view().append(ZamRecord::fromText(m_dialog.title(), m_dialog.lines()));
}

void TfrmZametki::ToolButton2Click() {
    const int index = view().selectedIndex();
    if (index < 0) return;
    // The reference is read only to fill the dialog, before replace changes the list.
    const ZamRecord &record = view().records()[index];
    if (!m_dialog.execute(record.titleText(), record.lineTexts())) return;
    view().replace(index, ZamRecord::fromText(m_dialog.title(), m_dialog.lines()));
}

void TfrmZametki::ToolButton3Click() {
    const int index = view().selectedIndex();
    if (index >= 0) view().removeAt(index);
}

bool TfrmZametki::ToolButton4Click() {
    QString error;
    // On failure m_saved keeps its old content, so the list still counts as changed and the user
    // can try again.
    if (!saveNotes(m_notesPath, view().records(), &error)) {
        showInformation(this, error);
        return false;
    }
    m_saved = view().records();
    return true;
}

// m_open is false while the window is closed, so a closed window never reports unsaved changes.
bool TfrmZametki::hasUnsavedChanges() const {
    // The content decides: an edit undone by hand is no change.
    return m_open && m_view->records() != m_saved;
}

bool TfrmZametki::confirmClose() {
    if (!hasUnsavedChanges()) return true;
    // With Save, the window closes only if writing succeeds; Cancel falls through to false and
    // keeps the list.
    switch (askSaveChanges(this)) {
    case SaveAnswer::Save:
        return ToolButton4Click();
    case SaveAnswer::Discard:
        return true;
    case SaveAnswer::Cancel:
        break;
    }
    return false;
}

void TfrmZametki::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (m_open) return; // back from minimised: the same opening
    m_open = true;
    FormShow();
}

void TfrmZametki::closeEvent(QCloseEvent *event) {
    // Ignoring the event keeps the window open with its list untouched.
    if (!confirmClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    // m_open is cleared before FormClose empties the lists, so the next showEvent loads the file
    // again.
    m_open = false;
    FormClose();
}
