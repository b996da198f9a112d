#pragma once

#include <QWidget>
#include <string>

class QLabel;
class QPushButton;

// The cleaner's one window: it cleans once, right after it comes up, and
// stays open showing the result until the user closes it.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    static inline const QString Caption =
        QStringLiteral("Электронный каталог сайтов - чистка кэша");
    static inline const QString MessageTitle = QStringLiteral("*************");

    explicit TForm1(const std::string &programDir, QWidget *parent = nullptr);

public slots:
    void btnGoDelClick();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void FormActivate();

    std::string m_programDir;
    QLabel *m_sLabel1 = nullptr;
    QPushButton *m_btnGoDel = nullptr;
    bool m_started = false;
};
