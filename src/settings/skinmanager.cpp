/*
 * Keeps one skin in force for the whole application, and fades windows in. setSkinName resolves
 * the name through SkinCatalog, applies the palette and then the sheet only when the text differs
 * from m_sheet, and emits skinChanged only when the name changes. An event filter on the
 * application watches show and window-state events of every object and starts an opacity fade on
 * top-level windows, dialogs and tool windows. A page change instead fades out a background-filled
 * cover laid over the page.
 */
#include "skinmanager.h"

#include "skincatalog.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QStyle>
#include <QWidget>
#include <QWindowStateChangeEvent>

SkinManager::SkinManager(QObject *parent) : QObject(parent) {
    setObjectName(QStringLiteral("sSkinManager1"));
    // m_skinDirectory is still empty here, so only a built-in default can load: styleSheet()
    // rejects an empty directory. If it fails, nothing is applied and the name stays empty.
    setSkinName(DefaultSkin);
    // Installed on the application object, the filter sees the events of every object; the
    // destructor takes it off again.
    qApp->installEventFilter(this);
}

SkinManager::~SkinManager() {
    qApp->removeEventFilter(this);
}

bool SkinManager::setSkinName(const QString &name) {
    const std::optional<QString> sheet = SkinCatalog::styleSheet(name, m_skinDirectory);
    if (!sheet) return false;
    // Comparing texts skips a costly repolish when the same skin is chosen again, as when a click
    // and a row change both report one choice.
    if (*sheet != m_sheet) apply(*sheet);
    // The sheet is applied before the signal, so listeners already see the new look.
    if (name != m_skinName) {
        m_skinName = name;
        emit skinChanged(name);
    }
    return true;
}

void SkinManager::apply(const QString &sheet) {
    // The palette first, so the sheet's repolish sees the new colours once.
    const QPalette standard = qApp->style()->standardPalette();
    // The base is the style's standard palette, not the current one, so no colour of an earlier
    // skin carries over. A sheet without a palette line restores the standard palette.
    QApplication::setPalette(SkinCatalog::declaredPalette(sheet, standard).value_or(standard));
    qApp->setStyleSheet(sheet);
    m_sheet = sheet;
}

void SkinManager::RepaintForms() {
    // update() only schedules a paint; hidden windows are left alone.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) window->update();
    }
}

void SkinManager::fadeIn(QWidget *window, int ms) {
    // A newer fade replaces one still running, so the two never fight.
    for (auto *running : window->findChildren<QPropertyAnimation *>(QStringLiteral("skinFade"),
                                                                    Qt::FindDirectChildrenOnly))
        delete running;
    // DeleteWhenStopped frees the animation when it ends; as a child of the window, it also goes
    // if the window is destroyed first.
    auto *fade = new QPropertyAnimation(window, "windowOpacity", window);
    fade->setObjectName(QStringLiteral("skinFade"));
    fade->setDuration(ms);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void SkinManager::animatePageChange(QWidget *page) {
    if (!page || !page->isVisible()) return;
    // A graphics effect on the page itself would break the engine's view
    // inside it; a cover of the background that fades away shows the same.
    auto *cover = new QWidget(page);
    cover->setObjectName(QStringLiteral("skinPageFade"));
    cover->setAttribute(Qt::WA_TransparentForMouseEvents);
    cover->setAutoFillBackground(true);
    // The cover takes the page's size once, at the start; it does not follow a resize during the
    // fade.
    cover->setGeometry(page->rect());
    auto *opacity = new QGraphicsOpacityEffect(cover);
    cover->setGraphicsEffect(opacity);
    cover->show();
    cover->raise();
    auto *fade = new QPropertyAnimation(opacity, "opacity", cover);
    fade->setDuration(PageChangeMs);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    // deleteLater defers the cover's deletion, which also deletes the animation parented to it,
    // until control is back in the event loop.
    connect(fade, &QAbstractAnimation::finished, cover, &QObject::deleteLater);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

bool SkinManager::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    // isWidgetType() is checked before the static_cast, since the filter sees every object.
    if ((type == QEvent::Show || type == QEvent::WindowStateChange) && watched->isWidgetType()) {
        auto *window = static_cast<QWidget *>(watched);
        const Qt::WindowType kind = window->windowType();
        // Child widgets also get Show events; isWindow() and the kind keep popups, tooltips and
        // child widgets out.
        if (window->isWindow() && (kind == Qt::Window || kind == Qt::Dialog || kind == Qt::Tool)) {
            // A non-spontaneous Show comes from the program's own show(). Spontaneous ones come
            // from the window system, as when a window is restored; the state-change branch
            // handles those.
            if (type == QEvent::Show && !event->spontaneous()) {
                fadeIn(window, FadeInMs);
            } else if (type == QEvent::WindowStateChange) {
                // The window manager hides a minimised window at once; the
                // animation of minimising plays as the window comes back.
                const auto *change = static_cast<QWindowStateChangeEvent *>(event);
                if ((change->oldState() & Qt::WindowMinimized) && !window->isMinimized())
                    fadeIn(window, MinimizeMs);
            }
        }
    }
    // The filter never consumes an event.
    return QObject::eventFilter(watched, event);
}
