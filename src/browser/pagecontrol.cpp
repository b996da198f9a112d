/*
 * A tab control made of a QTabBar above a QStackedWidget, with bar and stack kept index for index.
 * Every method that changes tabs from code sets m_programmatic around the change. The bar's
 * currentChanged handler then still switches the page but does not emit tabChangedByUser, so only
 * the user's own switches reach that signal. pageShown follows the stack whatever the cause, and
 * an event filter on the bar turns mouse moves into hoveredTabChanged. Captions have "&" doubled
 * going in and undoubled coming out, so callers never see the escaping.
 */
#include "pagecontrol.h"

#include <utility>

#include <QEvent>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
// A tab bar takes "&" for a shortcut marker; captions are page titles, shown as they are.
QString escapeMarkers(const QString &caption) {
    // Example: "Q&A" becomes "Q&&A", which the bar draws as "Q&A".
    return QString(caption).replace(u'&', QLatin1String("&&"));
}
} // namespace

TPageControl::TPageControl(QWidget *parent)
    : QWidget(parent), m_bar(new QTabBar(this)), m_pages(new QStackedWidget(this)),
      m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_bar->setObjectName(QStringLiteral("pgctabsBar"));
    m_bar->setTabsClosable(true);
    m_bar->setExpanding(false);
    m_bar->setUsesScrollButtons(true);
    m_bar->setElideMode(Qt::ElideRight);
    m_bar->setDocumentMode(true);
    m_bar->setMouseTracking(true);
    // Lets eventFilter see the bar's mouse moves and leaves; mouse tracking makes moves arrive
    // without a pressed button.
    m_bar->installEventFilter(this);
    m_layout->addWidget(m_bar);
    m_layout->addWidget(m_pages, 1);

    connect(m_bar, &QTabBar::currentChanged, this, [this](int index) {
        m_pages->setCurrentIndex(index);
        // When the last tab is removed the index is -1, which switches the stack but never counts
        // as a user change.
        if (!m_programmatic && index >= 0) emit tabChangedByUser(index);
    });
    connect(m_bar, &QTabBar::tabCloseRequested, this, &TPageControl::closeButtonClicked);
    connect(m_pages, &QStackedWidget::currentChanged, this,
            [this](int index) { emit pageShown(m_pages->widget(index)); });
}

int TPageControl::addTab(QWidget *sheet, const QString &caption, const QIcon &icon) {
    m_programmatic = true;
    // The page is added before the tab because the bar makes its first tab current at once, and
    // the handler must then find page 0 already in the stack.
    m_pages->addWidget(sheet);
    const int index = m_bar->addTab(icon, escapeMarkers(caption));
    m_programmatic = false;
    return index;
}

void TPageControl::removeTab(int index) {
    m_programmatic = true;
    QWidget *sheet = m_pages->widget(index);
    m_bar->removeTab(index);
    // The sheet is only taken out of the stack, not deleted; the caller decides its fate.
    m_pages->removeWidget(sheet);
    // After a removal the stack may show a different page than the bar's new current tab, so it is
    // set from the bar.
    m_pages->setCurrentIndex(m_bar->currentIndex());
    m_programmatic = false;
}

int TPageControl::count() const {
    return m_bar->count();
}
int TPageControl::currentIndex() const {
    return m_bar->currentIndex();
}

void TPageControl::setCurrentIndex(int index) {
    m_programmatic = true;
    m_bar->setCurrentIndex(index);
    m_pages->setCurrentIndex(index);
    m_programmatic = false;
}

QWidget *TPageControl::widget(int index) const {
    return m_pages->widget(index);
}
QWidget *TPageControl::currentWidget() const {
    return m_pages->widget(m_bar->currentIndex());
}
int TPageControl::indexOf(QWidget *sheet) const {
    return m_pages->indexOf(sheet);
}
QString TPageControl::tabText(int index) const {
    // Undoes escapeMarkers, so a caption read back equals the one that was set.
    return m_bar->tabText(index).replace(QLatin1String("&&"), QLatin1String("&"));
}
void TPageControl::setTabText(int index, const QString &text) {
    m_bar->setTabText(index, escapeMarkers(text));
}
void TPageControl::setTabIcon(int index, const QIcon &icon) {
    m_bar->setTabIcon(index, icon);
}

void TPageControl::setHeaderWidget(QWidget *widget) {
    // Each new tab calls this with the same panel, and those repeat calls change nothing.
    if (m_header == widget) return;
    m_header = widget;
    m_layout->insertWidget(1, widget);
}

bool TPageControl::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_bar) {
        // tabAt gives -1 while the pointer is on the bar but between or beyond the tabs.
        if (event->type() == QEvent::MouseMove)
            emit hoveredTabChanged(
                m_bar->tabAt(static_cast<QMouseEvent *>(event)->position().toPoint()));
        else if (event->type() == QEvent::Leave)
            emit hoveredTabChanged(-1);
    }
    // The event is never consumed, so the bar still handles it.
    return QWidget::eventFilter(watched, event);
}

void TPageControl::moveTab(int from, int to) {
    // Equal or out-of-range indexes do nothing; with 3 tabs, moveTab(1, 3) returns at once.
    if (from == to || from < 0 || to < 0 || from >= count() || to >= count()) return;
    // The old flag value is restored rather than cleared, so a move made inside another guarded
    // change keeps that change guarded.
    const bool wasProgrammatic = std::exchange(m_programmatic, true);
    QWidget *sheet = m_pages->widget(from);
    // The stack moves its page by removal and reinsertion, which can change the stack's current
    // page; the bar's moveTab keeps the same tab current at its new index.
    m_pages->removeWidget(sheet);
    m_pages->insertWidget(to, sheet);
    m_bar->moveTab(from, to);
    // Example: with tab 0 current, moveTab(0, 2) leaves the bar on index 2, and the stack is set
    // to 2 to match.
    m_pages->setCurrentIndex(m_bar->currentIndex());
    m_programmatic = wasProgrammatic;
}
