// Helpers of the element tests: pixels of a painted widget, and acting on a modal window once
// it is up (a window that never comes, or never goes, fails the test instead of hanging it).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace hxr::transfer::test {

inline QImage Painted(QWidget& w) {
    return w.grab().toImage();
}

inline QRgb PixelAt(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

inline QRgb Rgb(QColor c) {
    return c.rgb() & 0xFFFFFF;
}

// Runs `act` on the first modal window that appears, from the event loop of whoever opened it.
class WhenModal {
  public:
    explicit WhenModal(std::function<void(QWidget*)> act) : act_(std::move(act)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && !done_) {
                done_ = true;
                act_(modal);
                return;
            }
            // Generous: a window still open long after it should have been answered is a hang.
            if (++ticks_ > 1500 && modal) {
                ADD_FAILURE() << "modal window left open";
                modal->close();
            }
        });
        timer_.start();
    }
    bool Acted() const { return done_; }

  private:
    std::function<void(QWidget*)> act_;
    QTimer timer_;
    bool done_ = false;
    int ticks_ = 0;
};

}  // namespace hxr::transfer::test
