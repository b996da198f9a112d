#pragma once

#include "common/fileerrors.h"

#include <QMessageBox>
#include <QString>

class QPushButton;
class QWidget;

inline const QString ProgramTitle = QStringLiteral("Сольвирта");

// The program's one kind of message: information icon, OK, titled "Сольвирта".
void showInformation(QWidget *parent, const QString &text);

// A button of a question, named for tests and screen readers alike.
QPushButton *addAnswer(QMessageBox &box, const QString &text, QMessageBox::ButtonRole role,
                       const QString &objectName);

// A question answered "Да" (true) or "Нет".
bool askYesNo(QWidget *parent, const QString &text);

// A file that could not be written, named with the reason.
void showWriteFailure(QWidget *parent, const QString &path, const QString &reason,
                      FileErrors::Kind kind);
