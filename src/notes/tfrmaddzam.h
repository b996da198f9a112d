#pragma once

#include "ui/lazywindow.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

// The note dialog, for adding and editing alike: a title and up to eleven
// lines as its text box shows them.
class Tfrmaddzam : public LazyWindow<QDialog> {
    Q_OBJECT
public:
    explicit Tfrmaddzam(QWidget *parent = nullptr);

    // Fills the fields and shows the dialog modally; true when closed with "Ок".
    bool execute(const QString &title, const QStringList &lines);
    QString title() const;
    // The text box's lines as the user sees them: a wrapped paragraph gives
    // one line per visual line; an empty line after a final break is none.
    QStringList lines() const;

public slots:
    void btnOkClick();

protected:
    void buildContents() override;

private:
    QLineEdit *m_edtzam = nullptr;
    QPlainTextEdit *m_memzam = nullptr;
};
