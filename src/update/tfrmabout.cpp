/*
 * Builds the about dialog: a framed header with the program's title, description, version and
 * date, two group links each led by a 16 x 16 icon, and a read-only field with the mailbox. The
 * constructor only fixes the frame flags and size; buildContents, the LazyWindow override, creates
 * every child. Each link hands its address to MainWindowApi::openExternally.
 */
#include "tfrmabout.h"

#include "common/productlinks.h"
#include "tweblabel.h"
#include "ui/icons.h"
#include "ui/mainwindowapi.h"
#include "ui/messagebox.h"

#include <QGroupBox>
#include <QLineEdit>

namespace {

// The label is sized to its text first; a non-zero pixelSize swaps in a font of that pixel size
// and measures it again, because placedLabel measured it with the old font.
QLabel *label(const QString &text, QWidget *parent, int x, int y, int pixelSize = 0) {
    QLabel *l = placedLabel(text, parent, x, y);
    if (pixelSize) {
        QFont f = l->font();
        f.setPixelSize(pixelSize);
        l->setFont(f);
        l->adjustSize();
    }
    return l;
}

} // namespace

TfrmAbout::TfrmAbout(MainWindowApi &main, QWidget *parent)
    : LazyWindow(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint),
      m_main(main) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(Title);
    setFixedSize(318, 211);
}

void TfrmAbout::buildContents() {
    auto *header = new QGroupBox(this);
    header->setObjectName(QStringLiteral("sGroupBox1"));
    header->setGeometry(4, 3, 310, 81);
    QLabel *name = label(ProgramTitle, header, 12, 6, 21);
    name->setObjectName(QStringLiteral("sLabel1"));
    // Bold widens the glyphs, so the title is measured once more after its 21-pixel size.
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    name->adjustSize();
    label(QStringLiteral("Электронный каталог ресурсов сети Интернет."), header, 12, 36)
        ->setObjectName(QStringLiteral("sLabel2"));
    label(QStringLiteral("Версия 3.0"), header, 12, 59)->setObjectName(QStringLiteral("sLabel3"));
    // Placed at x 0 only so that adjustSize gives its width; the move below puts it flush right
    // with a 12-pixel margin, e.g. a 44-pixel date in the 310-wide box lands at x 254.
    QLabel *date = label(QStringLiteral("11.2015"), header, 0, 59);
    date->setObjectName(QStringLiteral("sLabel4"));
    date->move(header->width() - 12 - date->width(), 59);

    label(QStringLiteral("Группы в социальных сетях"), this, 12, 89, 12)
        ->setObjectName(QStringLiteral("sLabel5"));
    // Icon at x 14 and link at x 36 on the same y, so each icon sits just left of its address.
    const auto link = [&](const QString &name, const QString &address, const QIcon &icon, int y) {
        smallPicture(icon, this)->move(14, y);
        auto *web = new TWebLabel(address, this);
        web->setObjectName(name);
        web->adjustSize();
        web->move(36, y);
        // The desktop's browser, never a tab of the program.
        connect(web, &TWebLabel::activated, this,
                [this](const QString &a) { m_main.openExternally(a); });
    };
    link(QStringLiteral("sWebLabel1"), ProductLinks::OkGroup, Icons::networkOk(), 110);
    link(QStringLiteral("sWebLabel2"), ProductLinks::VkPublic, Icons::networkVk(), 131);

    QLabel *mailCaption = label(QStringLiteral("Почтовый ящик для писем"), this, 36, 157);
    mailCaption->setObjectName(QStringLiteral("sLabel6"));
    smallPicture(Icons::mail(), this)->move(14, 178);
    auto *mailbox = new QLineEdit(ProductLinks::Mailbox, this);
    mailbox->setObjectName(QStringLiteral("sEdit1"));
    mailbox->setReadOnly(true);
    mailbox->setGeometry(36, 175, 200, 22);
    // The caption becomes the field's accessible name and its buddy, tying the two together.
    mailbox->setAccessibleName(mailCaption->text());
    mailCaption->setBuddy(mailbox);
}
