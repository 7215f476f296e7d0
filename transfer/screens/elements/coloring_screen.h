// The base of the automatic screen's pages: a plain background of the colour its owner sets.
#pragma once

#include <QWidget>
#include <cstdint>

namespace hxr::transfer {

class ColoringScreen : public QWidget {
    Q_OBJECT

  public:
    explicit ColoringScreen(QWidget* parent = nullptr);

    void SetBackgroundColor(std::uint32_t colorref);
    std::uint32_t BackgroundColor() const { return colorref_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::uint32_t colorref_;
};

}  // namespace hxr::transfer
