/*
 * Runs the settings dialog for the home page, the wallpaper of empty tabs and the skin. The
 * constructor reads conf2.ini into m_stored, and may clear the start picture, before any control
 * exists. buildContents creates the controls at fixed pixel positions and fills them from
 * m_stored, and each showing refreshes the wallpaper list and selects the row of the skin in
 * force. Choosing a skin switches it at once through SkinManager. Choosing a wallpaper loads it
 * into TStartPicture at once. Ok writes the choices to conf2.ini and closes the dialog.
 */
#include "tfrmconfig.h"

#include "filelistbox.h"
#include "settings/settingsfiles.h"
#include "skincatalog.h"
#include "skinmanager.h"
#include "ui/messagebox.h"
#include "ui/metrics.h"
#include "ui/startpicture.h"

#include <QAction>
#include <QCheckBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace {

// adjustSize() runs first so the label's height is known. With a field at y 27 and a 13-pixel
// label, the label lands at y 12. The buddy lets the label's mnemonic focus the field.
QLabel *captionAbove(QWidget *field, const QString &text, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    // "edtHome" gives "edtHomeLabel", so the field must be named before this call.
    label->setObjectName(field->objectName() + QStringLiteral("Label"));
    label->setBuddy(field);
    label->adjustSize();
    label->move(field->x(), field->y() - label->height() - 2);
    field->setAccessibleName(text);
    return label;
}

} // namespace

// The row index is what selects a skin, here and in FormShow's indexOf, so reordering the list
// changes which skin each row means.
const QStringList &TfrmConfig::skinRows() {
    static const QStringList rows = {
        QStringLiteral("AlterMetro"),      QStringLiteral("Shine"),  QStringLiteral("Topaz"),
        QStringLiteral("DarkMetro"),       QStringLiteral("Garnet"), QStringLiteral("GPlus"),
        QStringLiteral("Office2010 Blue"), QStringLiteral("Zest"),   QStringLiteral("Android OS"),
        QStringLiteral("Notes Wood"),      QStringLiteral("Subway")};
    return rows;
}

TfrmConfig::TfrmConfig(const ProgramDir &dir, SkinManager &skins, TStartPicture &startPicture,
                       QWidget *parent)
    : LazyWindow(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_dir(dir),
      m_startPicture(startPicture), m_skins(skins) {
    setObjectName(QStringLiteral("frmConfig"));
    setWindowTitle(Title);
    // The visible controls are placed inside 343×293 pixels; the two hidden ones lie outside it.
    setFixedSize(343, 293);
    // It runs before buildContents, which is why it works on m_stored rather than on the controls.
    FormCreate();
}

// Most sessions never open the settings: their controls wait for that.
void TfrmConfig::buildContents() {
    m_edtHome = new QLineEdit(this);
    m_edtHome->setObjectName(QStringLiteral("edtHome"));
    m_edtHome->setGeometry(84, 27, 180, 21);
    m_edtHome->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(Metrics::fieldStyleSheet()));
    captionAbove(m_edtHome, QStringLiteral("Домашняя страница"), this);

    m_sLabel1 = new QLabel(QStringLiteral("Картинка на вкладку"), this);
    m_sLabel1->setObjectName(QStringLiteral("sLabel1"));
    m_sLabel1->move(33, 54);
    m_sLabel1->adjustSize();

    m_flwall = new TFileListBox(QStringLiteral("*.jpg"), this);
    m_flwall->setObjectName(QStringLiteral("flwall"));
    m_flwall->setGeometry(8, 72, 161, 212);
    m_flwall->setAccessibleName(m_sLabel1->text());
    m_sLabel1->setBuddy(m_flwall);

    m_lstSkinbox = new QListWidget(this);
    m_lstSkinbox->setObjectName(QStringLiteral("lstSkinbox"));
    m_lstSkinbox->setGeometry(183, 72, 150, 180);
    m_lstSkinbox->setStyleSheet(
        QStringLiteral("QListWidget { %1 }").arg(Metrics::fieldStyleSheet()));
    // The rows hold bare names; lstSkinboxClick adds the suffix.
    m_lstSkinbox->addItems(skinRows());
    captionAbove(m_lstSkinbox, QStringLiteral("Внешний вид"), this);

    m_sBitBtn1 = new QPushButton(QStringLiteral("Ok"), this);
    m_sBitBtn1->setObjectName(QStringLiteral("sBitBtn1"));
    m_sBitBtn1->setGeometry(208, 258, 107, 25);
    m_sBitBtn1->setDefault(true);

    // Never shown: the switch is only stored, the picture only receives a copy.
    m_chkbfon = new QCheckBox(QStringLiteral("Отключить фон"), this);
    m_chkbfon->setObjectName(QStringLiteral("chkbfon"));
    m_chkbfon->move(745, 8);
    m_chkbfon->hide();
    m_sImage1 = new QLabel(this);
    m_sImage1->setObjectName(QStringLiteral("sImage1"));
    m_sImage1->setGeometry(712, 302, 399, 275);
    m_sImage1->setScaledContents(true);
    m_sImage1->hide();

    connect(m_flwall, &TFileListBox::changed, this, &TfrmConfig::flwallChange);
    connect(m_lstSkinbox, &QListWidget::itemClicked, this, &TfrmConfig::lstSkinboxClick);
    // Both signals are connected: a click on the row already current still applies it, and the
    // arrow keys change the row. A choice reported twice costs nothing, since setSkinName skips a
    // sheet already in force.
    connect(m_lstSkinbox, &QListWidget::currentRowChanged, this, &TfrmConfig::lstSkinboxClick);
    connect(m_chkbfon, &QCheckBox::toggled, this, &TfrmConfig::chkbfonClick);
    connect(m_sBitBtn1, &QPushButton::clicked, this, &TfrmConfig::sBitBtn1Click);

    m_edtHome->setText(m_stored.homePage);
    // Its effect on the picture took place at creation.
    const QSignalBlocker quiet(m_chkbfon);
    m_chkbfon->setChecked(m_stored.backgroundOff);
    // The wallpaper list is disabled while the background is off, as chkbfonClick does.
    m_flwall->setEnabled(!m_stored.backgroundOff);
}

