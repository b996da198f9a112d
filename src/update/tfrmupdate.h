#pragma once

#include "ui/lazycontents.h"

#include <QDialog>

class MainWindowApi;

// "Обновление программы": a newer release exists; where to get it.
class TFrmUpdate : public QDialog {
    Q_OBJECT
public:
    static inline const QString Title = QStringLiteral("Обновление программы");

    TFrmUpdate(MainWindowApi &main, QWidget *parent);
    // Builds the contents the first time it is shown.
    void setVisible(bool visible) override;

    // Modal, centred on the screen.
    void announce();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildContents(MainWindowApi &main);

    LazyContents m_contents;
};
