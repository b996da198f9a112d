#pragma once

#include <QWidget>

class QStackedWidget;
class QTabBar;
class QVBoxLayout;

// The tab control: the tab strip on top, then a slot for the navigation
// panel, then the pages. Only a user's click on a tab reports a change; the
// owner decides about closes.
class TPageControl : public QWidget {
    Q_OBJECT
public:
    explicit TPageControl(QWidget *parent = nullptr);

    int addTab(QWidget *sheet, const QString &caption, const QIcon &icon);
    void removeTab(int index);
    int count() const;
    int currentIndex() const;
    // A switch by the program: no tabChangedByUser.
    void setCurrentIndex(int index);
    QWidget *widget(int index) const;
    QWidget *currentWidget() const;
    int indexOf(QWidget *sheet) const;
    QString tabText(int index) const;
    void setTabText(int index, const QString &text);
    void setTabIcon(int index, const QIcon &icon);
    // The tab and its page together; the current tab stays current.
    void moveTab(int from, int to);
    QTabBar *tabBar() const { return m_bar; }

    // Puts a widget between the tab strip and the pages (once).
    void setHeaderWidget(QWidget *widget);
    QWidget *headerWidget() const { return m_header; }

signals:
    void tabChangedByUser(int index);
    // Another page is shown, whoever switched.
    void pageShown(QWidget *sheet);
    void closeButtonClicked(int index);
    void hoveredTabChanged(int index); // -1 off the tabs

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTabBar *m_bar;
    QStackedWidget *m_pages;
    QVBoxLayout *m_layout;
    QWidget *m_header = nullptr;
    bool m_programmatic = false;
};
