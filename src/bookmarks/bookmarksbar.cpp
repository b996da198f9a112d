/*
 * Builds the bookmarks toolbar: one button per slot in FastUrlModel::BarOrder, kept in step with
 * the model through slotChanged, a context menu to add, edit or delete a bookmark or hide the bar,
 * and a check item in the View menu. A right-click on a button first selects its slot through the
 * event filter, then the toolbar's custom menu opens, so edit and delete act on the slot clicked.
 * Add and edit do nothing until createDialog has made the dialog. Settings pass in and out through
 * readSettings and collectSettings, and showAsChecked applies the stored visibility.
 */
#include "bookmarksbar.h"

#include "frmaddfasturl.h"
#include "ui/icons.h"
#include "ui/mainwindowapi.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {
// Dynamic property that tells the event filter which slot a button stands for; a widget without it
// is ignored.
constexpr const char *kSlotProperty = "fastUrlSlot";

// A caption is shown as it is: "&" in an address is no mnemonic.
QString displayText(const QString &caption) {
    // "a&b" becomes "a&&b", which shows as "a&b" instead of underlining b.
    return QString(caption).replace(u'&', QStringLiteral("&&"));
}
} // namespace

BookmarksBar::BookmarksBar(MainWindowApi &main, QToolBar *tlbFastUrl, QMenu *viewMenu,
                           QObject *parent)
    : QObject(parent), m_main(main), m_tlbFastUrl(tlbFastUrl) {
    m_tlbFastUrl->setToolTip(Hint);
    m_tlbFastUrl->setAccessibleName(Hint);

    const QIcon icon = Icons::bookmark();
    // Slots count from 1 and the arrays are indexed by slot - 1; every slot from 1 to Count must
    // be in BarOrder, because updateButton uses the stored button of each one.
    for (int slot : FastUrlModel::BarOrder) {
        auto *button = new QToolButton(m_tlbFastUrl);
        button->setObjectName(QStringLiteral("tlbfu%1").arg(slot));
        button->setProperty(kSlotProperty, slot);
        button->setIcon(icon);
        button->setIconSize(QSize(16, 16));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setFixedHeight(24);
        button->setAutoRaise(true);
        button->setToolTip(Hint);
        // Lets eventFilter see a right-click and select the slot before the menu opens.
        button->installEventFilter(this);
        connect(button, &QToolButton::clicked, this, [this, slot] { tlbfuClick(slot); });
        m_buttons[slot - 1] = button;
        // A widget on a toolbar is shown and hidden through its action.
        m_buttonActions[slot - 1] = m_tlbFastUrl->addWidget(button);
    }
    // Fills all buttons once; after that, slotChanged updates one button at a time.
    for (int slot = 1; slot <= FastUrlModel::Count; ++slot)
        updateButton(slot);
    connect(&m_model, &FastUrlModel::slotChanged, this, &BookmarksBar::updateButton);

    m_ppfasturl = new QMenu(m_tlbFastUrl);
    m_ppfasturl->setObjectName(QStringLiteral("ppfasturl"));
    m_ppfasturl->addAction(QStringLiteral("Добавить закладку"), this,
                           &BookmarksBar::AddFastUrlClick);
    m_ppfasturl->addAction(QStringLiteral("Изменить закладку"), this,
                           &BookmarksBar::EditFastUrlClick);
    m_ppfasturl->addAction(QStringLiteral("Удалить закладку"), this,
                           &BookmarksBar::DeleteFastUrlClick);
    m_ppfasturl->addSeparator();
    m_ppfasturl->addAction(QStringLiteral("Скрыть панель"), this, &BookmarksBar::HideBarClick);
    // Every right-click on the bar ends here: on a bookmark button after
    // tlbfuContextPopup, elsewhere (quick sites, "Открыть в браузере") directly.
    m_tlbFastUrl->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tlbFastUrl, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_ppfasturl->popup(m_tlbFastUrl->mapToGlobal(pos)); });

    m_N5 = viewMenu->addAction(QStringLiteral("Отображать панель закладок"));
    m_N5->setObjectName(QStringLiteral("N5"));
    m_N5->setCheckable(true);
    m_N5->setChecked(true);
    connect(m_N5, &QAction::triggered, this, &BookmarksBar::N5Click);
}

// Made at most once, with the main widget as its parent.
void BookmarksBar::createDialog() {
    if (!m_dialog) m_dialog = new TfrmAddFastUrl(m_model, m_main.mainWidget());
}

// Sets only the check mark; the bar follows it when showAsChecked is called.
void BookmarksBar::readSettings(const BookmarkSlots::States &slotStates, bool barShown) {
    m_model.setStates(slotStates);
    m_N5->setChecked(barShown);
}

void BookmarksBar::collectSettings(BookmarkSlots::States &slotStates, bool &barShown) const {
    slotStates = m_model.states();
    barShown = m_N5->isChecked();
}

void BookmarksBar::showAsChecked() {
    m_tlbFastUrl->setVisible(m_N5->isChecked());
}

void BookmarksBar::updateButton(int slot) {
    QToolButton *button = m_buttons.at(slot - 1);
    const QString caption = m_model.caption(slot);
    button->setText(displayText(caption));
    // An empty slot shows only its icon: the bar's hint names it then.
    button->setAccessibleName(caption.isEmpty() ? Hint : caption);
    // A slot the model marks hidden takes its button off the bar through the button's action.
    m_buttonActions.at(slot - 1)->setVisible(m_model.isVisible(slot));
}

void BookmarksBar::tlbfuClick(int slot) {
    // The slot's caption is what opens in the active tab.
    m_main.openInActiveTab(m_model.caption(slot));
}

// Selects the slot that the menu's edit and delete items then act on.
void BookmarksBar::tlbfuContextPopup(int slot) {
    m_model.select(slot);
}

// The dialog opens only if createDialog has already run; otherwise the click does nothing.
void BookmarksBar::AddFastUrlClick() {
    if (m_dialog) m_dialog->showModal(m_model.beginAdd());
}

void BookmarksBar::EditFastUrlClick() {
    if (m_dialog) m_dialog->showModal(m_model.beginEdit());
}

void BookmarksBar::DeleteFastUrlClick() {
    m_model.deleteSelected();
}

// Hides the bar directly, unchecks the menu item and reports the new state through
// barShownChanged.
void BookmarksBar::HideBarClick() {
    m_tlbFastUrl->hide();
    m_N5->setChecked(false);
    emit barShownChanged(false);
}

void BookmarksBar::N5Click() {
    // The bar's own state decides, whatever the check mark says.
    const bool show = m_tlbFastUrl->isHidden();
    m_tlbFastUrl->setVisible(show);
    m_N5->setChecked(show);
    emit barShownChanged(show);
}

bool BookmarksBar::eventFilter(QObject *watched, QEvent *event) {
    // Recorded here and not consumed: the event goes on to the bar's menu.
    if (event->type() == QEvent::ContextMenu) {
        const QVariant slot = watched->property(kSlotProperty);
        if (slot.isValid()) tlbfuContextPopup(slot.toInt());
    }
    // Returns the base filter's result, so the event still reaches the toolbar and its menu.
    return QObject::eventFilter(watched, event);
}
