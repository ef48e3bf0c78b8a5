/*
 * Fills the environment tree with a fixed skeleton of nodes, finds nodes again by the ids in their
 * records, and keeps changing children in step with object lists. initEnvTree builds the skeleton
 * and indexes it by kind; findEnvRoot answers from that index, and the other lookups start from
 * the node it finds. selectInEnvTree turns an object type into a search node, picks a child by its
 * text and hands over to the route callback. The free functions work on bare items: syncChildren
 * reuses children by position, rebuildChildren compares a newly built set before replacing
 * anything.
 */
#include "workspace/forms/EnvTree.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <iterator>

#include "core/NamedText.h"
#include "core/forms/Latin1.h"
#include "database/Base.h"
#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"

namespace {

struct DesignedNode {
    const char* text;
    int id;
    int image;
    const char* key;
    std::vector<DesignedNode> children;
};

const std::vector<DesignedNode>& designedRoots()
{
    static const std::vector<DesignedNode> roots = {
        {"Database", 1001, 65, nullptr,
         {{"Settings", 1033, 27, nullptr, {}}, {"Plugins", 1034, 27, nullptr, {}},
          {"Validation", 1044, 27, nullptr, {}}, {"Templates", 1041, 27, nullptr, {}},
          {"Channels", 1068, 27, nullptr, {}}, {"Events", 1069, 27, nullptr, {}}}},
        {"Classes", 1019, 18, nullptr,
         {{"Global", 1030, 18, nullptr, {}}, {"Scenario", 1031, 18, nullptr, {}}, {"Entity", 1032, 18, nullptr, {}}}},
        {"Scenarios", 1002, 1, "lb_scenarios", {}},
        {"Catalogs", 1004, 51, nullptr, {{"Entities", 1029, 51, "lb_entities", {}}}},
        {"Terrain", 1056, 55, nullptr,
         {{"Settings", 1057, 27, nullptr, {}}, {"RasterMaps", 1058, 53, nullptr, {}},
          {"WebMaps", 1070, 53, nullptr, {}}, {"Elevations", 1059, 53, nullptr, {}},
          {"WireFrames", 1060, 53, nullptr, {}}, {"OpenFlight", 1061, 53, nullptr, {}},
          {"Arc/Info", 1062, 53, nullptr, {}}, {"NavChart", 1063, 53, nullptr, {}},
          {"CoastLines", 1064, 53, nullptr, {}}, {"VectorGraphics", 1072, 53, nullptr, {}}}},
        {"Logics", 1005, 4, "lb_logics", {}},
        {"Knowledge", 1016, 15, "lb_knowledge", {}},
        {"Models", 1020, 19, "lb_models", {}},
        {"Graphs", 1022, 21, "lb_graphs", {}},
        {"Patterns", 1045, 40, "lb_patterns", {}},
        {"Navigation", 1055, 54, nullptr, {{"RNav", 1054, 52, nullptr, {}}, {"Orbits", 1067, 59, nullptr, {}}}},
        {"Distribution", 1024, 23, nullptr,
         {{"HLA", 1025, 24, nullptr, {}}, {"DIS", 1037, 39, nullptr, {}}, {"LAN", 1026, 32, nullptr, {}},
          {"4586", 1066, 57, nullptr, {}}, {"CIGI", 1046, 42, nullptr, {}}}},
        {"Viewers", 1036, 31, nullptr, {}},
        {"Analytics", 1043, 38, nullptr, {}},
        {"mySQL", 1048, 44, "lb_sql", {}},
    };
    return roots;
}

QTreeWidgetItem* makeDesignedNode(const DesignedNode& designed)
{
    auto* node = new QTreeWidgetItem;
    node->setText(0, fromLatin1(designed.key ? namedText(designed.key) : designed.text));
    // The first argument is the kind: a designed node is told apart by kind alone, and its owner
    // and object stay -1. For Logics that gives kind 1005, owner -1, object -1.
    setEnvData(node, EnvData(designed.id, -1));
    setNodeImage(node, designed.image);
    // Comes after setNodeImage, which writes the selected image as well and would overwrite this
    // one.
    setNodeSelectedImage(node, EnvTree::envImage(designed.id));
    for (const DesignedNode& child : designed.children)
        node->addChild(makeDesignedNode(child));
    return node;
}

// Search nodes of selectInEnvTree by object type: a root id.
struct SearchRoot {
    int type;
    int rootId;
};

// Several of these ids sit below another root, such as 1025 under Distribution, which works
// because findEnvRoot looks at all levels.
constexpr SearchRoot kSearchRoots[] = {
    {17, 1002}, {1, 1005},   {28, 1016},  {38, 1020},  {41, 1022},  {98, 1045},  {102, 1048},
    {52, 1024}, {122, 1055}, {44, 1056},  {53, 1025},  {54, 1026},  {55, 1037},  {124, 1066},
    {127, 1046}, {65, 1036}, {81, 1043},  {119, 1054}, {131, 1067},
};

constexpr int kEntityType = 14;
constexpr int kCatalogEntryType = 63;

} // namespace

