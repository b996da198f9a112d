/*
 * A label that shows the start picture stretched to its size and is reparented between tab sheets
 * and the browser panel.
 */
#include "startpicture.h"

#include <QGridLayout>
#include <QImageReader>

TStartPicture::TStartPicture(QWidget *browserPanel)
    : QLabel(browserPanel), m_browserPanel(browserPanel) {
    setObjectName(QStringLiteral("imglogo"));
    setScaledContents(true);
    // The ignored size policy with a 1x1 minimum lets the picture follow the sheet's size instead
    // of forcing the layout to the image's size.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setMinimumSize(1, 1);
    hide();
}

bool TStartPicture::loadFromFile(const QString &path) {
    if (path.isEmpty()) return false;
    QImageReader reader(path);
    const QImage image = reader.read();
    // A failed read leaves the current picture and file name unchanged.
    if (image.isNull()) return false;
    setPixmap(QPixmap::fromImage(image));
    m_file = path;
    return true;
}

void TStartPicture::moveOnto(QWidget *sheet) {
    if (parentWidget() != sheet) {
        setParent(sheet);
        // Put in the sheet's grid cell 0,0, the cell the browser uses; lower() then keeps it
        // beneath the browser.
        if (auto *grid = qobject_cast<QGridLayout *>(sheet->layout())) grid->addWidget(this, 0, 0);
    }
    lower();
    show();
}

void TStartPicture::moveToBrowserPanel() {
    // Reparenting to the panel keeps the label alive when its sheet is deleted.
    if (parentWidget() != m_browserPanel) setParent(m_browserPanel);
    hide();
}
