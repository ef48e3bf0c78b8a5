/*
 * Finds the picture for a tool button by its name, trying one source after another: the icon
 * theme, the map tools by the ending of the name, the shapes drawn for model kinds, and at last a
 * tile with letters. A theme icon that cannot be found is null and lets the search go on to the
 * next source. Menu images are numbers that mostly lead to a button name and then take the same
 * path, so a command looks alike in menu and tool bar. useIconTheme settles which theme the
 * lookups search.
 */
#include "app/shell/ButtonIcons.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "core/forms/Latin1.h"
#include "workspace/forms/KindIcons.h"

namespace {

// Serves two tables: in kThemeIcons "button" is a whole button name, in kMapToolIcons only the
// ending that follows the bar's letter.
struct ThemeIcon {
    const char* button;
    const char* theme;
};

// Tried first, and names must match whole. When the theme has no such icon, the button falls
// through to the later sources: "sl_newdb" is in none of them and ends as a tile with "ne".
constexpr ThemeIcon kThemeIcons[] = {
    {"sl_newdb", "document-new"},        {"sl_opendb", "document-open"},
    {"sl_savedb", "document-save"},      {"sl_find", "edit-find"},
    {"sl_generate", "applications-engineering"}, {"sl_compile", "system-run"},
    {"sl_check", "tools-check-spelling"}, {"sl_cut", "edit-cut"},
    {"sl_copy", "edit-copy"},            {"sl_paste", "edit-paste"},
    {"sl_erase", "edit-delete"},         {"sl_prop", "document-properties"},
    {"sl_ungroup", "edit-clear"},        {"sl_grpup", "go-up"},
    {"sl_revert", "document-revert"},    {"sl_resize", "zoom-original"},
    {"sl_back", "go-previous"},          {"sl_snapshot", "insert-image"},
    {"sl_restore", "view-restore"},      {"sl_help", "help-contents"},
    {"sl_addnew", "list-add"},           {"sl_eProc", "insert-object"},
    {"sl_bstart", "media-playback-start"}, {"sl_clearlog", "edit-clear"},
    {"sl_savelog", "document-save-as"},  {"sl_printlog", "document-print"},
    {"sl_start", "media-playback-start"}, {"sl_pause", "media-playback-pause"},
    {"sl_stop", "media-playback-stop"},  {"sl_maxSpeed", "media-seek-forward"},
    {"sl_normSpeed", "zoom-original"},   {"sl_launch", "go-jump"},
    {"btn_new", "list-add"},             {"btn_prop", "document-properties"},
    {"btn_del", "edit-delete"},          {"btn_lock", "changes-prevent"},
    {"btn_torep", "go-next"},            {"btn_fromrep", "go-previous"},
    {"btn_delrep", "edit-delete"},       {"btn_lockrep", "changes-prevent"},
    {"btn_proprep", "document-properties"}, {"bt_helpv", "help-contents"},
    {"sl_setazim", "object-rotate-right"},
    {"sl_newrep", "document-new"},       {"sl_openrep", "document-open"},
    {"sl_saverep", "document-save"},
};

// The map tools of every map tool bar end the same way: "sl_smove", "sl_fzoom", "sl_rUnzoom".
constexpr ThemeIcon kMapToolIcons[] = {
    {"move", "view-fullscreen"}, {"zoom", "zoom-in"}, {"Unzoom", "zoom-fit-best"}, {"line", "insert-link"},
};

// The map tools of the sight and the profile, drawn by the project.
enum class MapShape { LineOfSight, AreaOfSight, Track, VerticalView };

struct MapToolShape {
    const char* tool;
    MapShape shape;
};

// Matched by ending through isMapTool: "sl_slos" leaves "slos", which is one letter and then
// "los".
constexpr MapToolShape kMapToolShapes[] = {
    {"los", MapShape::LineOfSight}, {"aos", MapShape::AreaOfSight},
    {"track", MapShape::Track},     {"vertview", MapShape::VerticalView},
};

struct KindButton {
    const char* button;
    KindShape shape;
};

// Consulted after the theme and map tool tables, so a name that is also listed there takes its
// kind shape only when no icon came from them. Several buttons may share one shape.
constexpr KindButton kKindButtons[] = {
    {"sl_group", KindShape::Group},        {"sl_connect", KindShape::Transition},
    {"sl_eepoint", KindShape::EntryPoint}, {"sl_expoint", KindShape::ExitPoint},
    {"sl_etext", KindShape::Text},         {"sl_lepoint", KindShape::EntryPoint},
    {"sl_lxpoint", KindShape::ExitPoint},  {"sl_task", KindShape::Task},
    {"sl_state", KindShape::State},        {"sl_action", KindShape::Action},
    {"sl_choice", KindShape::Choice},      {"sl_trans", KindShape::Transition},
    {"sl_synchro", KindShape::Synchro},    {"sl_splitter", KindShape::Splitter},
    {"sl_delay", KindShape::Delay},        {"sl_lwatch", KindShape::Watcher},
    {"sl_ltext", KindShape::Text},         {"sl_kepoint", KindShape::EntryPoint},
    {"sl_kxpoint", KindShape::ExitPoint},  {"sl_context", KindShape::Context},
    {"sl_rule", KindShape::Rule},          {"sl_ktext", KindShape::Text},
    {"sl_object", KindShape::Model},       {"sl_component", KindShape::Component},
    {"sl_matlab", KindShape::Component},   {"sl_simulink", KindShape::Component},
    {"sl_glstudio", KindShape::Component}, {"sl_mtext", KindShape::Text},
    {"sl_chart", KindShape::Graph},        {"sl_curves", KindShape::Graph},
    {"sl_pplot", KindShape::Graph},        {"sl_aObj", KindShape::Network},
    {"sl_aInt", KindShape::Network},       {"sl_aPdu", KindShape::Network},
    {"sl_aMsg", KindShape::Network},       {"sl_plug", KindShape::Network},
    {"sl_cPkt", KindShape::Network},       {"sl_cepoint", KindShape::EntryPoint},
    {"sl_cxpoint", KindShape::ExitPoint},  {"sl_batch", KindShape::Analytics},
    {"sl_btext", KindShape::Text},         {"sl_fplan", KindShape::Navigation},
    {"sl_orbit", KindShape::Orbit},        {"sl_orbitTle", KindShape::Orbit},
    {"sl_form", KindShape::Pattern},       {"sl_fslot", KindShape::Pattern},
    {"sl_table", KindShape::DataModel},    {"sl_addmesh", KindShape::TerrainLayer},
    {"sl_addroad", KindShape::TerrainLayer}, {"sl_addwind", KindShape::TerrainLayer},
    {"sl_rairport", KindShape::Navigation}, {"sl_rholding", KindShape::Navigation},
    {"sl_rnavaid", KindShape::Navigation}, {"sl_rwaypoint", KindShape::Navigation},
    {"sl_sSymb", KindShape::Entity},
};

// The images the context menus name, by the button of the same command; a null button takes
// the theme icon.
constexpr struct {
    // Compared for equality, so the numbers may have gaps; a number without a row gives a null
    // icon.
    int image;
    // When set, it decides alone and the theme column is not read.
    const char* button;
    // Read only when the button is null.
    const char* theme;
} kImageIcons[] = {
    {1, "sl_erase", nullptr},     {7, "sl_opendb", nullptr},   {8, "sl_grpup", nullptr},
    {9, "sl_choice", nullptr},    {11, "sl_back", nullptr},    {12, "sl_splitter", nullptr},
    {13, "sl_action", nullptr},   {14, "sl_task", nullptr},    {15, "sl_trans", nullptr},
    {18, "sl_prop", nullptr},     {19, "sl_component", nullptr}, {20, "sl_group", nullptr},
    {22, "sl_start", nullptr},    {23, "sl_pause", nullptr},   {27, "sl_synchro", nullptr},
    {28, "sl_delay", nullptr},    {29, "sl_cut", nullptr},     {30, "sl_copy", nullptr},
    {31, "sl_paste", nullptr},    {35, "sl_context", nullptr}, {36, "sl_rule", nullptr},
    {41, "sl_table", nullptr},    {42, "sl_curves", nullptr},  {43, "sl_pplot", nullptr},
    {66, "sl_sSymb", nullptr},    {73, "sl_chart", nullptr},   {74, "sl_object", nullptr},
    {76, "sl_eProc", nullptr},    {85, "sl_state", nullptr},   {86, "sl_ltext", nullptr},
    {87, nullptr, "folder-new"},  {92, nullptr, "text-x-generic"}, {93, "sl_lwatch", nullptr},
    {101, "sl_chart", nullptr},   {115, "sl_form", nullptr},   {116, "sl_form", nullptr},
    {120, "sl_table", nullptr},   {122, "sl_prop", nullptr},   {154, nullptr, "edit-select-all"},
    {155, "sl_printlog", nullptr},
};

// Some themes carry a command only in its "-symbolic" form, so that name is the second try. The
// result can still be null, which buttonIcon tests before it uses the icon.
QIcon themeIcon(const char* name)
{
    const QString theme = fromLatin1(name);
    QIcon icon = QIcon::fromTheme(theme);
    return icon.isNull() ? QIcon::fromTheme(theme + QStringLiteral("-symbolic")) : icon;
}

// The name without its "sl_" or "btn_" prefix.
std::string_view bareName(const char* name)
{
    // The view points into the caller's string and is good only as long as that string. The cut is
    // at the first underscore: "btn_new" gives "new", and a name without one stays whole.
    std::string_view bare = name;
    const size_t underscore = bare.find('_');
    return underscore == std::string_view::npos ? bare : bare.substr(underscore + 1);
}

// Whether the button is the tool of a map tool bar: "sl_" + one letter for the bar + the tool.
bool isMapTool(const char* name, const char* tool)
{
    // "sl_smove" leaves "smove", whose 5 characters are the 4 of "move" and one for the bar. The
    // exact length keeps "sl_rUnzoom" from passing as "zoom". It is tested first and so also keeps
    // substr(1) from an empty name, where it would throw.
    const std::string_view bare = bareName(name);
    return bare.size() == std::strlen(tool) + 1 && bare.substr(1) == tool;
}

// The theme name for a map tool of any bar, or null when the name has none of the listed endings.
const char* mapToolTheme(const char* name)
{
    for (const ThemeIcon& tool : kMapToolIcons)
        if (isMapTool(name, tool.button))
            return tool.theme;
    return nullptr;
}

// A 32-pixel icon the painter draws on a clear ground.
template <typename Paint>
QIcon drawnIcon(Paint paint)
{
    // A QPixmap needs the GUI application, so no icon can be drawn before that exists.
    QPixmap picture(32, 32);
    // A new pixmap's content is undefined, so it has to be cleared before anything is painted on
    // it.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    // Painting must have ended before the pixmap is copied into the icon.
    painter.end();
    return QIcon(picture);
}

// An eye with the line it looks along or the arc it sees; a track of dots; a cut through hills.
QIcon mapShapeIcon(MapShape shape)
{
    return drawnIcon([shape](QPainter& painter) {
        const QColor ink(0x30, 0x40, 0x60);
        painter.setPen(QPen(ink, 1.5));
        switch (shape) {
        // Both tools share the eye, a white ellipse with a dark pupil; only what leaves it on the
        // right differs.
        case MapShape::LineOfSight:
        case MapShape::AreaOfSight:
            painter.setBrush(Qt::white);
            painter.drawEllipse(QRectF(3, 10, 16, 12));
            painter.setBrush(ink);
            painter.drawEllipse(QPointF(11, 16), 3, 3);
            painter.setBrush(Qt::NoBrush);
            // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock. Starting
            // at -60 and running 120 degrees, the arc ends at +60, so it bulges to the right, away
            // from the eye, as far as x = 30.
            if (shape == MapShape::LineOfSight)
                painter.drawLine(QPointF(20, 16), QPointF(30, 16));
            else
                painter.drawArc(QRectF(14, 4, 16, 24), -60 * 16, 120 * 16);
            break;
        case MapShape::Track: {
            // y grows downwards, so the track climbs from the lower left to the upper right
            // corner.
            const QPolygonF track{QPointF(4, 26), QPointF(12, 14), QPointF(20, 20), QPointF(28, 6)};
            painter.drawPolyline(track);
            painter.setBrush(QColor(0xD0, 0x40, 0x40));
            for (QPointF point : track)
                painter.drawEllipse(point, 2.5, 2.5);
            break;
        }
        case MapShape::VerticalView:
            painter.setBrush(QColor(0xB8, 0xD8, 0xA0));
            // drawPolygon joins the last point to the first, which draws the ground line from (29,
            // 28) back to (3, 28).
            painter.drawPolygon(QPolygonF{QPointF(3, 28), QPointF(3, 20), QPointF(12, 9), QPointF(19, 17),
                                          QPointF(24, 13), QPointF(29, 20), QPointF(29, 28)});
            break;
        }
    });
}

// A button of no listed kind or command: the first two letters of its name on a tile.
QIcon glyphIcon(const char* name)
{
    // Capturing the bare pointer is enough, because drawnIcon runs the painting before it returns.
    return drawnIcon([name](QPainter& painter) {
        painter.setPen(QColor(0x30, 0x40, 0x60));
        painter.setBrush(QColor(0xE4, 0xE8, 0xF0));
        painter.drawRoundedRect(QRectF(2, 2, 28, 28), 5, 5);
        QFont font = painter.font();
        // Set in pixels, not points, so the letters fit the 32-pixel picture whatever the screen's
        // resolution.
        font.setPixelSize(14);
        font.setBold(true);
        painter.setFont(font);
        // A button "btn_xyz" would show "xy". The minimum keeps a name of one letter, or of none,
        // from being read past its end.
        const std::string_view bare = bareName(name);
        painter.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter,
                         QString::fromLatin1(bare.data(), std::min<qsizetype>(2, qsizetype(bare.size()))));
    });
}

} // namespace

