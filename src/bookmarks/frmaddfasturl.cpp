/*
 * Builds the add/edit dialog once and reopens it through showModal, which takes the title from the
 * model's dialog mode, sets the length limit and fills the edit. Each text change refreshes the
 * too-long label and enables "Применить" only while the text fits. The button hands the text to
 * FastUrlModel::apply and closes the dialog only when apply returns true; otherwise it stays open
 * with the text intact.
 */
#include "frmaddfasturl.h"

#include "fasturlmodel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAddFastUrl::TfrmAddFastUrl(FastUrlModel &model, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_model(model) {
    setObjectName(QStringLiteral("frmAddFastUrl"));
    setWindowTitle(AddTitle);
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    // The dialog's size follows the layout, so showing or hiding the too-long label resizes it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // No maximum length on the field itself: it would cut a pasted address
    // silently. The limit is checked and said next to the field instead.
    m_edtnamefu = new QLineEdit(this);
    m_edtnamefu->setObjectName(QStringLiteral("edtnamefu"));
    m_edtnamefu->setMinimumWidth(260);
    layout->addWidget(m_edtnamefu);

    m_tooLong = new QLabel(this);
    m_tooLong->setObjectName(QStringLiteral("lblTooLong"));
    m_tooLong->setWordWrap(true);
    m_tooLong->hide();
    layout->addWidget(m_tooLong);

    m_hint = new QLabel(QStringLiteral("Пример: yandex.ru"), this);
    m_hint->setObjectName(QStringLiteral("lblExample"));
    m_hint->setBuddy(m_edtnamefu);
    m_edtnamefu->setAccessibleName(m_hint->text());
    layout->addWidget(m_hint);

    m_btnOK = new QPushButton(QStringLiteral("Применить"), this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    // Enter in the edit clicks the default button.
    m_btnOK->setDefault(true);
    layout->addWidget(m_btnOK, 0, Qt::AlignRight);
    connect(m_btnOK, &QPushButton::clicked, this, &TfrmAddFastUrl::btnOKClick);
    connect(m_edtnamefu, &QLineEdit::textChanged, this, &TfrmAddFastUrl::edtnamefuChange);
}

QString TfrmAddFastUrl::tooLongText(int limit) {
    return QStringLiteral("Не больше %1 знаков: сократите текст.").arg(limit);
}

bool TfrmAddFastUrl::fits() const {
    return m_edtnamefu->text().size() <= m_limit;
}

void TfrmAddFastUrl::edtnamefuChange() {
    // Rebuilt on each change because the limit can differ between openings.
    m_tooLong->setText(tooLongText(m_limit));
    m_tooLong->setVisible(!fits());
    m_btnOK->setEnabled(fits());
}

void TfrmAddFastUrl::showModal(const QString &text) {
    const bool editing = m_model.fastUrlDialogMode() == FastUrlModel::EditMode;
    setWindowTitle(editing ? EditTitle : AddTitle);
    // A longer address stored earlier stays acceptable as it is.
    m_limit = qMax<int>(MaxLength, text.size());
    m_edtnamefu->setText(text);
    // Called directly so the label and button follow the new limit even when setText brings no
    // text change.
    edtnamefuChange();
    // show rather than exec: the call returns at once, and setModal in the constructor still
    // blocks the other windows.
    show();
    raise();
    activateWindow();
}

void TfrmAddFastUrl::btnOKClick() {
    // apply refusing the text (" ", or no free slot when adding) leaves the dialog open.
    if (fits() && m_model.apply(m_edtnamefu->text())) accept();
}

void TfrmAddFastUrl::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Focus is set after the base handler on every showing, so typing goes straight into the edit
    // when the dialog reopens.
    m_edtnamefu->setFocus();
}
