/*
 * Shows the terms of use as one plain, selectable label in a fixed-size tool window; the text
 * comes from a function-local static that is built on the first call and then returned by
 * reference for the rest of the run.
 */
#include "tfrmlicense.h"

#include <QLabel>

const QString &TfrmLicense::agreementText() {
    // Lines are broken by hand with \n, as the label below leaves word wrap off.
    static const QString text =
        QStringLiteral("1. Программа является полностью бесплатной и может свободно копироваться\n"
                       "и распространяться любыми способами на безвозмездной основе.\n"
                       "\n"
                       "2. Программа распространяется по принципу \"КАК ЕСТЬ\". Автор не несёт\n"
                       "ответственности за любой прямой или косвенный ущерб, связанный с её\n"
                       "использованием; вся ответственность лежит на пользователе программы.\n"
                       "\n"
                       "3. Автор вправе изменять программу и настоящее соглашение по своему\n"
                       "усмотрению без предварительного уведомления пользователя и отражает\n"
                       "изменения в документации в той мере, в какой сочтёт нужным.\n"
                       "\n"
                       "4. Установка и распространение программы означают, что пользователь\n"
                       "(распространитель) принимает условия настоящего соглашения.\n"
                       "\n"
                       "5. Пользователь (распространитель), не принимающий условия соглашения,\n"
                       "обязан удалить все файлы программы с компьютера, мобильного устройства\n"
                       "и других устройств.");
    return text;
}

TfrmLicense::TfrmLicense(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmLicense"));
    setWindowTitle(Title);
    setFixedSize(458, 261);
    auto *text = new QLabel(agreementText(), this);
    text->setObjectName(QStringLiteral("sLabel1"));
    // Plain text, so the quoted words and the line breaks show as written and nothing is read as
    // markup.
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Mouse selection lets the terms be copied while the label stays uneditable.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // 10 pixels from the left and 8 from the top of the 458 x 261 window.
    text->setGeometry(10, 8, 440, 247);
}
