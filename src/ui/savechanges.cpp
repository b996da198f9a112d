/*
 * Asks the save-changes question with three named answers and turns the clicked button into a
 * SaveAnswer.
 */
#include "savechanges.h"

#include "messagebox.h"

#include <QMessageBox>
#include <QPushButton>

SaveAnswer askSaveChanges(QWidget *parent) {
    QMessageBox box(QMessageBox::Question, ProgramTitle, QStringLiteral("Сохранить изменения?"),
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("SaveChangesBox"));
    QPushButton *yes =
        addAnswer(box, QStringLiteral("Да"), QMessageBox::YesRole, QStringLiteral("btnSaveYes"));
    QPushButton *no =
        addAnswer(box, QStringLiteral("Нет"), QMessageBox::NoRole, QStringLiteral("btnSaveNo"));
    QPushButton *cancel = addAnswer(box, QStringLiteral("Отмена"), QMessageBox::RejectRole,
                                    QStringLiteral("btnSaveCancel"));
    // Enter saves while Esc cancels, so a hasty key never throws changes away.
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes) return SaveAnswer::Save;
    if (box.clickedButton() == no) return SaveAnswer::Discard;
    // Any other click, "Отмена" or Esc included, keeps everything as it is.
    return SaveAnswer::Cancel;
}
