/*
 * The notes panel builds its contents on first need and is paired with a drag handle that sits
 * beside it; the two are shown and hidden together. Each viewNotes call reloads the file into the
 * panel's own view.
 */
#include "notespanel.h"

#include "notesview.h"
#include "ui/metrics.h"
#include "zamstore.h"

#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A vertical bar that resizes the widget to its left by dragging.
class SplitterHandle : public QWidget {
public:
    SplitterHandle(QWidget *target, QWidget *parent) : QWidget(parent), m_target(target) {
        setFixedWidth(5);
        setCursor(Qt::SplitHCursor);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override {
        m_startX = event->globalPosition().x();
        m_startWidth = m_target->width();
    }
    void mouseMoveEvent(QMouseEvent *event) override {
        if (!(event->buttons() & Qt::LeftButton)) return;
        // Leaves at least 100 pixels of the parent besides the handle, or allows 1000 without a
        // parent. qMax keeps the upper bound no lower than 60. With a parent 800 wide, room is
        // 695, so a drag from 200 by +600 stops at 695.
        const int room = parentWidget() ? parentWidget()->width() - width() - 100 : 1000;
        const int width = m_startWidth + int(event->globalPosition().x() - m_startX);
        // A fixed width, so the layout keeps the dragged size in place of the width set at
        // construction.
        m_target->setFixedWidth(qBound(60, width, qMax(60, room)));
    }

private:
    QWidget *m_target;
    qreal m_startX = 0;
    int m_startWidth = 0;
};

} // namespace

NotesPanel::NotesPanel(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlzam"));
    setFixedWidth(Metrics::SidePanelWidth);
    // Parented to the panel's parent, not the panel, so that it can sit next to the panel in the
    // same layout.
    m_split2 = new SplitterHandle(this, parent);
    m_split2->setObjectName(QStringLiteral("split2"));
    // Hidden without building, so the tree and text are made only when shown or asked for.
    setPanelVisible(false);
}

void NotesPanel::build() {
    // A set m_view marks the panel as built, so later calls do nothing.
    if (m_view) return;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto *close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("btnzamclose"));
    QFont bold = close->font();
    bold.setBold(true);
    close->setFont(bold);
    connect(close, &QPushButton::clicked, this, &NotesPanel::btnzamcloseClick);
    layout->addWidget(close);

    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->setChildrenCollapsible(false);
    auto *tree = new QTreeWidget(splitter);
    auto *memo = new QPlainTextEdit(splitter);
    m_view = new NotesView(tree, memo, this);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({332, 200});
    layout->addWidget(splitter, 1);
}

NotesView &NotesPanel::view() {
    build();
    return *m_view;
}

void NotesPanel::setPanelVisible(bool visible) {
    if (visible) build();
    setVisible(visible);
    m_split2->setVisible(visible);
}

void NotesPanel::viewNotes(const QString &file) {
    build();
    // Cleared first, so a file that cannot be read leaves the list empty. The panel is then not
    // shown, but it stays visible if it already was.
    m_view->clear();
    const std::optional<ZamList> notes = loadNotes(file);
    if (!notes) return;
    m_view->setRecords(*notes);
    setPanelVisible(true);
}

void NotesPanel::btnzamcloseClick() {
    setPanelVisible(false);
}
