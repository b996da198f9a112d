#include "cleanerform.h"

#include "purge.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

TForm1::TForm1(const std::string &programDir, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_programDir(programDir) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Caption);
    setFixedSize(282, 124);

    m_sLabel1 = new QLabel(QStringLiteral("Чистка кэша....."), this);
    m_sLabel1->setObjectName(QStringLiteral("sLabel1"));
    m_sLabel1->setFont(QFont(QStringLiteral("Tahoma"), 12));
    m_sLabel1->setAlignment(Qt::AlignCenter);
    // Centred over the whole width, so the longer caption is never clipped.
    m_sLabel1->setGeometry(0, 45, width(), 24);

    m_btnGoDel = new QPushButton(QStringLiteral("Почистить"), this);
    m_btnGoDel->setObjectName(QStringLiteral("btnGoDel"));
    m_btnGoDel->setGeometry(176, 128, 75, 25);
    m_btnGoDel->hide();
    connect(m_btnGoDel, &QPushButton::clicked, this, &TForm1::btnGoDelClick);

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TForm1::btnGoDelClick() {
    tidbrom::cleanCache(m_programDir);
    m_sLabel1->setText(QStringLiteral("Кэш почищен...."));
    QMessageBox box(QMessageBox::Information, MessageTitle, QStringLiteral("Кэш успешно почищен!"),
                    QMessageBox::Ok, this);
    box.exec();
}

void TForm1::FormActivate() {
    if (m_started) return;
    m_started = true;
    // Out of the event that got us here: the click ends in a modal message.
    QTimer::singleShot(0, this, &TForm1::btnGoDelClick);
}

void TForm1::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // A window manager may keep a program started in the background from
    // becoming active; the cleaning must not wait for the user to click it.
    QTimer::singleShot(0, this, &TForm1::FormActivate);
}

void TForm1::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}
