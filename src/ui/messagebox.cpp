/*
 * Builds the program's modal message boxes on the stack, each titled with ProgramTitle and given
 * an object name that tests can find; askYesNo adds its buttons through addAnswer, and
 * showWriteFailure passes the text from FileErrors::writeFailed on to showInformation.
 */
#include "messagebox.h"

#include <QMessageBox>
#include <QPushButton>

void showInformation(QWidget *parent, const QString &text) {
    QMessageBox box(QMessageBox::Information, ProgramTitle, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("InformationBox"));
    box.exec();
}

QPushButton *addAnswer(QMessageBox &box, const QString &text, QMessageBox::ButtonRole role,
                       const QString &objectName) {
    QPushButton *button = box.addButton(text, role);
    button->setObjectName(objectName);
    return button;
}

bool askYesNo(QWidget *parent, const QString &text) {
    QMessageBox box(QMessageBox::Question, ProgramTitle, text, QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("QuestionBox"));
    QPushButton *yes =
        addAnswer(box, QStringLiteral("Да"), QMessageBox::YesRole, QStringLiteral("btnYes"));
    QPushButton *no =
        addAnswer(box, QStringLiteral("Нет"), QMessageBox::NoRole, QStringLiteral("btnNo"));
    // "Нет" is both the default and the Esc answer, so Enter, Esc or the close box all give false,
    // and only a click on "Да" returns true.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void showWriteFailure(QWidget *parent, const QString &path, const QString &reason,
                      FileErrors::Kind kind) {
    showInformation(parent, FileErrors::writeFailed(path, reason, kind));
}
