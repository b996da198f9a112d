#include "linkstateview.h"

#include "ui/icons.h"

#include <QListWidgetItem>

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
    return {};
}

void show(QListWidgetItem *item, const LinkResult *result) {
    item->setIcon(result ? icon(result->state) : QIcon());
    item->setToolTip(result ? LinkCheck::describe(*result) : QString());
}

} // namespace LinkStateView
