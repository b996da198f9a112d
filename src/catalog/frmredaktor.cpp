/*
 * The category editor dialog: a row chosen in the category list fills the name field and the site
 * list, read through CategoryFiles, and saving writes the list file first and then the names file.
 * m_position, m_loadedName and m_loadedText record which category the fields hold and what they
 * held when it was loaded or last saved, so hasUnsavedChanges compares content, and confirmLeave
 * guards each step that would replace the fields or close the window. The link buttons pass the
 * current entries to LinkHealth, whose signals turn the buttons off during a check and refresh the
 * marks in the text area. Replacing moved entries or removing dead ones rewrites the text and
 * saves at once.
 */
#include "frmredaktor.h"
#include "common/fileerrors.h"

#include "categoryfiles.h"
#include "categorynames.h"
#include "categorytable.h"
#include "clickonselected.h"
#include "framebar.h"
#include "linkcheckbar.h"
#include "linkhealth.h"
#include "linklistedit.h"
#include "ui/icons.h"
#include "ui/messagebox.h"
#include "ui/metrics.h"
#include "ui/savechanges.h"
#include "ui/toolbutton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The same text becomes the buddy's accessible name, so the field is named the way it is captioned
// on screen.
QLabel *boldLabel(const QString &text, QWidget *buddy, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setBuddy(buddy);
    buddy->setAccessibleName(text);
    return label;
}

} // namespace

// The four shared objects are kept as references, so each must outlive the dialog.
TfrmRedaktor::TfrmRedaktor(const CategoryFiles &files, CategoryNames &names, TFrameBar &frbmenu,
                           LinkHealth &health, QWidget *parent)
    : LazyWindow(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                             Qt::WindowMaximizeButtonHint),
      m_files(files), m_names(names), m_frbmenu(frbmenu), m_health(health) {
    setObjectName(QStringLiteral("frmRedaktor"));
    setWindowTitle(Caption);
    setModal(true);
    resize(810, 502);
}

// Its controls wait for the first opening: most sessions never edit a category.
void TfrmRedaktor::buildContents() {
    m_lstcat = new QListView(this);
    m_lstcat->setObjectName(QStringLiteral("lstcat"));
    m_lstcat->setAccessibleName(QStringLiteral("Категории"));
    // The view shows CategoryNames itself, so a rename written by save through setData appears in
    // the list at once; editing in place is off because names change only through edt1.
    m_lstcat->setModel(&m_names);
    m_lstcat->setFixedWidth(185);
    m_lstcat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstcat->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstcat->setFont(Metrics::font(8));
    m_lstcat->setStyleSheet(Metrics::fieldStyleSheet());

    m_edt1 = new QLineEdit(this);
    m_edt1->setObjectName(QStringLiteral("edt1"));
    m_edt1->setFont(Metrics::font(9));
    m_edt1->setStyleSheet(Metrics::fieldStyleSheet());

    // The lookup captures a reference to the shared LinkHealth, not to the dialog, so it stays
    // valid as long as that object does.
    m_mem1 = new LinkListEdit(
        [&health = m_health](const QString &line) { return health.result(line); }, this);
    m_mem1->setObjectName(QStringLiteral("mem1"));
    m_mem1->setFont(Metrics::font(9));
    m_mem1->setStyleSheet(Metrics::fieldStyleSheet());
    m_mem1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto *clear = new QToolButton(this);
    clear->setObjectName(QStringLiteral("btnClear"));
    clear->setText(QStringLiteral("Очистить"));
    clear->setPopupMode(QToolButton::InstantPopup);
    auto *clearMenu = new QMenu(clear);
    clearMenu->setObjectName(QStringLiteral("ppClear"));
    QAction *clearName = clearMenu->addAction(QStringLiteral("Очистить Название категории"));
    clearName->setObjectName(QStringLiteral("actClearName"));
    QAction *clearList = clearMenu->addAction(QStringLiteral("Очистить Cписок ссылок"));
    clearList->setObjectName(QStringLiteral("actClearList"));
    clear->setMenu(clearMenu);

    m_btn1 = makeIconButton(this, QStringLiteral("btn1"), QStringLiteral("Сохранить"),
                            Icons::save(), QSize(22, 22));
    m_btn1->setAutoRaise(false);
    // It stays off until lstcatClick runs for the first time.
    m_btn1->setEnabled(false);

    m_checkLinks = new QPushButton(QStringLiteral("Проверить ссылки"), this);
    m_checkLinks->setObjectName(QStringLiteral("btnCheckLinks"));
    m_replaceMoved = new QPushButton(QStringLiteral("Заменить перемещённые"), this);
    m_replaceMoved->setObjectName(QStringLiteral("btnReplaceMoved"));
    m_removeDead = new QPushButton(QStringLiteral("Удалить недоступные"), this);
    m_removeDead->setObjectName(QStringLiteral("btnRemoveDead"));
    auto *linkRow = new QHBoxLayout;
    linkRow->addWidget(m_checkLinks);
    linkRow->addWidget(m_replaceMoved);
    linkRow->addWidget(m_removeDead);
    // The stretch goes to the progress bar, so the three buttons keep their natural width.
    linkRow->addWidget(new LinkCheckBar(m_health, this), 1);

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(m_edt1, 1);
    nameRow->addWidget(clear);
    nameRow->addWidget(m_btn1);

    auto *right = new QVBoxLayout;
    right->addWidget(boldLabel(QStringLiteral("Название категории"), m_edt1, this));
    right->addLayout(nameRow);
    right->addWidget(boldLabel(QStringLiteral("Список ссылок категории"), m_mem1, this));
    right->addWidget(m_mem1, 1);
    right->addLayout(linkRow);

    auto *outer = new QHBoxLayout(this);
    outer->addWidget(m_lstcat);
    outer->addLayout(right, 1);

    // The selection, not the current row: focus alone makes a row current.
    connect(m_lstcat->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfrmRedaktor::lstcatClick);
    // A click on the selected category selects it again: its file is read anew.
    new ClickOnSelected(m_lstcat, [this] { lstcatClick(); });
    connect(m_btn1, &QToolButton::clicked, this, &TfrmRedaktor::btn1Click);
    connect(clearName, &QAction::triggered, this, &TfrmRedaktor::clearNameClick);
    connect(clearList, &QAction::triggered, this, &TfrmRedaktor::clearListClick);
    connect(m_checkLinks, &QPushButton::clicked, this, &TfrmRedaktor::checkLinksClick);
    connect(m_replaceMoved, &QPushButton::clicked, this, &TfrmRedaktor::replaceMovedClick);
    connect(m_removeDead, &QPushButton::clicked, this, &TfrmRedaktor::removeDeadClick);
    // All three signals lead to showLinkStates, so the buttons are off for exactly as long as a
    // check runs, and the marks in mem1 update with each result.
    connect(&m_health, &LinkHealth::started, this, &TfrmRedaktor::showLinkStates);
    connect(&m_health, &LinkHealth::resultReady, this, &TfrmRedaktor::showLinkStates);
    connect(&m_health, &LinkHealth::finished, this, &TfrmRedaktor::showLinkStates);
    // LinkHealth is shared, so a check may already be running when these controls are first built.
    showLinkStates();
}

