#pragma once

#include <QLabel>

// The start picture `imglogo`: shown in a tab in place of its hidden browser.
// It moves between the tabs and the browser panel and is never destroyed
// with a tab.
class TStartPicture : public QLabel {
    Q_OBJECT
public:
    explicit TStartPicture(QWidget *browserPanel);

    // False (picture unchanged) when the file is missing or not a picture.
    bool loadFromFile(const QString &path);
    QString fileName() const { return m_file; }

    // Onto a tab sheet, under the sheet's browser.
    void moveOnto(QWidget *sheet);
    // Back onto the browser panel, where the tab control covers it.
    void moveToBrowserPanel();
    bool isOnBrowserPanel() const { return parentWidget() == m_browserPanel; }

private:
    QWidget *m_browserPanel;
    QString m_file;
};
