#pragma once

#include "linkresult.h"

#include <QIcon>

class QListWidgetItem;

// How a link's health shows in the catalogue's lists: an icon and a tooltip.
namespace LinkStateView {

QIcon icon(LinkState state);
// Sets the entry's icon and tooltip, or clears them when there is no result.
void show(QListWidgetItem *item, const LinkResult *result);

} // namespace LinkStateView
