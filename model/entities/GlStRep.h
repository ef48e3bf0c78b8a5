#pragma once

// The GL Studio component (type 106): a component whose panel comes from a ".gls" design of the
// outside GL Studio tool. It keeps the design file, the folder of the application GL Studio
// generates from it and the user's init, runtime and clean code; it takes the set-up, frame and
// shutdown code of the generated main() and reads the design's properties, object callbacks
// and embedded sub-components.

#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <string>

#include "core/Array.h"
#include "model/entities/CompRep.h"
#include "model/entities/DModList.h"

// A property of the design (name, type) or an object with callback code (object, class).
struct GLParam {
    char name[DModRep::kFieldSize] = "";
    char type[DModRep::kFieldSize] = "";
};

// A component object embedded in the design: its name, its design file (beside the main
// design file) and its live object.
struct GLComponent {
    char name[DModRep::kFieldSize] = "";
    char file[DModRep::kFieldSize] = "";
    char liveName[DModRep::kFieldSize] = "";
};

class GlStRep : public CompRep {
public:
    static constexpr int kType = 106;
    static constexpr int kWidth = 100;
    static constexpr int kHeight = 40;
    static constexpr int kPathSize = 256;
    static constexpr int kLineSize = 512;

    // A new component at (x, y) named after its kind's prefix ("Gls"), regenerating, with the
    // default user code.
    GlStRep(int x, int y, const char* name);
    // A copy of source with its design read again (none: an empty component).
    explicit GlStRep(GlStRep* source);
    ~GlStRep() override;

    void clear() override;
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    int rename(const char* text, int check) override;
    BaseObj* clone() override;
    void draw(Canvas* canvas, int mode) override;
    // The default user code, then the design read again.
    void resetModified() override;
    const char* checkErrors() override;
    int findText(const char* search, const char* replacement, int replace, int byName,
                 KArray<Root>* result) override;
    const char* defaultClasses() override;
    void defaultSize() override;
    void copyInto(DModRep* target) override;
    int importFile(const char* path) override;
    int exportFile(const char* path) override;
    // 1 the class "g_<name>", 56 the application header, 3 the bodies, 2 its ply().
    void generate(FILE* out, int pass) override;
    void writeDocument(std::ostream& out) override;

    // The design file becomes path; the app name its base name; an empty source folder the
    // folder of the path followed by "source"; the component then takes the app name.
    void setDesignFile(const char* path);
    void setSourceDir(const char* path);
    // Reads the application source and the design file: 0 when the application source is
    // there but cannot be read, else 1.
    int readDesign();
    // Runs GL Studio on the design through gbuild.sh in the command window; 0, doing nothing,
    // without regenerate.
    int buildApp();
    int hasComponentFile(const char* file) const;
    // Each user section shorter than 5 characters gets its default.
    void defaultUserCode();
    // "<source folder>/<app name>App.cpp".
    std::string appSource() const;
    // The text with every standalone "O:" turned into "<design>->", then expanded (pool).
    const char* frameCode(const char* text) const;

    char designFile[kPathSize] = "";
    char sourceDir[kPathSize] = "";
    char appName[kFieldSize] = "";
    int32_t regenerate = 1;
    DArray<GLParam> properties{"GlStRep::properties"};
    DArray<GLParam> callbacks{"GlStRep::callbacks"};
    DArray<GLComponent> subComponents{"GlStRep::subComponents"};
    CodeItem appInitCode;
    CodeItem initCode;
    CodeItem appLoopCode;
    CodeItem runtimeCode;
    CodeItem appExitCode;
    CodeItem cleanCode;

protected:
    DModRep* scratchCopy() override { return new GlStRep(0, 0, ""); }

private:
    void readAppSource(FILE* file);
    void emptyDesignLists();
};

// The GL Studio components of one model.
class GlStList : public DModList {
public:
    GlStList();
    // 97 the model's glstudio_tbl, 2 its createGlStudio and the members' pass 2; 0, 1, 36, 56,
    // 93 and 3 to every member.
    void generate(FILE* out, int pass, ModelRep* model) override;

protected:
    DModRep* make(int x, int y, const char* name) const override;
};
