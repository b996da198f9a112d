/*
 * Makes flat, picture-only tool buttons whose one hint string is both the tooltip and the
 * accessible name.
 */
#include "toolbutton.h"

#include <QToolButton>

QToolButton *makeIconButton(QWidget *parent, const QString &name, const QString &hint,
                            const QIcon &icon, QSize iconSize) {
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    setButtonHint(button, hint);
    button->setIcon(icon);
    button->setIconSize(iconSize);
    // Auto-raise draws the button flat until the pointer is over it.
    button->setAutoRaise(true);
    return button;
}

void setButtonHint(QToolButton *button, const QString &hint) {
    button->setToolTip(hint);
    button->setAccessibleName(hint);
}
