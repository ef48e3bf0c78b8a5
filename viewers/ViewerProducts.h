#pragma once

// The ocean and sky products, Triton and SilverLining: hosted (mode 0) by an OpenSceneGraph or
// Delta3D viewer of the database, or standing on their own with a header and a source. Each
// keeps the path of the product's configuration file, which its dialog edits setting by setting.

#include <cstdint>
#include <cstdio>

#include "viewers/ConfigFile.h"
#include "viewers/Viewer.h"

class VwrProduct : public Viewer {
public:
    // What tells the twins apart.
    struct Product {
        int32_t kind;
        const char* name;          // "Triton", in the check's texts
        const char* pathVariable;  // the environment variable of the installation
        const char* configName;    // "/Resources/Triton.config"
        const char* includes;      // the define block
        bool commentsOutsideBoxes;
    };

    // The viewer record, the header and configuration tokens, the mode line.
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    // Hosted: the header's include at pass 0, then the build rules; standalone: nothing.
    void generate(FILE* file, int pass) override;
    // Hosted: the dotted link to the first OpenSceneGraph item; standalone: the "Start" marker.
    void draw(Canvas* canvas, float scale) override;
    const char* check() override;
    const char* defineText() override { return product_.includes; }
    int isWindowed() override { return mode == 0 ? 1 : 0; }
    // Hosted, or standalone beside an enabled Ostravel viewer.
    int isSubordinate() override;

    // configs from configFile, none when it cannot be read.
    void readConfig();
    // configs into configFile; false when it was not written.
    bool writeConfig();
    void clearConfig() { configs.clear(); }
    // The dialog's Default: the file list as it stands.
    void setDefaultModules() {}

    char headerFile[kViewerPathSize] = "";
    char configFile[kViewerPathSize] = "";
    int32_t mode = 0;
    ConfigSections configs;

protected:
    VwrProduct(ViewerRep* holder, const Product& product);
    virtual void saveMode(FILE* file);
    // 0 when the line is broken.
    virtual int loadMode(FILE* file, int version);

private:
    const Product& product_;
};

class VwrTriton final : public VwrProduct {
public:
    explicit VwrTriton(ViewerRep* holder);

    int32_t skyBox = 1;

protected:
    // The mode and the sky-box flag; before the flag's version the mode alone.
    void saveMode(FILE* file) override;
    int loadMode(FILE* file, int version) override;
};

class VwrSilverLining final : public VwrProduct {
public:
    explicit VwrSilverLining(ViewerRep* holder);
};
