#pragma once

// The STANAG 4586 manager: the link settings, the messages that the simulation emits or
// receives and the message definitions, in the list file "stanag4586.db".

#include <cstdio>

#include "interop/NetManager.h"
#include "interop/stanag4586/Stn4586.h"
#include "interop/stanag4586/StnDefList.h"

class StnDef;

class StnMsgList final : public NetManager {
public:
    // The tag of a new manager, drawn from the program's random source.
    StnMsgList();

    // Deletes the messages and definitions and sets the settings back to a new link's.
    void clear() override;
    // The lock word, the settings, the tag line, the messages and the definitions.
    void save(FILE* file) override;
    // 0 (logged) when the record is broken; a message read in part is dropped.
    int load(FILE* file, int version) override;
    // A message becomes this manager's, then is added as every item is.
    BaseObj* add(BaseObj* item) override;
    // None while the link is disabled; else the messages' first error. Without one the
    // definitions' import marks are cleared.
    const char* checkErrors() override;
    // The band, then every message placed from its stored place.
    void layout() override;
    // Whether y (diagram pixels) lies on or above the midline: the emitters' half.
    static int isEmitterSide(int x, int y);
    // The message of the name, else the definition of it without a folder.
    BaseObj* find(const char* name, const char* folder) override;
    // The definitions' tables read again, their ids given.
    void afterLoad();
    // Forgets the definitions' list file; the link settings stay.
    void resetSettings();
    // The messages linked to the definition.
    int countUsers(const StnDef* def) const;
    // Selected messages and definitions, whatever the type asked.
    int countSelected(int type);
    void unselectAll();
    // The in-use mark of the definitions: 1 on those a message links, disabled ones too, else 0.
    void markUsedDefs();
    // Its part of the generated simulation for the pass: 0 the library's includes, 39 that of
    // "usergui.h", 1 the message classes and the class Stanag4586, 111 the message table and
    // factory, 2 the members of Stanag4586, 3 the messages' functions; then every pass goes to
    // the definitions' headers. Nothing without a definition. A message without a definition is
    // said in the output pane and left out; one whose name is no C++ name fails the generation.
    void genStanag4586(FILE* out, int pass);

    Stn4586 link;
    int32_t tag = 0;
    StnDefList defs{*this};
    int32_t reserved = 0;

protected:
    // "STANAG 4586 - No Edition" below edition 2, else "STANAG 4586 - Edition <n>".
    std::string titleText() const override;

private:
    void genClasses(FILE* out);
    void genTable(FILE* out);
    void genMembers(FILE* out);
};
