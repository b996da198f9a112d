#pragma once

#include <QObject>
#include <functional>

class MainWindowApi;
class QKeyEvent;
class QLineEdit;
class TabManager;

// The navigation commands of the main window and the address edit.
class Navigation : public QObject {
    Q_OBJECT
public:
    static inline const QString NoHomePageMessage = QStringLiteral(
        "\"Домашняя страница\" не указана , чтобы ее указать зайдите в настройки и укажите ее.");

    // What the commands need from outside the tabs.
    struct Hooks {
        // The settings dialog's field now: what Home checks and loads.
        std::function<QString()> homeFieldText;
    };

    Navigation(MainWindowApi &main, TabManager &tabs, QLineEdit *edtAddress, Hooks hooks,
               QObject *parent = nullptr);

public slots:
    void ToolButton4Click();  // Назад
    void ToolButton8Click();  // Вперед
    void btnRefreshClick();   // Обновить страницу
    void ToolButton15Click(); // Перейти по адресу
    void ToolButton17Click(); // Перейти на Домашнюю страницу
    void ToolButton2Click();  // Открыть в браузере
    // True when the key was consumed.
    bool edtAddressKeyPress(QKeyEvent *event);
    void edtAddressDblClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    template <typename Step> void historyStep(Step step);

    MainWindowApi &m_main;
    TabManager &m_tabs;
    Hooks m_hooks;
    QLineEdit *m_edtAddress;
};
