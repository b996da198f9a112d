/*
 * Polls every 20 ms for a visible active modal window and hands it to an act, counting the windows
 * the act reports as answered. next() builds a one-shot answer that deletes itself after
 * answering. MessageCatcher rests on the same polling: it records and closes message boxes itself
 * and passes every other modal window on.
 */
#include "modalanswer.h"

#include <QAbstractButton>
#include <QApplication>

ModalAnswer::ModalAnswer(Act act, bool once) : m_act(std::move(act)), m_once(once) {
    connect(&m_timer, &QTimer::timeout, this, [this] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        // The timer stops before the act, so a modal window the act opens itself is not caught by
        // this same answer; it restarts when the act declines.
        if (m_once) m_timer.stop(); // the act may open the next window itself
        const bool done = m_act(modal);
        if (done)
            ++m_answers;
        else if (m_once)
            m_timer.start();
        // Only now: the act may run event loops of its own.
        if (done && m_selfDeleting) deleteLater();
    });
    m_timer.start(20);
}

void ModalAnswer::next(std::function<void(QWidget *)> act) {
    auto *answer = new ModalAnswer(
        [act](QWidget *modal) {
            act(modal);
            return true;
        },
        true);
    answer->m_selfDeleting = true;
}

MessageCatcher::MessageCatcher(ModalAnswer::Act other)
    : m_answer([this, other](QWidget *modal) {
          if (auto *box = qobject_cast<QMessageBox *>(modal)) {
              QStringList buttons;
              QAbstractButton *chosen = nullptr;
              for (QAbstractButton *button : box->buttons()) {
                  buttons << button->text();
                  // An empty answer matches no button, so such a box falls back to done(Ok).
                  if (!answer.isEmpty() && button->text() == answer) chosen = button;
              }
              buttons.sort();
              messages.append({box->windowTitle(), box->text(), box->icon(), buttons});
              if (chosen)
                  chosen->click();
              else
                  box->done(QMessageBox::Ok);
              return true;
          }
          // A window that is not a message box counts as answered only when `other` exists and
          // returns true.
          return other && other(modal);
      }) {}

QStringList MessageCatcher::texts() const {
    QStringList out;
    for (const Message &m : messages)
        out << m.text;
    return out;
}