QTreeWidgetItem* addChildNode(QTreeWidgetItem* parent, const char* text, int image)
{
    // The parent constructor appends the item and gives it to parent. No record is written, so the
    // kind reads -1 until the caller sets one.
    auto* node = new QTreeWidgetItem(parent);
    node->setText(0, fromLatin1(text));
    setNodeImage(node, image);
    return node;
}

void deleteChildren(QTreeWidgetItem* node)
{
    qDeleteAll(node->takeChildren());
}

namespace {

// Compares only what lies below the two nodes, level by level and in order; the nodes themselves
// may differ, which lets rebuildChildren pass a bare temporary item as built.
bool sameChildren(const QTreeWidgetItem* shown, const QTreeWidgetItem* built)
{
    if (shown->childCount() != built->childCount())
        return false;
    for (int i = 0; i < shown->childCount(); ++i) {
        const QTreeWidgetItem* a = shown->child(i);
        const QTreeWidgetItem* b = built->child(i);
        if (a->text(0) != b->text(0) || !(envData(a) == envData(b)) || nodeImage(a) != nodeImage(b) ||
            nodeSelectedImage(a) != nodeSelectedImage(b) || nodeStateImage(a) != nodeStateImage(b) ||
            !sameChildren(a, b))
            return false;
    }
    return true;
}

// The node of other at the place node holds under parent.
QTreeWidgetItem* counterpart(const QTreeWidgetItem* parent, QTreeWidgetItem* node, QTreeWidgetItem* other)
{
    // The rows are gathered from node upwards and walked back in reverse. For the second child of
    // the first child they are 1, 0, and the descent takes child 0, then child 1. node has to lie
    // below parent, since the climb ends only there.
    std::vector<int> rows;
    for (QTreeWidgetItem* at = node; at != parent; at = at->parent())
        rows.push_back(at->parent()->indexOfChild(at));
    for (auto row = rows.rbegin(); row != rows.rend() && other; ++row)
        other = other->child(*row);
    return other;
}

} // namespace

QTreeWidgetItem* rebuildChildren(QTreeWidgetItem* parent, const std::function<QTreeWidgetItem*(QTreeWidgetItem*)>& build)
{
    // A temporary parent outside the view, so parent is untouched until the comparison is done.
    QTreeWidgetItem built;
    QTreeWidgetItem* picked = build(&built);
    if (sameChildren(parent, &built)) {
        // Has to come before the deletion, as picked belongs to built and dies with its children.
        QTreeWidgetItem* kept = picked ? counterpart(&built, picked, parent) : nullptr;
        deleteChildren(&built);
        return kept;
    }
    deleteChildren(parent);
    // takeChildren passes the ownership on; otherwise built would delete the nodes when it goes
    // out of scope.
    parent->addChildren(built.takeChildren());
    return picked;
}

