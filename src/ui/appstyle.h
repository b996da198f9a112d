#pragma once

#include <QProxyStyle>

// Fusion, with the program's own drawn glyph where Fusion would read a picture
// file: the tool bars' overflow button, whose picture made the main window
// load the picture plugins while it was being built.
class AppStyle : public QProxyStyle {
    Q_OBJECT
public:
    AppStyle();

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
