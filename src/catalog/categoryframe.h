#pragma once

#include <QFrame>
#include <functional>

class QListWidget;
struct Category;

// A category's frame in the side bar: one list of its site entries, in their
// stored order. Choosing an entry, by mouse or by moving the selection with
// the keyboard, hands the entry's text on unchanged.
class TCategoryFrame : public QFrame {
    Q_OBJECT
public:
    using ChooseEntry = std::function<void(const QString &entry)>;

    // Holds the category's built-in list until setEntries().
    TCategoryFrame(const Category &category, ChooseEntry chooseEntry, QWidget *parent = nullptr);
    ~TCategoryFrame() override;

    void setEntries(const QStringList &entries);
    QListWidget *listBox() const { return m_sListBox1; }

public slots:
    void sListBox1Click();

private:
    QListWidget *m_sListBox1;
    ChooseEntry m_chooseEntry;
};
