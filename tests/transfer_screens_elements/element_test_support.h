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

#include "support/when_modal.h"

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

}  // namespace hxr::transfer::test
