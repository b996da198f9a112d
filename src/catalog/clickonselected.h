#pragma once

#include <QObject>
#include <functional>

class QAbstractItemView;

// A catalogue list opens an entry when the selection moves to it; this makes
// a click on the entry that was already selected open it again. It lives as
// long as the view.
class ClickOnSelected : public QObject {
    Q_OBJECT
public:
    ClickOnSelected(QAbstractItemView *view, std::function<void()> again);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractItemView *m_view;
    QObject *m_viewport; // compared only: it may go before the view
    std::function<void()> m_again;
    int m_rowAtPress = -1; // the selected row the press landed on, else -1
};
