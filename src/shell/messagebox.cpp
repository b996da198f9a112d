/*
 * Shows one modal information box with the program's title over the given parent and waits for it
 * to close.
 */
#include "messagebox.h"

#include <QMessageBox>

void showInformation(QWidget *parent, const QString &text) {
    QMessageBox box(QMessageBox::Information, ProgramTitle, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("InformationBox"));
    box.exec();
}
