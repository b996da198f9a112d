/*
 * Puts a nested toolbar of icon buttons, one per QuickSites::all() entry, at the left of the
 * bookmarks bar. Each click looks up the button's name in the address table taken at construction
 * and opens that address in the active tab. ToolButton3Click first emits newTabRequested, then
 * opens the contact address.
 */
#include "quicksitebar.h"

#include "quicksites.h"
#include "ui/icons.h"
#include "ui/mainwindowapi.h"
#include "ui/toolbutton.h"

#include <QToolBar>
#include <QToolButton>

QuickSiteBar::QuickSiteBar(MainWindowApi &main, QToolBar *tlbFastUrl, QObject *parent)
    : QObject(parent), m_main(main), m_addresses(QuickSites::addresses()) {
    m_tlbFavorite = new QToolBar(tlbFastUrl);
    m_tlbFavorite->setObjectName(QStringLiteral("tlbFavorite"));
    m_tlbFavorite->setIconSize(QSize(16, 16));
    for (const QuickSite &site : QuickSites::all()) {
        QToolButton *button = makeIconButton(
            m_tlbFavorite, site.name, site.hint,
            site.badge.isEmpty() ? Icons::app()
                                 : Icons::badge(site.badge, site.background, site.foreground),
            QSize(16, 16));
        button->setFixedSize(24, 25);
        connect(button, &QToolButton::clicked, this,
                [this, name = site.name] { quickSiteClick(name); });
        m_tlbFavorite->addWidget(button);
    }
    // At the very left of the bar, before "Открыть в браузере".
    const QList<QAction *> existing = tlbFastUrl->actions();
    // With no actions yet, the null "before" appends the toolbar instead.
    tlbFastUrl->insertWidget(existing.isEmpty() ? nullptr : existing.first(), m_tlbFavorite);
}

void QuickSiteBar::quickSiteClick(const QString &button) {
    m_main.openInActiveTab(m_addresses.value(button));
}

void QuickSiteBar::ToolButton3Click() {
    // Emitted before opening, so any directly connected handler runs before the address is opened.
    emit newTabRequested();
    m_main.openInActiveTab(m_addresses.value(QuickSites::ContactButton));
}
