/*
 * Checks FastUrlModel, the bar of numbered bookmark slots, through its public calls only.
 * setStates with parseSlots builds the slots from a text such as "v5=a h6=b", where v or h marks a
 * visible or hidden slot; slotsText turns states() back into such text, sorted by slot number, for
 * comparison. An add or an edit is a two-step dialog: beginAdd or beginEdit gives the starting
 * text, then apply either takes the text and returns true, or refuses it and returns false,
 * leaving every slot as it was. select records the right-clicked slot that beginEdit and
 * deleteSelected then work on.
 */
#include "bookmarks/fasturlmodel.h"
#include "slotstext.h"

#include <QSignalSpy>
#include <QTest>

class TestFastUrlModel : public QObject {
    Q_OBJECT

private slots:
    void initialState() {
        FastUrlModel model;
        // A fresh model lists only slot 1, visible and empty, and selectedFastUrl reports 0 when
        // no slot is selected.
        QCOMPARE(slotsText(model.states()), QStringLiteral("v1="));
        QCOMPARE(model.selectedFastUrl(), 0);
        QCOMPARE(model.selectedFastUrlCaption(), QString());
    }

    void addFillsTheBarFromTheLeft() {
        FastUrlModel model;
        QSignalSpy changed(&model, &FastUrlModel::slotChanged);
        QList<int> taken;
        for (int i = 0; i < FastUrlModel::Count; ++i) {
            // The add dialog starts with an empty text each time.
            QCOMPARE(model.beginAdd(), QString());
            // freeSlot is read before apply because after apply that slot is no longer free; each
            // apply must land in exactly that slot.
            const int expected = model.freeSlot();
            QVERIFY(model.apply(QStringLiteral("site%1.ru").arg(i)));
            QCOMPARE(model.caption(expected), QStringLiteral("site%1.ru").arg(i));
            QVERIFY(model.isVisible(expected));
            taken << expected;
        }
        // Slot 1, visible from the start, is taken only after every slot left of it.
        QCOMPARE(taken, QList<int>(FastUrlModel::BarOrder.begin(), FastUrlModel::BarOrder.end()));
        // Each successful apply emits slotChanged once, so after filling the bar the count equals
        // Count.
        QCOMPARE(changed.count(), FastUrlModel::Count);

        // A full bar takes nothing more; the dialog stays open.
        const auto before = model.states();
        model.beginAdd();
        // With no free slot left, apply returns false, and that false is what keeps the dialog
        // open.
        QVERIFY(!model.apply(QStringLiteral("more.ru")));
        QCOMPARE(slotsText(model.states()), slotsText(before));
        QCOMPARE(changed.count(), FastUrlModel::Count);
    }

    void addTakesFirstEmptyCaption() {
        // A hidden empty slot is as free as a visible one; a hidden slot with
        // a caption is not free.
        FastUrlModel model;
        // Worked case: slot 6 is hidden but holds b, so the first add skips it and fills the empty
        // visible slot 7; the next add goes to 8, and slot 6 stays hidden with its caption.
        model.setStates(parseSlots(QStringLiteral("v5=a h6=b v7=")));
        model.beginAdd();
        QVERIFY(model.apply(QStringLiteral("c")));
        QCOMPARE(slotsText(model.states()), QStringLiteral("v5=a h6=b v7=c"));
        model.beginAdd();
        QVERIFY(model.apply(QStringLiteral("d")));
        QCOMPARE(slotsText(model.states()), QStringLiteral("v5=a h6=b v7=c v8=d"));
    }

