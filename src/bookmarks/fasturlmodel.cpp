/*
 * Holds the fifteen slot states and the right-click selection that the dialog's add and edit act
 * on. Every change goes through set, which emits slotChanged only when a state really differs. The
 * expected order is select on a right-click, beginAdd or beginEdit when the dialog opens, then
 * apply with the dialog's text.
 */
#include "fasturlmodel.h"

FastUrlModel::FastUrlModel(QObject *parent) : QObject(parent) {}

void FastUrlModel::setStates(const States &states) {
    for (int slot = 1; slot <= Count; ++slot)
        set(slot, states[slot - 1]);
}

void FastUrlModel::set(int slot, const BookmarkSlotState &value) {
    // std::array::at throws for a slot outside 1..Count.
    BookmarkSlotState &s = m_states.at(slot - 1);
    if (s.visible == value.visible && s.caption == value.caption) return;
    s = value;
    emit slotChanged(slot);
}

void FastUrlModel::select(int slot) {
    if (!isSlot(slot)) return;
    m_selectedFastUrl = slot;
    // The caption is captured now, so beginEdit returns the text as it was at the right-click.
    m_selectedFastUrlCaption = caption(slot);
}

QString FastUrlModel::beginAdd() {
    m_fastUrlDialogMode = AddMode;
    return {};
}

QString FastUrlModel::beginEdit() {
    m_fastUrlDialogMode = EditMode;
    return m_selectedFastUrlCaption;
}

bool FastUrlModel::isAcceptable(const QString &text) {
    // Only empty text and a single space are refused; two spaces pass.
    return !text.isEmpty() && text != QStringLiteral(" ");
}

bool FastUrlModel::apply(const QString &text) {
    if (!isAcceptable(text)) return false;
    if (m_fastUrlDialogMode == EditMode) {
        if (!isSlot(m_selectedFastUrl)) return false;
        // Only a bookmark deleted after its right-click is hidden here; left
        // hidden, it would hold a slot that nobody can see or free again.
        set(m_selectedFastUrl, {true, text});
        return true;
    }
    // With all slots empty this is slot 5, the first in BarOrder; 0 means all fifteen are taken
    // and the dialog stays open.
    const int slot = freeSlot();
    if (slot == 0) return false;
    set(slot, {true, text});
    return true;
}

void FastUrlModel::deleteSelected() {
    // Clearing the caption makes the slot free again for freeSlot.
    if (isSlot(m_selectedFastUrl)) set(m_selectedFastUrl, {false, QString()});
}

int FastUrlModel::freeSlot() const {
    for (int slot : BarOrder) {
        if (caption(slot).isEmpty()) return slot;
    }
    return 0;
}
