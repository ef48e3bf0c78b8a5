/*
 * Generates the C++ text of BaseSom's out-of-line members, taking handle types, casts and the RTI
 * call from a FedWords so that one set of bodies fits several interfaces. A TableWriter emits them
 * in turn: head() writes separator, signature and opening brace, and the method that called it
 * writes the body and closing brace. In the generated code getEntity(), getHandle(entity) and an
 * adding pair() move `last`, while has(), del() and get() scan with a local index and leave it
 * alone. Percents meant for a generated printf are doubled in genf strings and single in genText
 * strings.
 */
#include <string>

#include "codegen/GenShapes.h"
#include "codegen/federates/FedAmbassador.h"
#include "codegen/federates/FedWords.h"

// The instance table BaseSom: rows of (instance handle, entity, user pointer), scanned from the
// first row; the cursor `last` carries a lookup's row to getHandle().

namespace {

constexpr const char* kSeparator = "//********************************** \n";

// The interface's expression of the handle as an integer, cast for a %d.
std::string handleInt(const FedWords& words, const char* handle)
{
    // handleToInt must contain a %s, otherwise find() gives npos and replace() throws
    // std::out_of_range. Only the first one is filled: a pattern f(%s) with the handle ohdl yields
    // (int)(f(ohdl)).
    std::string expression = words.handleToInt;
    expression.replace(expression.find("%s"), 2, handle);
    return "(int)(" + expression + ")";
}

// The empty user-supplied tag of the deletion: "" for 1.3, never a null pointer.
std::string emptyTag(const FedWords& words)
{
    // The result is source text for an argument, hence the escaped quotes: under 1.3 it is two
    // quote characters, not an empty string.
    return words.hla13 ? "\"\"" : std::string(words.tagType) + "(0,0)";
}

class TableWriter {
public:
    TableWriter(const FedWords& words, FILE* out) : words_(words), out_(out), handle_(words.objectHandle) {}

    void write()
    {
        release();
        has();
        del();
        pair();
        getEntity();
        // The Pitch RTI 1516 writer has the entity lookup first.
        if (words_.code == 1) {
            getHandleOfEntity();
            getHandleAtCursor();
        } else {
            getHandleAtCursor();
            getHandleOfEntity();
        }
        get();
    }

private:
    void head(const char* result, const char* name, const std::string& parameters)
    {
        genText(out_, kSeparator);
        // No space is put between result and BaseSom, so result has to bring its own trailing
        // blank.
        genf(out_, "%sBaseSom::%s(%s)\n{\n", result, name, parameters.c_str());
    }
    std::string handleParameter() const { return std::string(words_.tableHandleArgument) + " ohdl"; }
    std::string handleResult() const { return handle_ + "& "; }

    // The RTI deletions come before clean(), because the loop still needs each row's hdl.
    void release()
    {
        head("void ", "release", "");
        genf(out_, "   for (int i=0; i<list.nbElem(); i++)\n      qx_amb->_rtiAmbassador%sdeleteObjectInstance(list[i]->hdl, %s);\n",
             words_.access, emptyTag(words_).c_str());
        genText(out_, "   clean();\n}\n\n");
    }

    void has()
    {
        head("int ", "has", handleParameter());
        genText(out_, "   for (int i=0; i<list.nbElem(); i++)\n      if (list[i]->hdl == ohdl) return 1;\n   return 0;\n}\n\n");
    }

    // The ambassador's own del() runs first, even for a handle the table does not hold. The loop
    // returns right after delElem, so it never goes on over a changed list.
    void del()
    {
        head("int ", "del", handleParameter());
        genText(out_, "   qx_amb->del(ohdl);\n"
                      "   for (int i=0; i<list.nbElem(); i++)\n"
                      "      if (list[i]->hdl == ohdl) {\n"
                      "         list.delElem(i, MDELETE);\n"
                      "         return 1;\n"
                      "      }\n"
                      "   return 0;\n}\n\n");
    }

