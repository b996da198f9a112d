#pragma once

#include <QWidget>

class LinkHealth;
class QProgressBar;
class QPushButton;

// The progress of a link check with "Отменить"; shown only while one runs.
class LinkCheckBar : public QWidget {
    Q_OBJECT
public:
    LinkCheckBar(LinkHealth &health, QWidget *parent = nullptr);

    QProgressBar *progressBar() const { return m_progress; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    QProgressBar *m_progress;
    QPushButton *m_cancel;
};
