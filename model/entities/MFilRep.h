#pragma once

// The M-file component (type 46): a MATLAB function of a model. It keeps the function's M-file
// (a path, or the text itself in its methods section), finds the function's name and parses the
// interface definition of its declarations section into typed return values and parameters.

#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <string>

#include "core/Array.h"
#include "model/entities/DModList.h"
#include "model/entities/DModRep.h"

// One return value or parameter: its name and its MATLAB kind in lower case.
struct MFilParam {
    char name[DModRep::kFieldSize] = "";
    char kind[DModRep::kFieldSize] = "";
};

class MFilRep : public DModRep {
public:
    static constexpr int kType = 46;
    static constexpr int kWidth = 90;
    static constexpr int kHeight = 30;

    // A new component at (x, y) named after its kind's prefix ("Mlb"): its list names it.
    MFilRep(int x, int y, const char* name);
    // A copy of source without its parsed lists (none: an empty component).
    explicit MFilRep(MFilRep* source);
    ~MFilRep() override;

    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    BaseObj* clone() override;
    void draw(Canvas* canvas, int mode) override;
    // Parses the interface again; nothing of the data model's relinking.
    void resetModified() override;
    const char* checkErrors() override;
    const char* getCode2() override;
    const char* defaultMethods() override;
    const char* defaultClasses() override;
    void defaultSize() override;
    void copyInto(DModRep* target) override;
    int importFile(const char* path) override;
    int exportFile(const char* path) override;
    // 1 the functor class "m_<name>", 36 its member of CMatLab, 2 its bodies.
    void generate(FILE* out, int pass) override;
    void writeDocument(std::ostream& out) override;

    // The M-file's text: the file when one is named (empty when it cannot be read), else the
    // methods section or its default.
    virtual std::string mfileText();
    // Stores the path (cut to the field, logged); 1 when it differs from the previous one.
    int setMFile(const char* path);
    // Finds funcName and rebuilds outputs and inputs; force replaces the interface definition
    // by the default one first, as does a definition of fewer than 5 characters.
    void parseInterface(bool force);
    // The interface definition made from the M-file's function line: the header, then
    // "return <name> scalar" for each return value and "<name> scalar" for each parameter.
    std::string defaultInterface();

    // The name of return value (parameter) i, "???" when there is none.
    const char* outputName(int i) const;
    const char* inputName(int i) const;
    // The C++ type of return value (parameter) i, "double" when there is none.
    const char* outputType(int i, bool reference) const;
    const char* inputType(int i, bool reference) const;
    static bool isScalar(const MFilParam* param);
    static bool isString(const MFilParam* param);
    static bool isVector(const MFilParam* param);
    static bool isMatrix(const MFilParam* param);
    static bool isStruct(const MFilParam* param);

    char mfile[256] = "";
    int32_t matlabOnly = 0;
    DArray<MFilParam> outputs{"MFilRep::outputs"};
    DArray<MFilParam> inputs{"MFilRep::inputs"};
    char funcName[kFieldSize] = "";

protected:
    DModRep* scratchCopy() override { return new MFilRep(0, 0, ""); }

private:
    // The M-file text without its MATLAB comments.
    std::string plainText();
    void clearParams();
    void addParam(DArray<MFilParam>& list, const char* name, const char* kind);
};

// The M-file components of one model.
class MFilList : public DModList {
public:
    MFilList();
    // Hands the passes 1, 36, 93, 2 and 3 to every member.
    void generate(FILE* out, int pass, ModelRep* model) override;

protected:
    DModRep* make(int x, int y, const char* name) const override;
};
