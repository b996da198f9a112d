#include "startpicture.h"

#include <QGridLayout>
#include <QImageReader>
#include <QPainter>

TStartPicture::TStartPicture(QWidget *browserPanel)
    : QWidget(browserPanel), m_browserPanel(browserPanel) {
    setObjectName(QStringLiteral("imglogo"));
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setMinimumSize(1, 1);
    hide();
}

bool TStartPicture::loadFromFile(const QString &path) {
    if (path.isEmpty()) return false;
    QImageReader reader(path);
    const QSize size = reader.size();
    if (size.isEmpty()) return false;
    // A valid header says nothing about the rest of the file: decode it, at an
    // eighth of its size, which costs little.
    reader.setScaledSize((size / 8).expandedTo(QSize(1, 1)));
    if (reader.read().isNull()) return false;
    m_pending.clear();
    m_file = path;
    m_pixmap = QPixmap();
    m_decoded = false;
    // Behind the tabs nobody sees it: moveOnto() decodes it when it shows.
    if (!isOnBrowserPanel()) decodeInBackground();
    update();
    return true;
}

void TStartPicture::loadFirstOf(const QStringList &paths) {
    m_pending = paths;
    if (!isOnBrowserPanel()) loadPending();
}

void TStartPicture::loadPending() {
    const QStringList paths = std::exchange(m_pending, {});
    for (const QString &path : paths) {
        if (loadFromFile(path)) return;
    }
}

QString TStartPicture::fileName() {
    loadPending();
    return m_file;
}

void TStartPicture::decodeInBackground() {
    m_decoding =
        std::async(std::launch::async, [file = m_file] { return QImageReader(file).read(); });
}

const QPixmap &TStartPicture::pixmap() {
    loadPending();
    if (!m_decoded) {
        m_decoded = true;
        if (!m_decoding.valid()) decodeInBackground();
        m_pixmap = QPixmap::fromImage(m_decoding.get());
    }
    return m_pixmap;
}

void TStartPicture::clear() {
    m_pending.clear();
    m_file.clear();
    m_decoding = {};
    m_pixmap = QPixmap();
    m_decoded = true;
    update();
}

void TStartPicture::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QPixmap &picture = pixmap();
    if (picture.isNull())
        painter.fillRect(rect(), palette().window());
    else
        painter.drawPixmap(rect(), picture); // stretched, as the picture control does
}

void TStartPicture::moveOnto(QWidget *sheet) {
    if (parentWidget() != sheet) {
        setParent(sheet);
        if (auto *grid = qobject_cast<QGridLayout *>(sheet->layout())) grid->addWidget(this, 0, 0);
    }
    loadPending();
    if (!m_decoded && !m_decoding.valid()) decodeInBackground();
    lower();
    show();
}

void TStartPicture::moveToBrowserPanel() {
    if (parentWidget() != m_browserPanel) setParent(m_browserPanel);
    hide();
    // A picture the size of the screen is worth freeing while nobody sees it.
    if (!m_file.isEmpty()) {
        m_decoding = {};
        m_pixmap = QPixmap();
        m_decoded = false;
    }
}
