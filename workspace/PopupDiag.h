#pragma once

// The diagram pane's right-click menu: filled anew at each right press from what the pane shows
// and the object under the pointer.

class Base;

class PopupDiag {
public:
    // Empties the menu, then fills it for the pane's content and the object (null for none).
    void showDiagramPopup(Base* object);
};

// The one menu of the run.
PopupDiag& popupDiag();