// The order of the steps is the order of preference, and moving one changes the pictures of
// buttons that more than one source can serve. Only the theme steps can fail and pass on; a match
// in a later table returns at once.
QIcon buttonIcon(const char* name)
{
    for (const ThemeIcon& entry : kThemeIcons)
        if (std::strcmp(entry.button, name) == 0)
            if (QIcon icon = themeIcon(entry.theme); !icon.isNull())
                return icon;
    if (const char* theme = mapToolTheme(name))
        if (QIcon icon = themeIcon(theme); !icon.isNull())
            return icon;
    for (const MapToolShape& tool : kMapToolShapes)
        if (isMapTool(name, tool.tool))
            return mapShapeIcon(tool.shape);
    for (const KindButton& entry : kKindButtons)
        if (std::strcmp(entry.button, name) == 0)
            return kindIcon(entry.shape);
    // Compares the five characters of "sl_vw", so every name that begins with them gets the viewer
    // shape without a row in the table.
    if (std::strncmp(name, "sl_vw", 5) == 0)
        return kindIcon(KindShape::Viewer);
    return glyphIcon(name);
}

// Image 1 leads to "sl_erase" and so to the theme's "edit-delete", while 87 has no button and asks
// the theme for "folder-new" directly. In the second case a theme without the icon gives null, as
// there is no drawn substitute.
QIcon imageIcon(int image)
{
    for (const auto& entry : kImageIcons)
        if (entry.image == image)
            return entry.button ? buttonIcon(entry.button) : themeIcon(entry.theme);
    return QIcon();
}

void useIconTheme()
{
    const QString adwaita = QStringLiteral("Adwaita");
    // The fallback fills single gaps in a theme that is otherwise in use. The test below replaces
    // the theme itself when it is unnamed or "hicolor", the bare base theme.
    QIcon::setFallbackThemeName(adwaita);
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(adwaita);
}
