#pragma once

#include <QDialog>

#include <cstdint>

#include "core/Array.h"

class Base;
class EntRep;
class QGroupBox;
class QListWidget;
class QPushButton;

// Picks one or several entities of the current scenario by name for another dialog, which
// shows it modally and then reads selection(). One form, made at start-up.
class TSlctEntList : public QDialog {
    Q_OBJECT
public:
    static constexpr int kEntities = 14;
    static constexpr int kCatalog = 63;

    explicit TSlctEntList(QWidget* parent = nullptr);

    // The entities picked by the last Ok, each once; not owned. Empty once the current scenario
    // is another one than the one they were picked in.
    static KArray<EntRep>& selection();
    // An entity that goes away leaves the selection; a scenario takes the whole selection.
    static void forget(const Base* object);

    // The last entity picked by Ok; none after Cancel.
    EntRep* result = nullptr;
    // kEntities: the names are entities of the scenario; kCatalog: catalog entries.
    int32_t kind = kEntities;
    // When the form fills its own list: 1 the scenario's runtime players, 0 its design entities.
    int32_t runtime = 0;
    // 1: the caller has filled lb_availEnt and the form keeps it.
    int32_t keepList = 0;

    QGroupBox* gb;
    QListWidget* lb_availEnt;
    QPushButton* bt_ok;
    QPushButton* bt_cancel;

protected:
    // OnActivate: the selection emptied, the list filled unless kept, Ok off until a click.
    void showEvent(QShowEvent* event) override;

private:
    void fillList();
    void bt_okClick();
    void bt_cancelClick();
};
