#pragma once

#include <QDialog>

// "Пользовательское соглашение": the terms of use.
class TfrmLicense : public QDialog {
    Q_OBJECT
public:
    static inline const QString Title = QStringLiteral("Пользовательское соглашение");
    static const QString &agreementText();

    explicit TfrmLicense(QWidget *parent);
};
