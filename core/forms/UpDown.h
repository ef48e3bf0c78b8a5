#pragma once

// Two arrow buttons that step the whole number of an edit within a range, as a spin box
// would, while the edit stays free for any text. A text that is no number counts as 0.

#include <QWidget>

class QLineEdit;
class QToolButton;

class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QLineEdit* associate, int min, int max, int increment, QWidget* parent = nullptr);

    // Steps the edit's number by steps increments, kept within the range.
    void stepBy(int steps);

signals:
    // The edit's text was changed by a step.
    void stepped();

private:
    QLineEdit* associate_;
    int min_;
    int max_;
    int increment_;
};
