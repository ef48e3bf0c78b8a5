#pragma once

// The Simulink component (type 105): a component running a Simulink model whose C and C++ code
// MATLAB's coder wrote into a code folder. It names the model file and the code folder, and
// collects from them the sources, the "defines.txt" words, the root ports and the model's name.

#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <string>
#include <vector>

#include "core/Array.h"
#include "model/entities/CompRep.h"
#include "model/entities/DModList.h"

// One root port of the model.
struct SFilPort {
    char name[DModRep::kFieldSize] = "";
    char type[10] = "double";
};

class SFilRep : public CompRep {
public:
    static constexpr int kType = 105;
    static constexpr int kWidth = 90;
    static constexpr int kHeight = 30;
    static constexpr int kLineSize = 512;
    // The fixed-step solvers whose source joins the build.
    enum Solver { kNoSolver, kOde5, kOde4, kOde3, kOde2, kOde1, kOde14x };

    // A new component at (x, y) named after its kind's prefix ("Slk"): its list names it.
    SFilRep(int x, int y, const char* name);
    // A copy of source with its sources collected again (none: an empty component).
    explicit SFilRep(SFilRep* source);
    ~SFilRep() override;

    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    BaseObj* clone() override;
    void draw(Canvas* canvas, int mode) override;
    // Collects the sources and reads the model file again; nothing of the data model's relinking.
    void resetModified() override;
    const char* checkErrors() override;
    const char* defaultMethods() override;
    const char* defaultClasses() override;
    void defaultSize() override;
    void copyInto(DModRep* target) override;
    int importFile(const char* path) override;
    int exportFile(const char* path) override;
    // 0 the model's include, 56 the coder's entry points, 1 the class "s_<name>", 3 its
    // bodies, 2 its ply().
    void generate(FILE* out, int pass) override;
    void writeDocument(std::ostream& out) override;
    // The shortcuts of the user code ("$$" parameters, "I:" inputs, "O:" outputs) as the
    // coder's structures of the MATLAB release (pool texts).
    const char* expandParams(const char* code) const;
    const char* expandInputs(const char* code) const;
    const char* expandOutputs(const char* code) const;

    // Stores the model file and the code folder, each cut to its field with a log line.
    void setModelFile(const char* path);
    void setCodeDir(const char* path);
    // Rebuilds sources from the plain files of the code folder ("*.cpp" first, then "*.c"; no
    // name with '~', each once), then reads the model file.
    void collectSources();
    // Reads modelName and the root ports from the model file; all empty when it is missing.
    void readModel();
    int hasSource(const char* fileName) const;
    // The words of "<codeDir>/defines.txt" that are a name with an optional "=value" of word
    // characters; any other word is left out with a log line. Empty without the file.
    std::vector<std::string> defines() const;
    // The solver's source file ("ode4.c"); null for none.
    const char* solverFile() const;

    char modelFile[256] = "";
    char codeDir[180] = "";
    char modelName[kFieldSize] = "";
    std::vector<std::string> sources;
    DArray<SFilPort> inports{"SFilRep::inports"};
    DArray<SFilPort> outports{"SFilRep::outports"};
    int32_t solver = kOde4;

protected:
    DModRep* scratchCopy() override { return new SFilRep(0, 0, ""); }

private:
    void addSources(const char* pattern);
    void addPort(DArray<SFilPort>& ports, const char* line);
};

// The Simulink components of one model.
class SFilList : public DModList {
public:
    SFilList();
    // 96 the model's simulink_tbl, 2 its createSimulink and the members' pass 2; 0, 1, 36, 56,
    // 93 and 3 to every member.
    void generate(FILE* out, int pass, ModelRep* model) override;

protected:
    DModRep* make(int x, int y, const char* name) const override;
};
