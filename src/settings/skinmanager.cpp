#include "skinmanager.h"

#include "skincatalog.h"

#include <QApplication>
#include <QEvent>
#include <QPropertyAnimation>
#include <QStyle>
#include <QWidget>

SkinManager::SkinManager(QObject *parent) : QObject(parent) {
    setObjectName(QStringLiteral("sSkinManager1"));
    setSkinName(DefaultSkin);
    qApp->installEventFilter(this);
}

SkinManager::~SkinManager() {
    qApp->removeEventFilter(this);
}

bool SkinManager::setSkinName(const QString &name) {
    const std::optional<QString> sheet = SkinCatalog::styleSheet(name, m_skinDirectory);
    if (!sheet) return false;
    if (*sheet != m_sheet) apply(*sheet);
    if (name != m_skinName) {
        m_skinName = name;
        emit skinChanged(name);
    }
    return true;
}

void SkinManager::apply(const QString &sheet) {
    // The palette first, so the sheet's repolish sees the new colours once.
    const QPalette standard = qApp->style()->standardPalette();
    QApplication::setPalette(SkinCatalog::declaredPalette(sheet, standard).value_or(standard));
    qApp->setStyleSheet(sheet);
    m_sheet = sheet;
}

void SkinManager::RepaintForms() {
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) window->update();
    }
}

bool SkinManager::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *window = static_cast<QWidget *>(watched);
        const Qt::WindowType type = window->windowType();
        if (window->isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool)) {
            auto *fade = new QPropertyAnimation(window, "windowOpacity", window);
            fade->setDuration(FadeInMs);
            fade->setStartValue(0.0);
            fade->setEndValue(1.0);
            fade->start(QAbstractAnimation::DeleteWhenStopped);
        }
    }
    return QObject::eventFilter(watched, event);
}
