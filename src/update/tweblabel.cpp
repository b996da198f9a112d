/*
 * TWebLabel shows its address underlined with a hand cursor and emits activated on a left click
 * released over it or on Enter, Return or Space; the two helpers make a label sized before it is
 * placed and a fixed 16 x 16 picture.
 */
#include "tweblabel.h"

#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>

TWebLabel::TWebLabel(const QString &address, QWidget *parent) : QLabel(address, parent) {
    // Plain text, so the skin's link colour (a style sheet rule for this class) applies.
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    // Strong focus lets Tab and clicks give it the keyboard; without it keyPressEvent never sees
    // Enter or Space.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setToolTip(address);
    setAccessibleName(address);
    setAccessibleDescription(QStringLiteral("Ссылка"));
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
}

void TWebLabel::mouseReleaseEvent(QMouseEvent *event) {
    QLabel::mouseReleaseEvent(event);
    // A press dragged off the label and released outside does not count.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit activated(text());
}

void TWebLabel::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        emit activated(text());
        return;
    }
    // Other keys keep the label's own handling.
    QLabel::keyPressEvent(event);
}

QLabel *placedLabel(const QString &text, QWidget *parent, int x, int y) {
    auto *label = new QLabel(text, parent);
    label->adjustSize();
    label->move(x, y);
    return label;
}

QLabel *smallPicture(const QIcon &icon, QWidget *parent) {
    auto *picture = new QLabel(parent);
    picture->setPixmap(icon.pixmap(16, 16));
    picture->setFixedSize(16, 16);
    return picture;
}
