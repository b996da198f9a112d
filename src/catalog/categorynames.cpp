/*
 * Holds the editor's category names: the built-in defaults until setFromFile replaces the whole
 * list and the encoding together.
 */
#include "categorynames.h"

#include "categorytable.h"

CategoryNames::CategoryNames(QObject *parent)
    : QStringListModel(CategoryTable::defaultNames(), parent) {}

void CategoryNames::setFromFile(const QStringList &names, TextEncoding encoding) {
    setStringList(names);
    m_encoding = encoding;
}
