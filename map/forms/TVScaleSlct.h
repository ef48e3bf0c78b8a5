#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

// "Altitude Scale Variator": the vertical stretch of the current scenario's altitudes, from 0.5
// at the left end of the bar through 1.0 at its middle mark to 20.0 at its right end.
class TVScaleSlct : public QDialog {
    Q_OBJECT
public:
    explicit TVScaleSlct(QWidget* parent = nullptr);

    // The stretch at a bar position, and the bar position of a stretch.
    static float stretchAt(int position);
    static int positionOf(float stretch);

    // A change of the bar: the stretch shown and given to the scenario; from the user
    // (a sender) the panes are repainted too.
    void tb_VstretchChange(QObject* sender);

    QLabel* lb_less;
    QSlider* tb_Vstretch;
    QLabel* lb_more;
    QLineEdit* tf_Vstretch;
    QPushButton* bt_Vreset;
    QPushButton* bt_close;
    QPushButton* bt_help;

protected:
    bool event(QEvent* event) override;

private:
    void OnActivate();
    void bt_VresetClick();
    // The bar at a position without a change of its own.
    void placeBar(int position);
};
