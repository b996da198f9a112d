#include "messagebox.h"

#include <QMessageBox>

void showInformation(QWidget *parent, const QString &text) {
    QMessageBox box(QMessageBox::Information, ProgramTitle, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("InformationBox"));
    box.exec();
}

void showWriteFailure(QWidget *parent, const QString &path, const QString &reason,
                      FileErrors::Kind kind) {
    showInformation(parent, FileErrors::writeFailed(path, reason, kind));
}
