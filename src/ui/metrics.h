#pragma once

#include <QColor>
#include <QFont>
#include <QString>

// Sizes, fonts and colours taken from the program's forms, in one place.
namespace Metrics {

constexpr int SidePanelWidth = 221; // pnlfrb, and the notes panel beside the browser
constexpr int SideButtonWidth = 9;  // BarSpeedButton
constexpr int ToolButtonWidth = 31; // the navigation toolbars' buttons
constexpr int ToolButtonHeight = 30;
constexpr int ToolIconSize = 22;
constexpr int AddressHeight = 22;     // edtAddress
constexpr int StatusPanelWidth = 500; // the status bar's first panel
constexpr int MainWidth = 1073;
constexpr int MainHeight = 728;

inline const QString FontFamily = QStringLiteral("Tahoma");
// The program's own font: Tahoma 8 pt.
inline QFont font(int points = 8) {
    return QFont(FontFamily, points);
}

// The light blue of the editors' and settings' text fields.
inline const QColor FieldColour = QColor(198, 221, 231);
inline QString fieldStyleSheet() {
    return QStringLiteral("background-color: %1; color: black;").arg(FieldColour.name());
}

} // namespace Metrics
