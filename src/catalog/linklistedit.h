#pragma once

#include "linkresult.h"

#include <QPlainTextEdit>
#include <functional>

// The editor's site list: a text area with a narrow column on its left that
// shows, beside each line, the health of that entry as last checked, with a
// tooltip.
class LinkListEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    // The result for a line's text, or nullptr.
    using Lookup = std::function<const LinkResult *(const QString &line)>;

    explicit LinkListEdit(Lookup lookup, QWidget *parent = nullptr);

    // The result shown beside a line (0-based), or nullptr.
    const LinkResult *resultAt(int line) const;
    QWidget *stateColumn() const { return m_column; }
    // After new results: the column is drawn anew.
    void refreshStates();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class StateColumn;
    friend class StateColumn;

    void paintColumn(QPaintEvent *event);
    QString toolTipAt(int y) const;

    Lookup m_lookup;
    QWidget *m_column;
};
