#pragma once

#include <cstdint>

// A run-time monitor record of the simulation as the diagrams read it: which behaviour and
// node it reports (names, the node's folder and type id), what happened (the code, the kind of
// behaviour, the update word) and a mark the receiver may use. Every text is a fixed field that
// is always terminated.
struct RuntimeMsg {
    static constexpr int kNameSize = 80;
    static constexpr int kTextSize = 128;
    static constexpr int kFolderSize = 256;

    // Kinds of behaviour.
    static constexpr int kLogic = 3;
    static constexpr int kKnowledge = 4;
    static constexpr int kModel = 12;

    RuntimeMsg() = default;
    // A record about the node of that folder, name and type id, with the code.
    RuntimeMsg(const char* nodeFolder, const char* nodeName, int nodeType, int nodeCode);

    // Each copies the text, cut to its field; null gives an empty text.
    void setBehaviour(const char* value);
    void setName(const char* value);
    void setSecondName(const char* value);
    void setText(const char* value);
    void setFolder(const char* value);

    char entity[kNameSize] = {};      // the traced entity
    char behaviour[kNameSize] = {};
    char name[kNameSize] = {};        // the node
    char secondName[kNameSize] = {};
    char text[kTextSize] = {};        // a watcher's display string
    char folder[kFolderSize] = {};    // the node's group path, "" at the top level
    int32_t code = 0;                 // 2 and 3 a choice's branches, 9 an action's delay ...
    int32_t kind = 0;                 // kLogic, kKnowledge or kModel
    int32_t type = 0;                 // the node's type id
    int32_t update = 0;               // positive: the groups on the path are highlighted too
    int32_t mark = 0;
};
