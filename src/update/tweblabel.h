#pragma once

#include <QLabel>

class QIcon;

// A link label whose caption is its address: clicking it, or Enter/Space
// while it has the focus, hands the caption to `activated`.
class TWebLabel : public QLabel {
    Q_OBJECT
public:
    explicit TWebLabel(const QString &address, QWidget *parent = nullptr);

signals:
    void activated(const QString &address);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// A label sized to its text, at x, y of its parent.
QLabel *placedLabel(const QString &text, QWidget *parent, int x, int y);

// A 16 x 16 picture beside a link or a field.
QLabel *smallPicture(const QIcon &icon, QWidget *parent);