// Returns -1 before the controls exist or when no row is selected; single selection leaves at most
// one row, and first() takes it.
int TfrmRedaktor::selectedPosition() const {
    if (!m_lstcat) return -1;
    const QModelIndexList selected = m_lstcat->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

QString TfrmRedaktor::listText() const {
    // The raw text keeps non-breaking spaces; lines are separated by
    // paragraph separators there.
    QString text = m_mem1->document()->toRawText();
    // For example, "a" + U+2029 + "b" becomes "a\nb", which is the form that the comparisons and
    // the splits by '\n' in the other methods expect.
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

void TfrmRedaktor::lstcatClick() {
    // The selection changes that selectQuietly makes come back here and must not ask or load
    // again.
    if (m_reselecting) return;
    m_btn1->setEnabled(true);
    const int position = selectedPosition();
    if (position < 0) return;
    // confirmLeave can only refuse when a category is loaded, so m_position is a real row here.
    if (!confirmLeave()) {
        // The selection stays on the category whose edits were kept.
        selectQuietly(m_position);
        return;
    }
    // The text is shown even when the read reports an error; the message follows.
    const CategoryFiles::EditorList list = m_files.editorList(position);
    m_mem1->setPlainText(list.text);
    // Without a readable file the encoding of the last list read stays.
    if (list.exists && list.error.isEmpty()) m_mem1Encoding = list.encoding;
    if (!list.error.isEmpty())
        showInformation(this, FileErrors::readFailed(m_files.listPath(position), list.error));
    // The name is taken from the frame bar's caption for that row.
    m_edt1->setText(m_frbmenu.caption(position));
    // The baseline is taken through listText after the text is set, so it is normalized the same
    // way as the comparisons in hasUnsavedChanges.
    m_position = position;
    m_loadedName = m_edt1->text();
    m_loadedText = listText();
}

// ClearAndSelect moves both the current row and the selection, and m_reselecting makes lstcatClick
// ignore the selectionChanged this emits, so the file is not read again.
void TfrmRedaktor::selectQuietly(int position) {
    m_reselecting = true;
    const QModelIndex index = m_names.index(position);
    m_lstcat->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_reselecting = false;
}

bool TfrmRedaktor::btn1Click() {
    // Writes the selected row; focus then goes back to the category list.
    const bool saved = save(selectedPosition());
    m_lstcat->setFocus();
    return saved;
}

// The name reaches the model and the frame bar before any file is written, so after a failed write
// the new name is still shown. m_loadedName keeps the old value then, so the edit still counts as
// unsaved.
bool TfrmRedaktor::save(int position) {
    if (position < 0) return false;
    // A line break in a name would shift every later name in the file.
    QString name = m_edt1->text();
    // For example, "a\r\nb" becomes "a  b", with two spaces.
    name.replace(u'\r', u' ').replace(u'\n', u' ');
    m_edt1->setText(name);
    m_names.setData(m_names.index(position), name);
    m_frbmenu.setCaption(position, name);

    QString error;
    // A list with no recorded encoding is written as UTF-8. When this write fails, the names file
    // is not written either.
    if (!m_files.writeList(position, listText(), m_mem1Encoding.value_or(TextEncoding::Utf8),
                           &error)) {
        showInformation(this, FileErrors::writeFailed(m_files.listPath(position), error));
        return false;
    }
    if (!m_files.writeNames(m_names.stringList(), m_names.fileEncoding(), &error)) {
        showInformation(this, FileErrors::writeFailed(m_files.namesPath(), error));
        return false;
    }
    // The baseline moves only after both files were written.
    m_loadedName = name;
    m_loadedText = listText();
    return true;
}

bool TfrmRedaktor::hasUnsavedChanges() const {
    // The content decides: an edit undone by hand is no change.
    return m_position >= 0 && (m_edt1->text() != m_loadedName || listText() != m_loadedText);
}

bool TfrmRedaktor::confirmLeave() {
    if (!hasUnsavedChanges()) return true;
    switch (askSaveChanges(this)) {
    case SaveAnswer::Save:
        // This saves m_position, the category the fields hold; when called from lstcatClick, the
        // selection already points at the new row.
        return save(m_position);
    case SaveAnswer::Discard:
        // Putting the baseline back makes hasUnsavedChanges false again.
        m_edt1->setText(m_loadedName);
        m_mem1->setPlainText(m_loadedText);
        return true;
    case SaveAnswer::Cancel:
        break;
    }
    return false;
}

void TfrmRedaktor::reject() {
    // On Cancel or a failed save, the dialog stays open with its edits.
    if (confirmLeave()) QDialog::reject();
}

void TfrmRedaktor::appendToList(int position, const QStringList &entries) {
    // Only when the selected row is that category does the text area hold its list.
    if (position < 0 || selectedPosition() != position) return;
    m_mem1->setPlainText(TextListFile::withEntriesAdded(listText(), entries));
    // The file has them already: they are no unsaved edit.
    m_loadedText = TextListFile::withEntriesAdded(m_loadedText, entries);
}

void TfrmRedaktor::clearNameClick() {
    // Only the field is emptied; the file changes at the next save, and until then this counts as
    // an unsaved edit.
    m_edt1->clear();
}

void TfrmRedaktor::clearListClick() {
    m_mem1->clear();
}

void TfrmRedaktor::showLinkStates() {
    const bool idle = !m_health.isRunning();
    m_checkLinks->setEnabled(idle);
    m_replaceMoved->setEnabled(idle);
    m_removeDead->setEnabled(idle);
    m_mem1->refreshStates();
}

void TfrmRedaktor::checkLinksClick() {
    if (selectedPosition() < 0) return;
    // While a check runs, LinkHealth::check refuses, and nothing happens here.
    m_health.check(TextListFile::entries(listText()));
}

void TfrmRedaktor::replaceMovedClick() {
    const int position = selectedPosition();
    if (position < 0 || m_health.isRunning()) return;
    QStringList lines = listText().split(u'\n');
    QList<LinkResult> moved;
    // Each line is looked up by its whole text; a line whose stored result is Moved is replaced by
    // the address it moved to, so a line "x" found moved to "y" becomes "y".
    for (QString &line : lines) {
        const LinkResult *result = m_health.result(line);
        if (!result || result->state != LinkState::Moved) continue;
        moved << *result;
        line = result->movedTo;
    }
    if (moved.isEmpty()) {
        showInformation(this, QStringLiteral("В списке нет перемещённых ссылок."));
        return;
    }
    m_mem1->setPlainText(lines.join(u'\n'));
    // Only when the list was written are the new addresses recorded as working, so the store and
    // the file agree.
    if (!btn1Click()) return;
    const QString error = m_health.adoptMoved(moved);
    if (!error.isEmpty()) showInformation(this, error);
    // The store changed without any LinkHealth signal, so the marks are refreshed here.
    m_mem1->refreshStates();
}

void TfrmRedaktor::removeDeadClick() {
    const int position = selectedPosition();
    if (position < 0 || m_health.isRunning()) return;
    const QStringList lines = listText().split(u'\n');
    QStringList kept;
    for (const QString &line : lines) {
        const LinkResult *result = m_health.result(line);
        if (!result || result->state != LinkState::Dead) kept << line;
    }
    // For example, 10 lines of which 3 are dead leave 7 kept, and the question shows 3; a dead
    // line that appears twice is counted and removed twice.
    const qsizetype dead = lines.size() - kept.size();
    if (dead == 0) {
        showInformation(this, QStringLiteral("В списке нет недоступных ссылок."));
        return;
    }
    if (!askYesNo(this, QStringLiteral("Удалить из списка недоступные ссылки (%1)?").arg(dead)))
        return;
    m_mem1->setPlainText(kept.join(u'\n'));
    // When the save fails, the removal stays in the text area as an unsaved edit.
    btn1Click();
}
