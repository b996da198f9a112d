#pragma once

#include "ui/lazycontents.h"

#include <QDialog>

class MainWindowApi;

// "О Программе": what the product is, its groups and its mailbox.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    static inline const QString Title = QStringLiteral("О Программе");

    TfrmAbout(MainWindowApi &main, QWidget *parent);
    // Builds the contents the first time it is shown.
    void setVisible(bool visible) override;

private:
    void buildContents(MainWindowApi &main);

    LazyContents m_contents;
};
