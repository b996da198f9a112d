#pragma once

#include "linkresult.h"

#include <QIcon>
#include <functional>

class QListWidget;
class QListWidgetItem;

// How a link's health shows in the catalogue's lists: an icon and a tooltip.
namespace LinkStateView {

QIcon icon(LinkState state);
// Sets the entry's icon and tooltip, or clears them when there is no result.
void show(QListWidgetItem *item, const LinkResult *result);
// Every entry of a list as `find` knows it. Once any entry has a state, the
// others keep an empty place of the same width, so the texts stay aligned.
void showAll(QListWidget *list, const std::function<const LinkResult *(const QString &)> &find);

} // namespace LinkStateView
