/*
 * Provides a find bar for each tab, made on first use as a direct child of the widget that holds
 * the tab's browser, and found again there by of(). Editing the text searches at once. The page
 * reports each result through findTextFinished, and showResult writes it as "active of total" in
 * the count label. The buttons, Enter and Shift+Enter step through the matches. Esc in the field
 * or the close button hides the bar, ends the highlighting with an empty search and gives the page
 * the keyboard. A change of the page's address clears the count.
 */
#include "findbar.h"

#include "tchromium.h"
#include "ui/icons.h"
#include "ui/toolbutton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWebEngineFindTextResult>

TFindBar *TFindBar::of(TChromium *browser, bool create) {
    QWidget *sheet = browser ? browser->parentWidget() : nullptr;
    if (!sheet) return nullptr;
    // Looked up by type alone, since the empty name matches any. Because a bar is made only when
    // none is found, each sheet has at most one.
    auto *bar = sheet->findChild<TFindBar *>(QString(), Qt::FindDirectChildrenOnly);
    // Parented to the sheet, so the next lookup finds this same bar.
    if (!bar && create) bar = new TFindBar(browser, sheet);
    return bar;
}

TFindBar::TFindBar(TChromium *browser, QWidget *sheet)
    : QWidget(sheet), m_browser(browser), m_field(new QLineEdit(this)), m_count(new QLabel(this)) {
    setObjectName(QStringLiteral("FindBar"));
    // One row: the page below keeps every other pixel of the sheet.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_field->setObjectName(QStringLiteral("edtFind"));
    m_field->setAccessibleName(FieldName);
    m_field->setPlaceholderText(FieldName);
    m_field->setClearButtonEnabled(true);
    m_field->setMaximumWidth(260);
    // The filter lets Enter and Esc be handled before the line edit sees them.
    m_field->installEventFilter(this);
    m_count->setObjectName(QStringLiteral("lblFindCount"));
    m_count->setMinimumWidth(100);
    const QSize iconSize(16, 16);
    m_previous =
        makeIconButton(this, QStringLiteral("btnFindPrevious"),
                       QStringLiteral("Предыдущее совпадение"), Icons::findPrevious(), iconSize);
    m_next = makeIconButton(this, QStringLiteral("btnFindNext"),
                            QStringLiteral("Следующее совпадение"), Icons::findNext(), iconSize);
    QToolButton *close =
        makeIconButton(this, QStringLiteral("btnFindClose"),
                       QStringLiteral("Закрыть панель поиска"), Icons::closeBar(), iconSize);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(m_field, 1);
    row->addWidget(m_previous);
    row->addWidget(m_next);
    row->addWidget(m_count);
    row->addStretch(1);
    row->addWidget(close);

    // In a grid layout the bar goes to row 1, column 0; in any other layout it is appended; with
    // no layout it is only a child of the sheet.
    if (auto *grid = qobject_cast<QGridLayout *>(sheet->layout()))
        grid->addWidget(this, 1, 0);
    else if (sheet->layout())
        sheet->layout()->addWidget(this);
    // Stays hidden until open() is called.
    hide();

    connect(m_field, &QLineEdit::textChanged, this, &TFindBar::textEdited);
    connect(m_previous, &QToolButton::clicked, this, &TFindBar::findPrevious);
    connect(m_next, &QToolButton::clicked, this, &TFindBar::findNext);
    connect(close, &QToolButton::clicked, this, &TFindBar::closeBar);
    // Results come later and asynchronously, one for every findText call on this page, including
    // the empty calls that end a search.
    connect(m_browser->page(), &QWebEnginePage::findTextFinished, this, &TFindBar::showResult);
    // A new page has none of the old matches.
    connect(m_browser, &QWebEngineView::urlChanged, m_count, &QLabel::clear);
    // Disables both step buttons for the empty field; the empty branch also clears the page's
    // highlighting.
    textEdited();
}

QString TFindBar::countText() const {
    return m_count->text();
}

void TFindBar::open() {
    // The hidden state is read before show(). The search runs only on reopening, because searching
    // while the bar is already visible would move to the next match.
    const bool wasHidden = isHidden();
    show();
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
    if (wasHidden && !m_field->text().isEmpty()) search(false);
}

void TFindBar::closeBar() {
    hide();
    m_browser->page()->findText(QString()); // ends the search and its highlighting
    m_count->clear();
    m_browser->setFocus();
}

void TFindBar::findNext() {
    search(false);
}

void TFindBar::findPrevious() {
    search(true);
}

void TFindBar::search(bool backward) {
    const QString text = m_field->text();
    if (text.isEmpty()) return;
    // The same text again moves on to the next (or previous) match.
    m_browser->page()->findText(text, backward ? QWebEnginePage::FindBackward
                                               : QWebEnginePage::FindFlags());
}

void TFindBar::textEdited() {
    const bool any = !m_field->text().isEmpty();
    m_previous->setEnabled(any);
    m_next->setEnabled(any);
    if (any) {
        search(false);
    } else {
        m_browser->page()->findText(QString());
        m_count->clear();
    }
}

void TFindBar::showResult(const QWebEngineFindTextResult &result) {
    // A result arriving after the field was emptied or the bar closed, such as the answer to
    // closeBar's empty search, must not leave a count behind.
    if (m_field->text().isEmpty() || isHidden()) {
        m_count->clear();
        return;
    }
    // For example, 7 matches with the second one active give "2 из 7".
    if (result.numberOfMatches() == 0)
        m_count->setText(NoMatches);
    else
        m_count->setText(
            QStringLiteral("%1 из %2").arg(result.activeMatch()).arg(result.numberOfMatches()));
}

bool TFindBar::eventFilter(QObject *watched, QEvent *event) {
    const bool keyEvent =
        event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    if (watched == m_field && keyEvent) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Esc here closes the bar, whatever the window's own use of the key.
        if (event->type() == QEvent::ShortcutOverride && key->key() == Qt::Key_Escape) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            if (key->key() == Qt::Key_Escape) {
                closeBar();
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Shift+Enter searches backward. Returning true keeps the line edit from handling
                // Enter itself.
                search(key->modifiers() & Qt::ShiftModifier);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
