#pragma once

#include <QPointer>
#include <QScrollArea>
#include <functional>

class QAbstractButton;
class QVariantAnimation;
class QVBoxLayout;

// An accordion of titles: clicking a title opens the frame under it and
// closes the one that was open; clicking the open title closes it. A frame is
// made by its item's OnCreateFrame each time the item opens, keeps its own
// height, and is destroyed when the item closes.
class TFrameBar : public QScrollArea {
    Q_OBJECT
public:
    using CreateFrame = std::function<QWidget *()>;

    explicit TFrameBar(QWidget *parent = nullptr);

    int addItem(const QString &caption, const QIcon &icon, Qt::CursorShape cursor,
                CreateFrame onCreateFrame);
    int count() const { return int(m_items.size()); }

    QString caption(int index) const;
    void setCaption(int index, const QString &caption);
    QAbstractButton *title(int index) const;

    // -1 when every item is closed.
    int openIndex() const { return m_open; }
    QWidget *frame(int index) const;

    void openItem(int index);
    void closeItem();

    // How long a frame takes to unfold; 0 shows it at once. The frame's
    // content is there from the start either way.
    void setAnimationDuration(int ms) { m_animationMs = ms; }

signals:
    void itemOpened(int index);
    void itemClosed(int index);

private:
    struct Item {
        QAbstractButton *title = nullptr;
        QWidget *holder = nullptr; // clips the frame while it unfolds; made on first opening
        QPointer<QWidget> frame;
        CreateFrame onCreateFrame;
    };

    void titleClick(int index);
    void setHolderHeight(int index, int height);
    void revealOpenItem();

    QWidget *m_content;
    QVBoxLayout *m_layout;
    std::vector<Item> m_items;
    int m_open = -1;
    int m_animationMs = 150;
    QVariantAnimation *m_animation;
};
