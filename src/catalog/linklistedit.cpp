/*
 * Draws a narrow column to the left of a plain text editor, with an icon beside each visible line
 * for that line's last check result, and answers tooltips over it. StateColumn is a child widget
 * that hands its paint and tooltip events back to the editor's private paintColumn and toolTipAt,
 * which find results through the Lookup given at construction. The viewport's left margin reserves
 * the column's width, resizeEvent keeps the column over that margin, and the editor's
 * updateRequest scrolls or repaints the matching strip so icons follow the text.
 */
#include "linklistedit.h"

#include "linkstateview.h"

#include <QHelpEvent>
#include <QPainter>
#include <QTextBlock>
#include <QToolTip>

namespace {
// Width of the column in pixels: the viewport margin, the column's geometry and the icons'
// centring all use it.
constexpr int ColumnWidth = 20;
}

class LinkListEdit::StateColumn : public QWidget {
public:
    explicit StateColumn(LinkListEdit *edit) : QWidget(edit), m_edit(edit) {
        setObjectName(QStringLiteral("linkStateColumn"));
    }

protected:
    void paintEvent(QPaintEvent *event) override { m_edit->paintColumn(event); }
    bool event(QEvent *event) override {
        // Returning true for every tooltip event, whether shown or hidden, keeps QWidget from
        // handling it a second time.
        if (event->type() == QEvent::ToolTip) {
            auto *help = static_cast<QHelpEvent *>(event);
            // Only the height matters: any point across the narrow column maps to the line at that
            // height.
            const QString text = m_edit->toolTipAt(help->pos().y());
            if (text.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), text, this);
            return true;
        }
        return QWidget::event(event);
    }

private:
    LinkListEdit *m_edit;
};

LinkListEdit::LinkListEdit(Lookup lookup, QWidget *parent)
    : QPlainTextEdit(parent), m_lookup(std::move(lookup)), m_column(new StateColumn(this)) {
    setViewportMargins(ColumnWidth, 0, 0, 0);
    // A nonzero dy means the text scrolled by that many pixels, so the column's pixels shift the
    // same way; otherwise only the strip the editor repaints is redrawn.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect &rect, int dy) {
        if (dy)
            m_column->scroll(0, dy);
        else
            m_column->update(0, rect.y(), m_column->width(), rect.height());
    });
}

const LinkResult *LinkListEdit::resultAt(int line) const {
    const QTextBlock block = document()->findBlockByNumber(line);
    // A line past the end gives an invalid block, and that or a missing lookup gives nullptr.
    return block.isValid() && m_lookup ? m_lookup(block.text()) : nullptr;
}

void LinkListEdit::refreshStates() {
    m_column->update();
}

void LinkListEdit::resizeEvent(QResizeEvent *event) {
    QPlainTextEdit::resizeEvent(event);
    // contentsRect excludes the frame, so the column sits inside it, over the left margin reserved
    // in the constructor.
    const QRect area = contentsRect();
    m_column->setGeometry(area.left(), area.top(), ColumnWidth, area.height());
}

void LinkListEdit::paintColumn(QPaintEvent *event) {
    QPainter painter(m_column);
    painter.fillRect(event->rect(), palette().window());
    // The viewport's offset within the contents area, added because block positions are in
    // viewport coordinates while the column paints in its own.
    const int top0 = viewport()->geometry().top() - contentsRect().top();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
        const int top = top0 + int(box.top());
        // Blocks come in order, so once one starts below the repainted area, no later one can be
        // in it.
        if (top > event->rect().bottom()) break;
        if (!block.isVisible() || !m_lookup) continue;
        if (const LinkResult *result = m_lookup(block.text())) {
            // At most 16 pixels, smaller for small fonts; with a font height of 20, side is 16 and
            // the icon sits 2 pixels in from the left and from the line's top.
            const int side = qMin(16, fontMetrics().height());
            LinkStateView::icon(result->state)
                .paint(&painter, QRect((ColumnWidth - side) / 2,
                                       top + (fontMetrics().height() - side) / 2, side, side));
        }
    }
}

QString LinkListEdit::toolTipAt(int y) const {
    // Column height to viewport height, the inverse of top0 in paintColumn.
    const QPoint inViewport(0, y - (viewport()->geometry().top() - contentsRect().top()));
    const QTextBlock block = cursorForPosition(inViewport).block();
    if (!block.isValid() || !m_lookup) return {};
    const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
    // cursorForPosition still picks a block for a point below the last line, so a point outside
    // that block's box gives no tooltip.
    if (inViewport.y() < box.top() || inViewport.y() > box.bottom()) return {};
    const LinkResult *result = m_lookup(block.text());
    return result ? LinkCheck::describe(*result) : QString();
}
