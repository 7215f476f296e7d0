// Answers a modal window from a widget test: the window is opened by the code under test, whose
// own event loop then runs the answer.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace hxr::transfer::test {

// Runs `act` on the first modal window other than `except` that appears, from the event loop
// of whoever opened it. A window that never goes is closed and fails the test.
class WhenModal {
  public:
    explicit WhenModal(std::function<void(QWidget*)> act, QWidget* except = nullptr)
        : act_(std::move(act)), except_(except) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != except_ && !done_) {
                done_ = true;
                act_(modal);
                return;
            }
            // Generous: a window still open long after it should have been answered is a hang.
            if (++ticks_ > 3000 && modal) {
                ADD_FAILURE() << "modal window left open";
                modal->close();
            }
        });
        timer_.start();
    }
    bool Acted() const { return done_; }

  private:
    std::function<void(QWidget*)> act_;
    QWidget* except_;
    QTimer timer_;
    bool done_ = false;
    int ticks_ = 0;
};

}  // namespace hxr::transfer::test
