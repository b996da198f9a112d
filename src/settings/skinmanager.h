#pragma once

#include "settingsfiles.h"

#include <QObject>
#include <QString>

// The skin manager `sSkinManager1`: gives every window of the program the look
// of one skin (a style sheet on the Fusion style) and fades windows in.
class SkinManager : public QObject {
    Q_OBJECT
public:
    static inline const QString &DefaultSkin = MainSettings::DefaultSkin;
    static constexpr int FadeInMs = 60;
    static constexpr int MinimizeMs = 75;
    static constexpr int PageChangeMs = 50;

    // Puts the default skin in force.
    explicit SkinManager(QObject *parent = nullptr);
    ~SkinManager() override;

    // SkinDirectory: where skins that are not built in are looked for.
    void setSkinDirectory(const QString &directory) { m_skinDirectory = directory; }
    QString skinDirectory() const { return m_skinDirectory; }

    // SkinName: switches every window to the named skin, built in or from the
    // skin directory. An unknown name, or any failure, keeps the skin in force.
    bool setSkinName(const QString &name);
    QString skinName() const { return m_skinName; }

    // Repaints every window of the program.
    void RepaintForms();

    // The page-change animation: the page now shown in `pages` fades in from
    // the window's background.
    void animatePageChange(QWidget *page);

signals:
    void skinChanged(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply(const QString &sheet);
    void fadeIn(QWidget *window, int ms);

    QString m_skinDirectory;
    QString m_skinName;
    QString m_sheet;
};
