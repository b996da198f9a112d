#pragma once

#include "bookmarkslot.h"

#include <QObject>
#include <QString>
#include <array>

// The fifteen bookmark slots and what the bar's menu and dialog do to them.
// Slots are numbered 1..15; slot N is the button tlbfu<N>.
class FastUrlModel : public QObject {
    Q_OBJECT
public:
    static constexpr int Count = BookmarkSlots::Count;
    // Left to right on the bar; also the order in which a free slot is taken.
    static constexpr std::array<int, Count> BarOrder{5,  6,  7,  8,  9,  3, 2, 15,
                                                     14, 12, 11, 10, 13, 1, 4};

    enum DialogMode { AddMode = 1, EditMode = 2 };

    using States = BookmarkSlots::States;

    explicit FastUrlModel(QObject *parent = nullptr);

    QString caption(int slot) const { return state(slot).caption; }
    bool isVisible(int slot) const { return state(slot).visible; }
    // Index N-1 holds slot N, as conf.ini stores them.
    const States &states() const { return m_states; }
    void setStates(const States &states);

    int selectedFastUrl() const { return m_selectedFastUrl; }
    QString selectedFastUrlCaption() const { return m_selectedFastUrlCaption; }
    int fastUrlDialogMode() const { return m_fastUrlDialogMode; }

    // A right-click on slot N.
    void select(int slot);
    // Opening the dialog; returns the text its edit starts with.
    QString beginAdd();
    QString beginEdit();
    // "Применить": true when the text was taken (the dialog then closes).
    bool apply(const QString &text);
    // "Удалить закладку" on the selected slot.
    void deleteSelected();

    // The first slot in bar order with an empty caption; 0 when all are taken.
    int freeSlot() const;
    static bool isAcceptable(const QString &text);

signals:
    void slotChanged(int slot);

private:
    const BookmarkSlotState &state(int slot) const { return m_states.at(slot - 1); }
    static bool isSlot(int slot) { return slot >= 1 && slot <= Count; }
    void set(int slot, const BookmarkSlotState &value);

    States m_states = BookmarkSlots::defaults();
    int m_selectedFastUrl = 0;
    QString m_selectedFastUrlCaption;
    int m_fastUrlDialogMode = AddMode;
};