QTreeWidgetItem* syncChildren(QTreeWidgetItem* parent, const std::vector<Base*>& objects, const ChildSync& how)
{
    QTreeWidgetItem* selected = nullptr;
    const int count = int(objects.size());
    // With 5 children and 3 objects the first 3 are reused and the loop at the end drops 2; with 3
    // children and 5 objects 2 are appended, each landing at its object's position.
    const int reused = std::min(parent->childCount(), count);
    for (int i = 0; i < count; ++i) {
        Base* object = objects[size_t(i)];
        const QString name = fromLatin1(object->name);
        QTreeWidgetItem* node = i < reused ? parent->child(i) : nullptr;
        const bool fresh = !node;
        if (fresh)
            node = new QTreeWidgetItem(parent);
        const bool renamed = node->text(0) != name;
        if (renamed) {
            node->setText(0, name);
            setEnvData(node, how.record(object));
        }
        if (fresh || how.imageOnReused)
            setNodeImage(node, how.image(object));
        if ((fresh || renamed) && how.changed)
            how.changed(node, object);
        if (object->selected >= 1)
            selected = node;
    }
    while (parent->childCount() > count)
        delete parent->takeChild(parent->childCount() - 1);
    return selected;
}

EnvTree::EnvTree(QTreeWidget* view) : view(view)
{
}

void EnvTree::initEnvTree()
{
    view->clear();
    designed_.clear();
    for (const DesignedNode& root : designedRoots())
        view->addTopLevelItem(makeDesignedNode(root));
    // The nodes are indexed once they are in the view, which is what hands out their model
    // indexes.
    for (int row = 0; row < view->topLevelItemCount(); ++row)
        indexDesigned(view->topLevelItem(row));
}

void EnvTree::indexDesigned(QTreeWidgetItem* node)
{
    designed_[treeNodeKind(node)] = QPersistentModelIndex(view->indexFromItem(node));
    for (int row = 0; row < node->childCount(); ++row)
        indexDesigned(node->child(row));
}

void EnvTree::captionFixedNodes()
{
    static constexpr struct {
        int id;
        const char* key;
    } kCaptions[] = {
        {1001, "lb_database"}, {1055, "lb_navigation"}, {1056, "lb_terrain"}, {1033, "lb_settings"},
        {1068, "lb_channels"}, {1069, "lb_events"},     {1034, "lb_plugins"}, {1044, "lb_validate"},
        {1041, "lb_templates"}, {1019, "lb_classes"},   {1030, "lb_global"},  {1031, "lb_scenario"},
        {1032, "lb_entity"},   {1004, "lb_catalogs"},   {1002, "lb_scenarios"}, {1005, "lb_logics"},
        {1016, "lb_knowledge"}, {1020, "lb_models"},    {1022, "lb_graphs"},  {1045, "lb_patterns"},
        {1048, "lb_sql"},      {1024, "lb_networks"},   {1025, "lb_hla"},     {1026, "lb_lan"},
        {1037, "lb_dis"},      {1066, "lb_4586"},       {1046, "lb_cigi"},    {1036, "lb_viewers"},
        {1043, "lb_analysis"}, {1054, "lb_rnav"},       {1067, "lb_orbits"},
    };
    // An id not found in the tree is passed over. Designed nodes not listed, such as 1058 to 1064,
    // keep the text from initEnvTree.
    for (const auto& caption : kCaptions)
        if (QTreeWidgetItem* node = findEnvRoot(caption.id))
            node->setText(0, fromLatin1(namedText(caption.key)));
}

QTreeWidgetItem* EnvTree::findEnvRoot(int id) const
{
    const auto designed = designed_.find(id);
    if (designed != designed_.end() && designed->second.isValid())
        return view->itemFromIndex(designed->second);
    for (QTreeWidgetItemIterator it(view); *it; ++it)
        if (treeNodeKind(*it) == id) {
            // Only kinds already in the index are stored, so any other kind is searched anew on
            // each call.
            if (designed != designed_.end())
                designed->second = QPersistentModelIndex(view->indexFromItem(*it));
            return *it;
        }
    return nullptr;
}

QTreeWidgetItem* EnvTree::findEnvChild(int rootId, int kind) const
{
    QTreeWidgetItem* root = findEnvRoot(rootId);
    for (int i = 0; root && i < root->childCount(); ++i)
        if (treeNodeKind(root->child(i)) == kind)
            return root->child(i);
    return nullptr;
}

// For scenario 7 the root is 1002 and the match is the child whose record has owner 7. An ownerId
// of -1 would match a child without a record.
QTreeWidgetItem* EnvTree::findOwnedChild(int rootId, int ownerId) const
{
    QTreeWidgetItem* root = findEnvRoot(rootId);
    for (int i = 0; root && i < root->childCount(); ++i)
        if (treeNodeOwner(root->child(i)) == ownerId)
            return root->child(i);
    return nullptr;
}

