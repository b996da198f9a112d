#pragma once

#include "ui/lazywindow.h"

#include <QDialog>

class MainWindowApi;

// "О Программе": what the product is, its groups and its mailbox.
class TfrmAbout : public LazyWindow<QDialog> {
    Q_OBJECT
public:
    static inline const QString Title = QStringLiteral("О Программе");

    TfrmAbout(MainWindowApi &main, QWidget *parent);

private:
    void buildContents() override;

    MainWindowApi &m_main;
};
