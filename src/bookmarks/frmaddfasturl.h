#pragma once

#include <QDialog>

class FastUrlModel;
class QLabel;
class QLineEdit;
class QPushButton;

// The small modal dialog that adds a bookmark or edits the selected one.
// Created once and reused; "Применить" (or Enter) closes it only when the
// model takes the text.
class TfrmAddFastUrl : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxLength = 25;
    static inline const QString AddTitle = QStringLiteral("Добавить");
    static inline const QString EditTitle = QStringLiteral("Изменить");

    TfrmAddFastUrl(FastUrlModel &model, QWidget *parent);

    // Opens modal in the model's dialog mode with this text in the edit.
    void showModal(const QString &text);

    // Shown next to the field while its text is longer than the limit.
    static QString tooLongText(int limit);

public slots:
    void btnOKClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void edtnamefuChange();
    bool fits() const;

    FastUrlModel &m_model;
    int m_limit = MaxLength;
    QLabel *m_tooLong;
    QLineEdit *m_edtnamefu;
    QLabel *m_hint;
    QPushButton *m_btnOK;
};
