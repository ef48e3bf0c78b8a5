#pragma once

#include <QDialog>

#include "map/Draw.h"

// "Overview Window": the current scenario's map in a window of its own, drawn by a drawing
// object of its own ("ogl_ovw") whose context shares the main map's, so the map's textures
// draw here too. Without OpenGL (the offscreen platform) the area stays a plain panel.
class TOverview : public QDialog {
    Q_OBJECT
public:
    explicit TOverview(QWidget* parent = nullptr);

    // One frame: the cleared view, and the current scenario's map when there is one.
    void paintOverview();
    // Whether the overview's context was made.
    bool hasContext() const { return ogl_ovw.hglrc != nullptr; }

    Draw ogl_ovw{"ogl_ovw"};
    QWidget* OvwArea;

protected:
    // Each activation repaints.
    bool event(QEvent* event) override;
};
