#pragma once

#include <QIcon>

// The program's toolbar pictures, drawn here so they look alike in every skin.
namespace Icons {
// The program's own icon, from its SVG. Its sizes for the window manager are
// rendered once, by whichever thread first needs them: prepareApp() lets a
// thread of the start-up do it before the first window does.
QIcon app();
void prepareApp();
QIcon back();
QIcon forward();
QIcon newTab();
QIcon go();
QIcon refresh();
QIcon home();
QIcon openOutside();
QIcon tabPage();
QIcon settings();
QIcon bookmark();
QIcon mail();
// A small site logo: letters on a rounded badge in the site's colours.
QIcon badge(const QString &letters, const QColor &background, const QColor &foreground);
QIcon save();     // a diskette
QIcon category(); // a folder, before each catalogue title
QIcon about();
QIcon agreement();
// 16 x 16 marks of the two social networks and of the mailbox.
QIcon networkOk();
QIcon networkVk();
// Notes: the note itself and the notes window's commands.
QIcon note();
QIcon noteAdd();
QIcon noteEdit();
QIcon noteDelete();
QIcon noteSave();
// A tab whose page is loading: an arc turned by `step` (twelve steps a turn)
// that grows with the load's progress (0..100).
QIcon loading(int step, int progress);
QIcon findPrevious(); // a chevron up
QIcon findNext();     // a chevron down
QIcon closeBar();     // a cross
// A tool bar's overflow button: a double chevron pointing along the bar.
QIcon overflow(Qt::Orientation bar);
// A link's health: a green tick, a blue arrow, an amber clock, a red cross,
// each on a round badge.
QIcon linkWorking();
QIcon linkMoved();
QIcon linkSlow();
QIcon linkDead();
} // namespace Icons