void TfrmConfig::addMenuItem(QMenu *ppconfigmenu) {
    QAction *y2 = ppconfigmenu->addAction(Title);
    y2->setObjectName(QStringLiteral("Y2"));
    connect(y2, &QAction::triggered, this, &TfrmConfig::Y2Click);
}

QString TfrmConfig::conf2Path() const {
    return m_dir.file(QStringLiteral("conf2.ini"));
}

QString TfrmConfig::wallpaperFolder() const {
    return m_dir.shippedFile(QStringLiteral("Wallpapers"));
}

QString TfrmConfig::homeText() const {
    // Before the controls are built, m_edtHome is null and the stored page answers.
    return m_edtHome ? m_edtHome->text() : m_stored.homePage;
}

void TfrmConfig::Y2Click() {
    // reject() does nothing, so the modal loop ends only through accept() in sBitBtn1Click.
    exec();
}

void TfrmConfig::FormCreate() {
    // Read once; writes made by Ok do not update m_stored.
    m_stored = StartSettings::read(conf2Path());
    // What ticking the switch does; the box shows it once built.
    if (m_stored.backgroundOff) m_startPicture.clear();
    // The wallpaper list is filled each time the dialog is shown.
}

void TfrmConfig::FormShow() {
    // Refilled on every showing, so pictures added to the folder since appear.
    m_flwall->setDirectory(wallpaperFolder());
    // The skin in force is the selected row, without switching anything.
    const QSignalBlocker quiet(m_lstSkinbox);
    const QString skin = m_skins.skinName();
    // "Zest (internal)" loses its suffix to "Zest", which is row 7. An external skin gives -1, and
    // setCurrentRow(-1) leaves no row selected.
    const qsizetype row = skin.endsWith(SkinCatalog::InternalSuffix)
                              ? skinRows().indexOf(skin.chopped(SkinCatalog::InternalSuffix.size()))
                              : -1;
    m_lstSkinbox->setCurrentRow(int(row), QItemSelectionModel::ClearAndSelect);
}

void TfrmConfig::showEvent(QShowEvent *event) {
    // The base class handles the show first, and then the controls are refreshed.
    QDialog::showEvent(event);
    FormShow();
}

void TfrmConfig::flwallChange() {
    const QString file = m_flwall->fileName();
    if (file.isEmpty()) return;
    // The picture is decoded here both to check the file and for the preview; loadFromFile runs
    // only when the decoding succeeds.
    const QImage picture = QImageReader(file).read();
    if (picture.isNull() || !m_startPicture.loadFromFile(file)) {
        showInformation(this, QStringLiteral("Не удалось показать картинку \"%1\": файл "
                                             "повреждён или не является картинкой.")
                                  .arg(file));
        return;
    }
    m_sImage1->setPixmap(QPixmap::fromImage(picture));
}

void TfrmConfig::lstSkinboxClick() {
    // Every row is checked, and each selected one applies its skin; skinRows() is indexed by the
    // same row numbers as the list.
    for (int row = 0; row < m_lstSkinbox->count(); ++row) {
        if (m_lstSkinbox->item(row)->isSelected())
            m_skins.setSkinName(skinRows().value(row) + SkinCatalog::InternalSuffix);
    }
}

void TfrmConfig::chkbfonClick() {
    // Unticking only re-enables the list; the picture comes back when a wallpaper is chosen or Ok
    // is pressed.
    if (m_chkbfon->isChecked()) {
        m_flwall->setEnabled(false);
        m_startPicture.clear();
    } else {
        m_flwall->setEnabled(true);
    }
}

void TfrmConfig::sBitBtn1Click() {
    const QString file = m_flwall->fileName();
    QString error;
    // The controls' current values are written, not m_stored. A failed write is reported, and the
    // dialog still loads the picture and closes.
    if (!StartSettings::writeChoice(conf2Path(), m_edtHome->text(), file, m_chkbfon->isChecked(),
                                    &error)) {
        showWriteFailure(this, conf2Path(), error, FileErrors::Kind::Settings);
    }
    // The chosen file is loaded again even if it is already shown.
    if (!file.isEmpty()) m_startPicture.loadFromFile(file);
    accept();
}
