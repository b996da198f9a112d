/*
 * Builds and shows the new-release notice: a bold heading, a line of guidance, and a framed box
 * with the site and two group pages, each link centred under its caption and the group links led
 * by a 16 x 16 icon. Children are made in buildContents, the LazyWindow override; announce runs
 * the dialog modally and showEvent centres it on its screen each time it appears. Clicking a link
 * hands its address to MainWindowApi::openExternally.
 */
#include "tfrmupdate.h"

#include "common/productlinks.h"
#include "tweblabel.h"
#include "ui/icons.h"
#include "ui/mainwindowapi.h"

#include <QGroupBox>
#include <QScreen>

namespace {

QLabel *label(const QString &name, const QString &text, QWidget *parent, int x, int y) {
    QLabel *l = placedLabel(text, parent, x, y);
    l->setObjectName(name);
    return l;
}

QFont tahoma(int points, bool bold = false) {
    // The sans-serif style hint picks a substitute family when the named font is not installed.
    QFont f(QStringLiteral("Tahoma"), points);
    f.setStyleHint(QFont::SansSerif);
    f.setBold(bold);
    return f;
}

} // namespace

TFrmUpdate::TFrmUpdate(MainWindowApi &main, QWidget *parent)
    : LazyWindow(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint),
      m_main(main) {
    setObjectName(QStringLiteral("FrmUpdate"));
    setWindowTitle(Title);
    setFixedSize(455, 241);
}

void TFrmUpdate::buildContents() {
    auto *sLabel1 = new QLabel(QStringLiteral("Для скачивания доступен новый выпуск\n"
                                              " электронного каталога Сольвирта."),
                               this);
    sLabel1->setObjectName(QStringLiteral("sLabel1"));
    sLabel1->setFont(tahoma(11, true));
    sLabel1->setAlignment(Qt::AlignCenter);
    sLabel1->setGeometry(13, 10, 430, 44);

    auto *sLabel2 = new QLabel(
        QStringLiteral("Вы можете скачать программу на официальном сайте или официальных\n"
                       "страницах в социальных сетях:"),
        this);
    sLabel2->setObjectName(QStringLiteral("sLabel2"));
    sLabel2->setFont(tahoma(10));
    sLabel2->setGeometry(11, 62, 440, 36);

    auto *box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("sGroupBox1"));
    box->setGeometry(8, 102, 434, 131);

    const auto link = [&](const QString &name, const QString &address, int y) {
        auto *web = new TWebLabel(address, box);
        web->setObjectName(name);
        web->adjustSize();
        // Centred in the 434-pixel box: a 200-pixel link goes to x 117.
        web->move((box->width() - web->width()) / 2, y);
        connect(web, &TWebLabel::activated, this,
                [this](const QString &a) { m_main.openExternally(a); });
        return web;
    };
    // Keeps the label's y and recentres x the same way; labels are created at x 0 only to be moved
    // here.
    const auto centred = [&](QLabel *l) { l->move((box->width() - l->width()) / 2, l->y()); };

    centred(label(QStringLiteral("sLabel5"), QStringLiteral("Официальный сайт"), box, 0, 11));
    link(QStringLiteral("sWebLabel3"), ProductLinks::Site, 28);
    centred(label(QStringLiteral("sLabel3"), QStringLiteral("На Одноклассниках"), box, 0, 49));
    TWebLabel *ok = link(QStringLiteral("sWebLabel2"), ProductLinks::OkGroup, 67);
    QLabel *okIcon = smallPicture(Icons::networkOk(), box);
    okIcon->setObjectName(QStringLiteral("sImage3"));
    // 20 pixels left of the link leaves 4 pixels between the 16-pixel icon and the text; the y
    // offset centres the icon on the link, e.g. a 20-pixel-high link puts it 2 pixels lower.
    okIcon->move(ok->x() - 20, ok->y() + (ok->height() - 16) / 2);
    centred(label(QStringLiteral("sLabel4"), QStringLiteral("или ВКонтакте"), box, 0, 88));
    TWebLabel *vk = link(QStringLiteral("sWebLabel1"), ProductLinks::VkPublic, 106);
    QLabel *vkIcon = smallPicture(Icons::networkVk(), box);
    vkIcon->setObjectName(QStringLiteral("sImage2"));
    vkIcon->move(vk->x() - 20, vk->y() + (vk->height() - 16) / 2);
}

void TFrmUpdate::announce() {
    // exec blocks in its own event loop until the dialog closes.
    exec();
}

void TFrmUpdate::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // frameGeometry includes the title bar, so the whole window is centred on the screen's
    // available area; with no screen it stays where the base class put it.
    if (QScreen *screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}
