#pragma once

#include "zamstore.h"

#include <QObject>

class QPlainTextEdit;
class QTreeWidget;

// A flat tree of note titles over its own list of records, entry i standing
// for record i, and a read-only text pane that shows the selected note's lines.
class NotesView : public QObject {
    Q_OBJECT
public:
    // Sets up `treezam` and `memzam` as the notes views show them.
    NotesView(QTreeWidget *tree, QPlainTextEdit *memo, QObject *parent = nullptr);

    const ZamList &records() const { return m_records; }
    void setRecords(const ZamList &records);
    void clear() { setRecords({}); }

    // Index of the selected entry, or -1.
    int selectedIndex() const;
    void append(const ZamRecord &record);
    void replace(int index, const ZamRecord &record);
    void removeAt(int index);

public slots:
    void treezamChange();

private:
    void addEntry(const ZamRecord &record);

    QTreeWidget *m_tree;
    QPlainTextEdit *m_memo;
    ZamList m_records;
};
