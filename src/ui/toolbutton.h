#pragma once

#include <QIcon>
#include <QSize>
#include <QString>

class QToolButton;
class QWidget;

// A button that shows only a picture: its hint is both the tooltip and the
// name a screen reader says.
QToolButton *makeIconButton(QWidget *parent, const QString &name, const QString &hint,
                            const QIcon &icon, QSize iconSize);

// Sets the hint of an existing button the same way (it may change later).
void setButtonHint(QToolButton *button, const QString &hint);
