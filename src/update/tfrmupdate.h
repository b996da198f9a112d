#pragma once

#include "ui/lazywindow.h"

#include <QDialog>

class MainWindowApi;

// "Обновление программы": a newer release exists; where to get it.
class TFrmUpdate : public LazyWindow<QDialog> {
    Q_OBJECT
public:
    static inline const QString Title = QStringLiteral("Обновление программы");

    TFrmUpdate(MainWindowApi &main, QWidget *parent);

    // Modal, centred on the screen.
    void announce();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildContents() override;

    MainWindowApi &m_main;
};
