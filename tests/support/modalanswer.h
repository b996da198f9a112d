#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

// The tests' one way to answer the modal windows that the program's handlers
// open (and wait in): it looks for a shown modal window every few
// milliseconds and hands it to `act`.
class ModalAnswer : public QObject {
public:
    // True when it answered (closed) the window.
    using Act = std::function<bool(QWidget *modal)>;

    // With `once`, it stops after the first answer.
    explicit ModalAnswer(Act act, bool once = false);

    // An act for windows of one type only.
    template <typename T> static Act on(std::function<void(T *)> act) {
        return [act](QWidget *modal) {
            auto *window = qobject_cast<T *>(modal);
            if (!window) return false;
            act(window);
            return true;
        };
    }
    // The next modal window of any type, once; the answer frees itself.
    static void next(std::function<void(QWidget *)> act);

    int answers() const { return m_answers; }
    bool answered() const { return m_answers > 0; }

private:
    Act m_act;
    bool m_once;
    bool m_selfDeleting = false;
    int m_answers = 0;
    QTimer m_timer;
};

// Accepts every message box and keeps what it said; other modal windows go
// to `other`, when given. A box with a button captioned `answer` (a
// question) is answered with that button instead.
class MessageCatcher {
public:
    struct Message {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        QStringList buttons; // their captions, sorted
    };

    explicit MessageCatcher(ModalAnswer::Act other = {});

    QStringList texts() const;
    QList<Message> messages;
    QString answer;

private:
    ModalAnswer m_answer;
};
