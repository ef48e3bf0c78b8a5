#pragma once

#include <QWidget>

#include <functional>
#include <utility>

class Canvas;

// A small preview that its form draws on a canvas: the picture is cleared, then drawn anew.
class Thumbnail : public QWidget {
    Q_OBJECT
public:
    using Drawing = std::function<void(Canvas&)>;

    explicit Thumbnail(QWidget* parent = nullptr);

    void setDrawing(Drawing drawing) { drawing_ = std::move(drawing); }
    // What the preview shows, drawn on the canvas.
    void draw(Canvas& canvas) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Drawing drawing_;
};
