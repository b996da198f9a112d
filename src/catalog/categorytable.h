#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The fifty categories of the catalogue. A category's position (0–49) names
// it everywhere: its side-bar title, its frame, its line in the names file
// and its list file Base/<position>.kd.
struct Category {
    int position = 0;
    QString caption;    // the side bar's own caption, shown when no name is given
    QString frameClass; // object name of the category's frame
    int height = 250;   // the frame's height in the side bar
    bool handCursor = false;
    QStringList builtIn; // the list shown while there is no list file
};

namespace CategoryTable {

constexpr int Count = 50;

// The fifty categories in position order.
const QList<Category> &all();
const Category &at(int position);

// The editor's names before a names file is read; three differ in spelling
// from the side bar's captions.
QStringList defaultNames();

// Relative to the program directory.
QString listFile(int position);
inline const QString NamesFile = QStringLiteral("Base/catBase.kd");

} // namespace CategoryTable
