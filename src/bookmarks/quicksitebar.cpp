#include "quicksitebar.h"

#include "quicksites.h"
#include "shell/icons.h"
#include "shell/mainwindowapi.h"

#include <QToolBar>
#include <QToolButton>

QuickSiteBar::QuickSiteBar(MainWindowApi &main, QToolBar *tlbFastUrl, QObject *parent)
    : QObject(parent), m_main(main), m_addresses(QuickSites::addresses()) {
    m_tlbFavorite = new QToolBar(tlbFastUrl);
    m_tlbFavorite->setObjectName(QStringLiteral("tlbFavorite"));
    m_tlbFavorite->setIconSize(QSize(16, 16));
    for (const QuickSite &site : QuickSites::all()) {
        auto *button = new QToolButton(m_tlbFavorite);
        button->setObjectName(site.name);
        button->setIcon(site.badge.isEmpty()
                            ? Icons::app()
                            : Icons::badge(site.badge, site.background, site.foreground));
        button->setIconSize(QSize(16, 16));
        button->setFixedSize(24, 25);
        button->setToolTip(site.hint);
        button->setAccessibleName(site.hint);
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this,
                [this, name = site.name] { quickSiteClick(name); });
        m_tlbFavorite->addWidget(button);
    }
    // At the very left of the bar, before "Открыть в браузере".
    const QList<QAction *> existing = tlbFastUrl->actions();
    tlbFastUrl->insertWidget(existing.isEmpty() ? nullptr : existing.first(), m_tlbFavorite);
}

void QuickSiteBar::quickSiteClick(const QString &button) {
    m_main.openInActiveTab(m_addresses.value(button));
}

void QuickSiteBar::ToolButton3Click() {
    m_main.newTab();
    m_main.openInActiveTab(m_addresses.value(QuickSites::ContactButton));
}
