/*
 * A row with a progress bar and a cancel button that follows LinkHealth: started resets the bar
 * and shows the row, progress updates the range and value, finished hides it, and the button
 * cancels the check. At construction, it is visible only when a check is already running.
 */
#include "linkcheckbar.h"

#include "linkhealth.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>

LinkCheckBar::LinkCheckBar(LinkHealth &health, QWidget *parent)
    : QWidget(parent), m_progress(new QProgressBar(this)),
      m_cancel(new QPushButton(QStringLiteral("Отменить"), this)) {
    setObjectName(QStringLiteral("linkCheckBar"));
    m_progress->setObjectName(QStringLiteral("linkCheckProgress"));
    m_progress->setAccessibleName(QStringLiteral("Проверка ссылок"));
    // With 3 of 10 done, this reads "3 из 10".
    m_progress->setFormat(QStringLiteral("%v из %m"));
    m_progress->setTextVisible(true);
    m_cancel->setObjectName(QStringLiteral("btnCancelLinkCheck"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->addWidget(m_progress, 1);
    layout->addWidget(m_cancel);
    setVisible(health.isRunning());

    connect(m_cancel, &QPushButton::clicked, &health, &LinkHealth::cancel);
    connect(&health, &LinkHealth::started, this, [this](int total) {
        m_progress->setRange(0, total);
        m_progress->setValue(0);
        show();
    });
    connect(&health, &LinkHealth::progress, this, [this](int done, int total) {
        // The range is set again with each update because the total comes with it.
        m_progress->setRange(0, total);
        m_progress->setValue(done);
    });
    connect(&health, &LinkHealth::finished, this, &QWidget::hide);
}
