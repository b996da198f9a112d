#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;
class QWebEngineFindTextResult;
class TChromium;

// The find bar under a tab's page: the text to find, which match of how many
// is highlighted, previous and next match, close. Each tab has its own, made
// the first time it is opened.
class TFindBar : public QWidget {
    Q_OBJECT
public:
    static inline const QString FieldName = QStringLiteral("Найти на странице");
    static inline const QString NoMatches = QStringLiteral("Нет совпадений");

    // The bar of the tab that holds `browser`; made when `create` is set.
    static TFindBar *of(TChromium *browser, bool create);

    TFindBar(TChromium *browser, QWidget *sheet);

    QLineEdit *field() const { return m_field; }
    // "2 из 7", NoMatches, or nothing before a search.
    QString countText() const;

public slots:
    // Shows the bar with the text selected, searching again for it.
    void open();
    // Hides the bar, removes the highlighting and gives the page the keyboard.
    void closeBar();
    void findNext();
    void findPrevious();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void search(bool backward);
    void showResult(const QWebEngineFindTextResult &result);
    void textEdited();

    TChromium *m_browser;
    QLineEdit *m_field;
    QLabel *m_count;
    QToolButton *m_previous;
    QToolButton *m_next;
};
