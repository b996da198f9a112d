#pragma once

#include "common/fileerrors.h"

#include <QString>

class QWidget;

inline const QString ProgramTitle = QStringLiteral("Сольвирта");

// The program's one kind of message: information icon, OK, titled "Сольвирта".
void showInformation(QWidget *parent, const QString &text);

// A question answered "Да" (true) or "Нет".
bool askYesNo(QWidget *parent, const QString &text);

// A file that could not be written, named with the reason.
void showWriteFailure(QWidget *parent, const QString &path, const QString &reason,
                      FileErrors::Kind kind);
