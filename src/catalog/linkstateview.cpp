/*
 * Shows each entry's check state on list items as an icon and a tooltip: icon() picks the picture,
 * LinkCheck::describe gives the text, and showAll applies show() to every row of a list.
 */
#include "linkstateview.h"

#include "ui/icons.h"

#include <QListWidget>
#include <QPixmap>

namespace LinkStateView {

QIcon icon(LinkState state) {
    switch (state) {
    case LinkState::Working:
        return Icons::linkWorking();
    case LinkState::Moved:
        return Icons::linkMoved();
    case LinkState::Slow:
        return Icons::linkSlow();
    case LinkState::Dead:
        return Icons::linkDead();
    }
    // Reached only with a value outside the enum, and gives a null icon.
    return {};
}

void show(QListWidgetItem *item, const LinkResult *result) {
    item->setIcon(result ? icon(result->state) : QIcon());
    item->setToolTip(result ? LinkCheck::describe(*result) : QString());
}

void showAll(QListWidget *list, const std::function<const LinkResult *(const QString &)> &find) {
    // As high as the list's text, so rows keep their height.
    const int side = list->fontMetrics().height();
    list->setIconSize(QSize(side, side));
    bool any = false;
    // Stops at the first row that has a result: only then do rows without one get a blank icon.
    for (int row = 0; row < list->count() && !any; ++row)
        any = find(list->item(row)->text()) != nullptr;
    // A transparent picture of the icon's size keeps the place, so the text of rows without a
    // state starts where the others' does.
    QPixmap blank(side, side);
    blank.fill(Qt::transparent);
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem *item = list->item(row);
        const LinkResult *result = find(item->text());
        show(item, result);
        if (!result && any) item->setIcon(QIcon(blank));
    }
}

} // namespace LinkStateView
