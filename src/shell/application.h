#pragma once

class QApplication;

// What every window of the program expects before it is created: the font,
// Russian translations of Qt's own texts, style and icon.
void setUpApplication(QApplication &app);