// Looks the kind up in inclusive ranges: kind 1007 lies in 1005 to 1018 and gives 4 + (1007 -
// 1005) = 6, while 1060 gives 53 like the whole of 1058 to 1064. No kind is in both tables, so
// their order does not matter. A kind in neither, such as 1028, gives -1, for which ImageList
// answers a null icon.
int EnvTree::envImage(int kind)
{
    struct Range {
        int first, last, image;
    };
    // Ranges map to consecutive images from their first image.
    static constexpr Range kRanges[] = {
        {1002, 1002, 1}, {1003, 1003, 2},  {1005, 1018, 4},  {1019, 1019, 18}, {1030, 1032, 18},
        {1020, 1025, 19}, {1027, 1027, 26}, {1035, 1035, 28}, {1036, 1036, 31}, {1026, 1026, 32},
        {1038, 1038, 34}, {1042, 1042, 37}, {1043, 1043, 38}, {1037, 1037, 39}, {1045, 1045, 40},
        {1047, 1047, 41}, {1046, 1046, 42}, {1049, 1049, 43}, {1048, 1048, 44}, {1051, 1053, 46},
        {1054, 1054, 52}, {1055, 1056, 54}, {1065, 1066, 56}, {1067, 1067, 59}, {1001, 1001, 65},
    };
    // Kinds sharing one image.
    static constexpr Range kShared[] = {
        {1033, 1033, 27}, {1034, 1034, 27}, {1041, 1041, 27}, {1044, 1044, 27}, {1057, 1057, 27},
        {1068, 1068, 27}, {1069, 1069, 27}, {1039, 1040, 35}, {1004, 1004, 51}, {1029, 1029, 51},
        {1058, 1064, 53}, {1070, 1070, 53}, {1072, 1072, 53},
    };
    for (const Range& r : kShared)
        if (kind >= r.first && kind <= r.last)
            return r.image;
    for (const Range& r : kRanges)
        if (kind >= r.first && kind <= r.last)
            return r.image + (kind - r.first);
    return -1;
}

QTreeWidgetItem* EnvTree::searchNode(int type) const
{
    if (type == kCatalogEntryType)
        return findEnvChild(1004, 1029);
    if (type == kEntityType) {
        // Entities are looked for under the current scenario, in its child of kind 1027; without a
        // current scenario, or before its node exists, there is nowhere to search.
        QTreeWidgetItem* scenario = currentScenario ? findScenarioNode(currentScenario->id) : nullptr;
        for (int i = 0; scenario && i < scenario->childCount(); ++i)
            if (treeNodeKind(scenario->child(i)) == 1027)
                return scenario->child(i);
        return nullptr;
    }
    for (const SearchRoot& s : kSearchRoots)
        if (s.type == type)
            return findEnvRoot(s.rootId);
    return nullptr;
}

void EnvTree::select(QTreeWidgetItem* node)
{
    view->setCurrentItem(node);
}

// route takes no argument, so the selection has to be made before it runs. An unknown type, or a
// name when the search node is absent, ends without routing; a null name routes even if there was
// no node to select. The callbacks must be set by then, as calling an empty std::function throws.
void EnvTree::selectInEnvTree(int type, const char* name)
{
    const bool known = type == kEntityType || type == kCatalogEntryType ||
                       std::any_of(std::begin(kSearchRoots), std::end(kSearchRoots),
                                   [type](const SearchRoot& s) { return s.type == type; });
    if (!known)
        return;
    QTreeWidgetItem* search = searchNode(type);
    if (!name) {
        if (search)
            select(search);
        route();
        return;
    }
    if (!search)
        return;
    const QString wanted = fromLatin1(name);
    for (int i = 0; i < search->childCount(); ++i) {
        QTreeWidgetItem* child = search->child(i);
        if (wanted.isEmpty() || child->text(0) == wanted) {
            select(child);
            setNodeStateImage(child, 1);
            route();
            return;
        }
    }
    if (type == kEntityType)
        showEntity("");
}
