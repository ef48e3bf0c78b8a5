#pragma once

#include <QDialog>

struct ArcInfQuery;
class QGroupBox;
class QListWidget;
class QPushButton;

// The shapes a click on the map found in the GIS layers, one line each. One for the whole
// run, non-modal; it hides whenever its record is emptied or goes away.
class TAifQuery : public QDialog {
    Q_OBJECT
public:
    explicit TAifQuery(QWidget* parent = nullptr);
    ~TAifQuery() override;

    // Lists the record's shapes and shows the window; null hides it.
    void setQuery(ArcInfQuery* record);
    // Empties the record's list (its shapes stay in their layers) and hides.
    void bt_closeClick();

    QGroupBox* GroupBox1;
    QListWidget* lb_list;
    QPushButton* bt_close;
};