    // Keeps one row per handle. A known handle only has its ent replaced; ptr and `last` stay as
    // they are. A new one is appended and `last` set to it: with three rows present it becomes 3,
    // and getHandle() then returns the new handle. The result refers into the row and is valid
    // only as long as the row.
    void pair()
    {
        head(handleResult().c_str(), "pair", std::string(words_.handleArgument) + " ohdl, Qx_Entity* entity, void* ptr");
        const std::string value = handleInt(words_, "ohdl");
        genText(out_, "   for (int i=0; i<list.nbElem(); i++)\n"
                      "      if (list[i]->hdl == ohdl) {\n"
                      "         list[i]->ent = entity;\n");
        genf(out_, "         if (entity) printf(\"Pairing update, Handle(%%d) -> %%s\\n\", %s, entity->getName());\n",
             value.c_str());
        genText(out_, "         return list[i]->hdl;\n"
                      "      }\n"
                      "   // here, cannot pair, let's add it!\n"
                      "   ObjectHandleData* data = new ObjectHandleData;\n"
                      "   data->hdl = ohdl;\n"
                      "   data->ent = entity;\n"
                      "   data->ptr = ptr;\n"
                      "   list.addElem(data);\n"
                      "   last = list.count()-1;\n");
        genf(out_, "   if (entity) printf(\"Pairing Handle(%%d) -> %%s\\n\", %s, entity->getName());\n", value.c_str());
        genText(out_, "   return data->hdl;\n}\n\n");
    }

    // The loop counts with the member `last` itself, so a hit leaves the cursor on the row found;
    // a miss sets it to -1.
    void getEntity()
    {
        head("Qx_Entity* ", "getEntity", handleParameter());
        genText(out_, "   for (last=0; last<list.nbElem(); last++)\n"
                      "      if (list[last]->hdl == ohdl) return list[last]->ent;\n");
        genf(out_, "   printf(\"BaseSom::find(%%d) Handle not paired with an Entity!\\n\", %s);\n",
             handleInt(words_, "ohdl").c_str());
        genText(out_, "   last = -1;\n   return NULL;\n}\n\n");
    }

    // The function returns a reference, so its fallback is a static that outlives the call.
    // Callers get it while `last` is -1, as after a failed lookup.
    void getHandleAtCursor()
    {
        head(handleResult().c_str(), "getHandle", "");
        genf(out_, "   static %s bogus;\n", handle_.c_str());
        genText(out_, "   if (last >= 0 && last < list.nbElem()) return list[last]->hdl;\n   return bogus;\n}\n\n");
    }

    // A null ent is compared like any other and finds the first row paired without an entity; the
    // "Null" text is printed only when there is no such row.
    void getHandleOfEntity()
    {
        head(handleResult().c_str(), "getHandle", "Qx_Entity* ent");
        genf(out_, "   static %s bogus;\n", handle_.c_str());
        genText(out_, "   for (last=0; last<list.nbElem(); last++)\n"
                      "      if (list[last]->ent == ent) return list[last]->hdl;\n"
                      "   printf(\"BaseSom::find(%s) Entity not paired with an Handle!\\n\", ent? ent->getName(): \"Null\");\n"
                      "   last = -1;\n   return bogus;\n}\n\n");
    }

    // Hands out the row itself, which the table still owns, so the pointer ends with del() or
    // clean(). A miss is silent, unlike in getEntity().
    void get()
    {
        head("ObjectHandleData* ", "get", handleParameter());
        genText(out_, "   for (int i=0; i<list.nbElem(); i++)\n"
                      "      if (list[i]->hdl == ohdl) return list[i];\n"
                      "   return NULL;\n}\n\n");
    }

    // Held by reference: the FedWords must outlive the writer.
    const FedWords& words_;
    FILE* out_;
    const std::string handle_;
};

} // namespace

// The table's text does not depend on the federation, so the FedList stays unnamed; the parameter
// keeps the signature shared by the pass 2 writers.
void writeInstanceTable(const FedWords& words, FedList&, FILE* out)
{
    TableWriter(words, out).write();
}
