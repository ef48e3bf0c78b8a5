#pragma once

// The text window that model code fills with a text and shows modally: the app installs its
// window, tests install a recorder. With none installed nothing is shown.
using TextWindow = void (*)(const char* text);

// Installs the window (null: none) and returns the one installed before.
TextWindow installTextWindow(TextWindow window);
void showTextWindow(const char* text);
