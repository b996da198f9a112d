#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <future>
#include <utility>

// The start picture `imglogo`: shown in a tab in place of its hidden browser.
// It moves between the tabs and the browser panel and is never destroyed
// with a tab.
class TStartPicture : public QWidget {
    Q_OBJECT
public:
    explicit TStartPicture(QWidget *browserPanel);

    // False (picture unchanged) when the file is missing, empty, not a
    // picture or does not decode. The full-size pixels are decoded on a
    // thread of their own meanwhile, ready for the first paint, unless the
    // picture is on the browser panel.
    bool loadFromFile(const QString &path);
    // The first of these that loads; behind the tabs the files are not even
    // opened until the picture is wanted.
    void loadFirstOf(const QStringList &paths);
    QString fileName();
    // The decoded picture (decoding it now if needed).
    const QPixmap &pixmap();
    // No picture at all (the background switched off).
    void clear();

    // Onto a tab sheet, under the sheet's browser.
    void moveOnto(QWidget *sheet);
    // Back onto the browser panel, where the tab control covers it; the
    // pixels are let go until it is shown again.
    void moveToBrowserPanel();
    bool isOnBrowserPanel() const { return parentWidget() == m_browserPanel; }

    // KeepStartPicture: set by the start-up when there is no home page, so
    // the first load start leaves the picture in place; true once.
    void setKeepStartPicture(bool keep) { m_keep = keep; }
    bool takeKeepStartPicture() { return std::exchange(m_keep, false); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void decodeInBackground();
    void loadPending();

    QWidget *m_browserPanel;
    QString m_file;
    QStringList m_pending; // for loadFirstOf, until wanted
    std::future<QImage> m_decoding;
    QPixmap m_pixmap;
    bool m_decoded = true;
    bool m_keep = false;
};
