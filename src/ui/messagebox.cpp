#include "messagebox.h"

#include <QMessageBox>
#include <QPushButton>

void showInformation(QWidget *parent, const QString &text) {
    QMessageBox box(QMessageBox::Information, ProgramTitle, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("InformationBox"));
    box.exec();
}

bool askYesNo(QWidget *parent, const QString &text) {
    QMessageBox box(QMessageBox::Question, ProgramTitle, text, QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("QuestionBox"));
    QPushButton *yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    yes->setObjectName(QStringLiteral("btnYes"));
    QPushButton *no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    no->setObjectName(QStringLiteral("btnNo"));
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void showWriteFailure(QWidget *parent, const QString &path, const QString &reason,
                      FileErrors::Kind kind) {
    showInformation(parent, FileErrors::writeFailed(path, reason, kind));
}
