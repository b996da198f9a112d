#include "savechanges.h"

#include "messagebox.h"

#include <QMessageBox>
#include <QPushButton>

SaveAnswer askSaveChanges(QWidget *parent) {
    QMessageBox box(QMessageBox::Question, ProgramTitle, QStringLiteral("Сохранить изменения?"),
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("SaveChangesBox"));
    QPushButton *yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    yes->setObjectName(QStringLiteral("btnSaveYes"));
    QPushButton *no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    no->setObjectName(QStringLiteral("btnSaveNo"));
    QPushButton *cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnSaveCancel"));
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes) return SaveAnswer::Save;
    if (box.clickedButton() == no) return SaveAnswer::Discard;
    return SaveAnswer::Cancel;
}
