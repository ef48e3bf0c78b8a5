#pragma once

class CodeInsight;
class Preferences;
class TExtendEdit;

// What initExtendEdit hands every code editor: the engine, the preferences and the slot of the
// focused editor, each may be null.
struct ExtendEditShared {
    CodeInsight* insight = nullptr;
    Preferences* preferences = nullptr;
    TExtendEdit** slot = nullptr;
};

ExtendEditShared& extendEditShared();
