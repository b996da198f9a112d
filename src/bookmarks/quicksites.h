#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <vector>

// The fixed sites of the quick-site toolbar, left to right, and the
// developer's contact page.
struct QuickSite {
    QString name; // the button's objectName
    QString hint;
    QString address; // passed to the browser as it stands
    QString badge;   // letters of the drawn logo (empty: the program's own icon)
    QColor background;
    QColor foreground;
};

namespace QuickSites {
inline const QString ContactButton = QStringLiteral("ToolButton3");

const std::vector<QuickSite> &all();
// Button name -> address, for the fourteen buttons and the contact button.
QHash<QString, QString> addresses();
} // namespace QuickSites
