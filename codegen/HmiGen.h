#pragma once

// The event code of an HMI panel or window for the generated source: the words "P:" become
// "panel()->" and "H:" "qx_rtc->hmi->", then the code shortcuts are expanded (a pool text).
const char* expandHmiShortcuts(const char* text);
