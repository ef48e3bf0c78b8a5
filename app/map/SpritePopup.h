#pragma once

class PopupMenu;
class TMainApp;

// The HMI page's entries of the map popup: for the selected sprites their alignment, drawing
// order, deletion and the plug-in's window; the properties and the selection of every sprite.
void addSpriteEntries(TMainApp& main, PopupMenu& menu);