    // Only the empty text and a single space are refused; anything else, even two spaces or a lone
    // tab, is stored exactly as typed, with no trimming.
    void inputRules_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("one space") << " " << false;
        QTest::newRow("two spaces") << "  " << true;
        QTest::newRow("blanks around stay") << " vk.com " << true;
        QTest::newRow("tab") << "\t" << true;
        QTest::newRow("address") << "http://a.ru/?x=1&y=2" << true;
    }
    void inputRules() {
        QFETCH(QString, text);
        QFETCH(bool, taken);
        // Both dialog modes obey the same rule. With only slot 5 filled, an add goes to slot 6,
        // the free slot in that state, and an edit rewrites the selected slot 5.
        for (auto mode : {FastUrlModel::AddMode, FastUrlModel::EditMode}) {
            FastUrlModel model;
            model.setStates(parseSlots(QStringLiteral("v5=old")));
            model.select(5);
            mode == FastUrlModel::AddMode ? model.beginAdd() : model.beginEdit();
            QCOMPARE(model.apply(text), taken);
            const int slot = mode == FastUrlModel::AddMode ? 6 : 5;
            QCOMPARE(model.caption(slot), taken ? text : model.caption(slot));
            // A refused text must leave all the slots untouched, in either mode.
            if (!taken) QCOMPARE(slotsText(model.states()), QStringLiteral("v5=old"));
        }
    }

    // Right-click, then edit or delete, as the bar's menu does them.
    void editAndDelete_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("rightClicked"); // 0: none since start
        QTest::addColumn<QString>("action");   // "edit <text>" or "delete"
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("after");

        // The start text lists the slots out of order, and the expected texts come back sorted by
        // slot number.
        const QString bar = QStringLiteral("v1= v5=a.ru h3=b.ru v9=c.ru");
        QTest::newRow("edit a visible bookmark")
            << bar << 5 << "edit x.ru" << true << "v1= h3=b.ru v5=x.ru v9=c.ru";
        // action.mid(5) drops "edit ", so this row stores two spaces, which the input rules
        // accept.
        QTest::newRow("edit keeps the other slots")
            << bar << 9 << "edit   " << true << "v1= h3=b.ru v5=a.ru v9=  ";
        QTest::newRow("edit the empty slot 1")
            << bar << 1 << "edit x.ru" << true << "v1=x.ru h3=b.ru v5=a.ru v9=c.ru";
        // With nothing right-clicked, beginEdit offers an empty text and apply refuses, so the
        // dialog stays open.
        QTest::newRow("edit with none selected changes nothing")
            << bar << 0 << "edit x.ru" << false << "v1= h3=b.ru v5=a.ru v9=c.ru";
        // A cleared, hidden slot no longer appears in the states text at all.
        QTest::newRow("delete clears and hides")
            << bar << 9 << "delete" << true << "v1= h3=b.ru v5=a.ru";
        QTest::newRow("delete with none selected does nothing")
            << bar << 0 << "delete" << true << "v1= h3=b.ru v5=a.ru v9=c.ru";
    }
    void editAndDelete() {
        QFETCH(QString, start);
        QFETCH(int, rightClicked);
        QFETCH(QString, action);
        QFETCH(bool, closes);
        QFETCH(QString, after);

        FastUrlModel model;
        model.setStates(parseSlots(start));
        if (rightClicked) model.select(rightClicked);
        if (action == QStringLiteral("delete")) {
            model.deleteSelected();
        } else {
            QCOMPARE(model.beginEdit(), rightClicked ? model.caption(rightClicked) : QString());
            // apply's result is compared with closes because it tells the dialog whether to close.
            QCOMPARE(model.apply(action.mid(5)), closes);
        }
        QCOMPARE(slotsText(model.states()), after);
        // Neither an edit nor a delete clears the selection; it stays the slot that was
        // right-clicked, or 0.
        QCOMPARE(model.selectedFastUrl(), rightClicked);
    }

    void selectionOutlivesTheSlotsChanges() {
        FastUrlModel model;
        model.setStates(parseSlots(QStringLiteral("v5=a.ru")));
        model.select(5);
        model.deleteSelected();
        // Slot 5 is empty after the delete, yet the selection still points to it.
        QCOMPARE(model.selectedFastUrl(), 5);
        // The edit starts from the caption as it was when right-clicked.
        QCOMPARE(model.beginEdit(), QStringLiteral("a.ru"));
        // Editing it brings it back rather than hiding a caption in the slot.
        QVERIFY(model.apply(QStringLiteral("b.ru")));
        QCOMPARE(slotsText(model.states()), QStringLiteral("v5=b.ru"));
        // Slot 5 is taken again, so the next add would go to slot 6.
        QCOMPARE(model.freeSlot(), 6);
        // Right-clicks outside 1..15 do not exist; nothing is recorded.
        model.select(16);
        // A 0 does not clear the selection either, so slot 5 stays selected.
        model.select(0);
        QCOMPARE(model.selectedFastUrl(), 5);
    }
};

QTEST_GUILESS_MAIN(TestFastUrlModel)
#include "tst_fasturlmodel.moc"
