// vp_osgbbox: the bounding box of a 3-D database (OpenSceneGraph, OpenFlight, OBJ).
//
//     vp_osgbbox -osg <database> [<result file>]
//
// Writes three lines, "bl", "ct" and "tr", each with x, y and z separated by tabs: the box's
// bottom-left corner, its centre and its top-right corner. Without a result file it writes
// "osginfos.txt" beside itself. Exits 1, writing nothing, when the database gives no box.

#include <osg/ComputeBoundsVisitor>
#include <osg/Node>
#include <osgDB/ReadFile>

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// "<folder of this program>/<name>"; the name alone when the program's path is unknown.
std::string besideSelf(const char* name)
{
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return name;
    self[n] = '\0';
    std::string folder(self);
    return folder.substr(0, folder.rfind('/') + 1) + name;
}

bool writeBox(const std::string& path, const osg::BoundingBox& box)
{
    FILE* out = std::fopen(path.c_str(), "w");
    if (!out)
        return false;
    const osg::Vec3 low = box._min;
    const osg::Vec3 middle = box.center();
    const osg::Vec3 high = box._max;
    bool ok = std::fprintf(out, "bl %f\t%f\t%f\nct %f\t%f\t%f\ntr %f\t%f\t%f\n", low.x(), low.y(), low.z(),
                           middle.x(), middle.y(), middle.z(), high.x(), high.y(), high.z()) > 0;
    ok = std::fclose(out) == 0 && ok;
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "C");
    if (argc < 3 || argc > 4 || std::strcmp(argv[1], "-osg") != 0) {
        std::fprintf(stderr, "usage: vp_osgbbox -osg <database> [<result file>]\n");
        return 1;
    }
    const std::string result = argc == 4 ? argv[3] : besideSelf("osginfos.txt");
    osg::ref_ptr<osg::Node> scene = argv[2][0] ? osgDB::readRefNodeFile(argv[2]) : nullptr;
    if (!scene) {
        std::fprintf(stderr, "vp_osgbbox: cannot read '%s'\n", argv[2]);
        return 1;
    }
    osg::ComputeBoundsVisitor bounds;
    scene->accept(bounds);
    const osg::BoundingBox& box = bounds.getBoundingBox();
    if (!box.valid()) {
        std::fprintf(stderr, "vp_osgbbox: '%s' holds no geometry\n", argv[2]);
        return 1;
    }
    if (!writeBox(result, box)) {
        std::fprintf(stderr, "vp_osgbbox: cannot write '%s'\n", result.c_str());
        std::remove(result.c_str());
        return 1;
    }
    return 0;
}
