#pragma once

class QApplication;

// Fonts, Russian translations of Qt's own dialogs, style and icon: what every
// window of the program expects before it is created.
void setUpApplication(QApplication &app);
