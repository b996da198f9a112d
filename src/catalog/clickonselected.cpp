/*
 * Calls a callback when a list entry that was already selected is clicked again. The viewport's
 * press records whether the row under it was selected, and the view's clicked signal, which
 * arrives after the selection has moved, checks that record.
 */
#include "clickonselected.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QMouseEvent>

ClickOnSelected::ClickOnSelected(QAbstractItemView *view, std::function<void()> again)
    : QObject(view), m_view(view), m_viewport(view->viewport()), m_again(std::move(again)) {
    m_viewport->installEventFilter(this);
    // Pressing row 3 while it is selected stores 3, so the click repeats the choice. Pressing
    // unselected row 5 stores -1, and the selection change alone opens it.
    connect(m_view, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.row() == m_rowAtPress && m_view->selectionModel()->isSelected(index)) m_again();
    });
}

bool ClickOnSelected::eventFilter(QObject *watched, QEvent *event) {
    // Seen before the view moves the selection: was the row already selected?
    if (watched == m_viewport && event->type() == QEvent::MouseButtonPress) {
        const auto *press = static_cast<QMouseEvent *>(event);
        const QModelIndex index = m_view->indexAt(press->position().toPoint());
        m_rowAtPress =
            index.isValid() && m_view->selectionModel()->isSelected(index) ? index.row() : -1;
    }
    // The press is passed on, never eaten, so the view still handles it normally.
    return QObject::eventFilter(watched, event);
}
