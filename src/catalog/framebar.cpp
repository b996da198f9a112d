#include "framebar.h"

#include <QAbstractButton>
#include <QEvent>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

constexpr int kTitleHeight = 21;
constexpr int kBorder = 3;

// Keeps its one child frame at its own width; its own height is the part of
// the frame shown so far.
class FrameHolder : public QWidget {
public:
    using QWidget::QWidget;

protected:
    bool event(QEvent *e) override {
        if (e->type() == QEvent::Resize || e->type() == QEvent::ChildAdded)
            for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                child->setGeometry(0, 0, width(), child->height());
        return QWidget::event(e);
    }
};

// Drawn as a flat push button, yet not one: the skins' push button rules
// would be matched and merged for each of the fifty titles as the window is
// built and shown, for nothing, since the title rules override them all.
// Its width is the bar's, whatever its caption: measuring fifty captions for
// size hints would lay out text nobody sees before the first paint.
class TitleButton : public QAbstractButton {
public:
    TitleButton(const QIcon &icon, const QString &caption, QWidget *parent)
        : QAbstractButton(parent) {
        setIcon(icon);
        setText(caption);
    }
    QSize sizeHint() const override { return {0, kTitleHeight}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override {
        QStyleOptionButton option;
        option.initFrom(this);
        option.features = QStyleOptionButton::Flat;
        if (isDown()) option.state |= QStyle::State_Sunken;
        if (isChecked()) option.state |= QStyle::State_On;
        option.text = text();
        option.icon = icon();
        option.iconSize = iconSize();
        QStylePainter(this).drawControl(QStyle::CE_PushButton, option);
    }
};

} // namespace

TFrameBar::TFrameBar(QWidget *parent)
    : QScrollArea(parent), m_content(new QWidget), m_layout(new QVBoxLayout(m_content)),
      m_animation(new QVariantAnimation(this)) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setTracking(true);
    m_content->setObjectName(QStringLiteral("frbmenuContent"));
    // One sheet for all the titles: a sheet of each title's own costs the
    // start-up its parsing fifty times.
    m_content->setStyleSheet(QStringLiteral(
        "QAbstractButton[skinSection=\"BARTITLE\"] { text-align: left; padding-left: 4px; }"));
    m_layout->setContentsMargins(kBorder, kBorder, kBorder, kBorder);
    m_layout->setSpacing(0);
    m_layout->addStretch(1);
    setWidget(m_content);

    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        if (m_open >= 0) setHolderHeight(m_open, value.toInt());
    });
    connect(m_animation, &QVariantAnimation::finished, this, &TFrameBar::revealOpenItem);
}

int TFrameBar::addItem(const QString &caption, const QIcon &icon, Qt::CursorShape cursor,
                       CreateFrame onCreateFrame) {
    const int index = count();
    Item item;
    item.title = new TitleButton(icon, caption, m_content);
    item.title->setObjectName(QStringLiteral("frbmenuTitle%1").arg(index));
    item.title->setProperty("skinSection", QStringLiteral("BARTITLE"));
    item.title->setFixedHeight(kTitleHeight);
    item.title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    item.title->setCheckable(true);
    item.title->setCursor(cursor);
    connect(item.title, &QAbstractButton::clicked, this, [this, index] { titleClick(index); });

    item.onCreateFrame = std::move(onCreateFrame);
    m_layout->insertWidget(m_layout->count() - 1, item.title); // before the closing stretch
    m_items.push_back(std::move(item));
    return index;
}

QString TFrameBar::caption(int index) const {
    return m_items.at(index).title->text();
}

void TFrameBar::setCaption(int index, const QString &caption) {
    m_items.at(index).title->setText(caption);
}

QAbstractButton *TFrameBar::title(int index) const {
    return m_items.at(index).title;
}

QWidget *TFrameBar::frame(int index) const {
    return m_items.at(index).frame;
}

void TFrameBar::titleClick(int index) {
    if (index == m_open)
        closeItem();
    else
        openItem(index);
}

void TFrameBar::openItem(int index) {
    if (index < 0 || index >= count() || index == m_open) return;
    closeItem();
    Item &item = m_items[index];
    m_open = index;
    item.title->setChecked(true);
    if (!item.holder) {
        // Made when the item first opens: most of the fifty never do.
        item.holder = new FrameHolder(m_content);
        item.holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_layout->insertWidget(m_layout->indexOf(item.title) + 1, item.holder);
    }
    if (!item.frame && item.onCreateFrame) {
        item.frame = item.onCreateFrame();
        if (item.frame) {
            item.frame->setParent(item.holder);
            item.frame->setGeometry(0, 0, item.holder->width(), item.frame->height());
            item.frame->show();
        }
    }
    const int height = item.frame ? item.frame->height() : 0;
    item.holder->show();
    if (m_animationMs > 0 && height > 0) {
        setHolderHeight(index, 0);
        m_animation->setDuration(m_animationMs);
        m_animation->setStartValue(0);
        m_animation->setEndValue(height);
        m_animation->start();
    } else {
        setHolderHeight(index, height);
        revealOpenItem();
    }
    emit itemOpened(index);
}

void TFrameBar::closeItem() {
    if (m_open < 0) return;
    m_animation->stop();
    Item &item = m_items[m_open];
    const int closed = m_open;
    m_open = -1;
    item.title->setChecked(false);
    item.holder->hide();
    delete item.frame; // the frame lives only while its item is open
    emit itemClosed(closed);
}

void TFrameBar::setHolderHeight(int index, int height) {
    m_items[index].holder->setFixedHeight(height);
}

void TFrameBar::revealOpenItem() {
    if (m_open < 0) return;
    m_content->layout()->activate();
    const Item &item = m_items[m_open];
    ensureWidgetVisible(item.holder, 0, 0);
    ensureWidgetVisible(item.title, 0, 0);
}
