#pragma once

#include <QString>
#include <QStringList>

class QWidget;

struct FileQuestion {
    QString name; // the dialog's object name
    QString title;
    bool save = false;
    // "Описание (*.ext …)", the first one chosen at first; a save adds the
    // chosen one's first suffix to a name typed without one.
    QStringList filters;
    QString suggestedName; // for a save
};

// Asks for a file in Qt's own dialog, alike on every desktop, starting in
// `folder`, which then becomes the chosen file's folder. Empty when the user
// cancelled.
QString askFilePath(QWidget *parent, const FileQuestion &question, QString &folder);
