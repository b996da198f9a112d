#pragma once

#include "catalog/catalogindex.h"
#include "catalog/categoryfiles.h"
#include "historyrules.h"

#include <QObject>
#include <functional>

class HistoryStore;
class QLineEdit;
class QListWidget;

// The drop-down under the address edit: visited pages (the most visited and
// newest first) and catalogue entries with their category, for the text
// typed. It never takes the keyboard: the edit keeps it, and the arrows, Enter
// and Esc reach the list through the edit. A chosen row puts its address in
// the edit and lets the edit's own Enter load it.
class AddressSuggestions : public QObject {
    Q_OBJECT
public:
    using CategoryName = std::function<QString(int position)>;
    static constexpr int MaxRows = 10;
    static constexpr int CatalogPlaces = 4;

    // Install after the edit's other key handlers, so this one sees the keys first.
    AddressSuggestions(QLineEdit *edtAddress, HistoryStore &store, const ProgramDir &dir,
                       CategoryName categoryName, QObject *parent = nullptr);

    // None until the first suggestion: most starts never type in the edit.
    QListWidget *list() const { return m_list; }
    // What the drop-down offers for `text`, as it would show it.
    QList<HistoryRules::Suggestion> suggestionsFor(const QString &text);

public slots:
    void textEdited(const QString &text);
    void hide();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QListWidget *makeList();
    void place();
    void step(int by);
    // The row's address goes to the edit, which loads it as if typed.
    void choose(int row);

    QLineEdit *m_edit;
    HistoryStore &m_store;
    CategoryFiles m_files;
    CatalogIndex m_index;
    CategoryName m_categoryName;
    QListWidget *m_list = nullptr;
    QString m_typed;
};
