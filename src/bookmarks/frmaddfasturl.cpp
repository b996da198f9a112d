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
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_edtnamefu = new QLineEdit(this);
    m_edtnamefu->setObjectName(QStringLiteral("edtnamefu"));
    m_edtnamefu->setMaxLength(MaxLength);
    m_edtnamefu->setMinimumWidth(260);
    layout->addWidget(m_edtnamefu);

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
}

void TfrmAddFastUrl::showModal(const QString &text) {
    const bool editing = m_model.fastUrlDialogMode() == FastUrlModel::EditMode;
    setWindowTitle(editing ? EditTitle : AddTitle);
    // A longer address stored earlier must not be cut by opening it.
    m_edtnamefu->setMaxLength(qMax<int>(MaxLength, text.size()));
    m_edtnamefu->setText(text);
    show();
    raise();
    activateWindow();
}

void TfrmAddFastUrl::btnOKClick() {
    if (m_model.apply(m_edtnamefu->text())) accept();
}

void TfrmAddFastUrl::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    m_edtnamefu->setFocus();
}
