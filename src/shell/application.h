#pragma once

#include <QList>
#include <future>

class QApplication;
class QTranslator;

// What every window of the program expects before it is created: the font,
// Russian translations of Qt's own texts, style and icon.
void setUpApplication(QApplication &app);

// The same in parts, for the program's start: the font files and the
// translations are read on a thread of their own while the engine starts,
// and taken into use before the first window.
std::future<QList<QTranslator *>> readFontsAndTranslationsInBackground();
void setUpStyleAndLocale(QApplication &app);
void useFontsAndTranslations(QApplication &app, std::future<QList<QTranslator *>> &read);
