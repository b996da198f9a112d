#pragma once

#include <QProxyStyle>

// Fusion, with the program's own drawn glyph where Fusion would read a picture
// file: the tool bars' overflow button. Reading it loaded the picture plugins
// while the main window was being built, and its dark grey chevron was hard
// to see on the dark skins.
class AppStyle : public QProxyStyle {
    Q_OBJECT
public:
    AppStyle();

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
