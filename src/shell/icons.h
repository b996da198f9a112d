#pragma once

#include <QIcon>

// The program's toolbar pictures, drawn here so they look alike in every skin.
namespace Icons {
QIcon app();
QIcon back();
QIcon forward();
QIcon newTab();
QIcon go();
QIcon refresh();
QIcon home();
QIcon openOutside();
QIcon tabPage();
QIcon settings();
// Notes: the note itself and the notes window's commands.
QIcon note();
QIcon noteAdd();
QIcon noteEdit();
QIcon noteDelete();
QIcon noteSave();
} // namespace Icons
