#include "codegen/PluginGen.h"

#include "codegen/GenShapes.h"
#include "database/Database.h"

void genFeatures(FILE* out, int pass)
{
    if (pass == 0 || pass == 39) {
        genText(out, "\n");
    } else if (pass == 2) {
        genText(out, "\n");
        genText(out, kClassBanner);
        genText(out, "FeatureMgr* createFeature(char* name)\n{\n");
        genText(out, kFactoryEnd);
        genText(out, "}\n\n\n");
        genText(out, kClassBanner);
        genText(out, "void Qx_Features::build()\n{\n}\n\n");
    }
}

void genSprites(FILE* out, int pass)
{
    if (pass == 0 || pass == 39) {
        genText(out, "\n#define _HMI\n#define HMI_ENABLED // Deprecated !\n#include \"geometry.h\"\n");
    } else if (pass == 2) {
        genText(out, "\n");
        genText(out, kClassBanner);
        genText(out, "SpriteMgr* createSprite(char* name)\n{\n");
        genText(out, kFactoryEnd);
        genText(out, "}\n\n");
    }
}

const char* genOsgCode(ClassList&, int mode)
{
    if (mode != 2 && mode != -2)
        return "";
    return "\n//>> OSG 1700 === automatic code start ===\n"
           "#ifdef _VOSG\n"
           "extern OsgRoot* osg_root;\n"
           "#endif\n"
           "//<< === automatic code end ===\n";
}

void Database::genHmi(FILE* out, int pass)
{
    if (pass == 1) {
        genText(out, kClassBanner);
        genText(out, "typedef struct {\n} AllSprites;\n\n");
        return;
    }
    if (pass != 2 && pass != 104)
        return;
    // Not built yet: the runtime window of the HMI; its methods and callbacks stay empty.
    for (const char* head : {"void Qx_Hmi::initiate() \n", "void Qx_Hmi::close() \n",
                             "void Qx_Hmi::onEvent(int panel, int window, int phase) \n",
                             "void Qx_Hmi::display() \n"}) {
        genText(out, kHmiBanner);
        genText(out, head);
        genText(out, "{\n}\n\n");
    }
    genText(out, kHmiBanner);
    genText(out, "void hud_display() {} \n"
                 "void hmi_display() {} \n"
                 "void hmi_reshape(int width, int height) {} \n"
                 "void hmi_mouse(int button, int state, int x, int y) {} \n"
                 "void hmi_motion(int x, int y) {} \n"
                 "void hmi_passive_motion(int x, int y) {} \n"
                 "void hmi_wheel(int delta, int x, int y) {} \n"
                 "void hmi_keyboard(unsigned char ch, int x, int y) {} \n");
}
