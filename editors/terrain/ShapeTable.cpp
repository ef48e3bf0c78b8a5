/*
 * Lists a GIS layer's shapes as rows and applies sorting, selection and colours to the layer
 * itself. The rows are copies that refer to their shapes by index, so the operations that reorder,
 * recolour or select in bulk rebuild them from the layer afterwards. A layer is set first and
 * activated next, which loads the columns before the rows that are sized by them.
 */
#include "editors/terrain/ShapeTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>
#include <random>
#include <string_view>

#include "core/Format.h"
#include "editors/terrain/ShapeQuery.h"
#include "terrain/ArcInfDb.h"

namespace {

// The sort key of a value: a number when the value, without surrounding blanks, reads whole as
// a finite number; else its text.
struct SortKey {
    bool numeric = false;
    double number = 0.0;
    std::string_view text;
};

// A leading plus is dropped because from_chars does not accept one. " +12.5 " becomes the number
// 12.5, while "12 m" stops early and stays text. "inf" and "nan" do parse but count as text; a NaN
// among the numbers would break the ordering that the sort requires.
SortKey keyOf(std::string_view value)
{
    SortKey key;
    key.text = value;
    std::string_view trimmed = value;
    while (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.front() == '\t'))
        trimmed.remove_prefix(1);
    while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\t'))
        trimmed.remove_suffix(1);
    if (!trimmed.empty() && trimmed.front() == '+')
        trimmed.remove_prefix(1);
    const char* end = trimmed.data() + trimmed.size();
    const auto [stop, error] = std::from_chars(trimmed.data(), end, key.number);
    key.numeric = !trimmed.empty() && error == std::errc() && stop == end && std::isfinite(key.number);
    return key;
}

// Numbers first and ascending, then texts descending.
bool before(const SortKey& a, const SortKey& b)
{
    if (a.numeric != b.numeric)
        return a.numeric;
    return a.numeric ? a.number < b.number : a.text > b.text;
}

// Keeps the low 15 bits, so the result lies in 0..32767 and is never negative.
int seededRandom()
{
    static std::mt19937 generator{std::random_device{}()};
    return static_cast<int>(generator() & 0x7FFF);
}

} // namespace

// Shared by all tables and not reset by a new layer or activation, so the first click on another
// layer continues the alternation.
int ShapeTable::sortDirection = 1;

void ShapeTable::sortShapes(ArcInfLayer& layer, std::size_t column, int direction)
{
    // The keys hold views into the shapes' strings. The sort therefore runs on indexes, and the
    // shapes are moved only when the keys are no longer read.
    std::vector<SortKey> keys;
    keys.reserve(layer.shapes.size());
    // A shape without a value in this column gets an empty text, which comes last of all with a
    // direction above 0.
    for (const ArcInfShp& shape : layer.shapes)
        keys.push_back(keyOf(column < shape.values.size() ? shape.values[column] : std::string_view()));
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Swapping the arguments, instead of reversing the result, keeps equal values in their order
    // both ways. The values 10, b, 2, a become 2, 10, b, a with direction 1 and a, b, 10, 2 with
    // -1.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return direction > 0 ? before(keys[a], keys[b]) : before(keys[b], keys[a]);
    });
    // Moved back into the same storage, so that nothing pointing at the shapes is left hanging.
    std::vector<ArcInfShp> sorted;
    sorted.reserve(order.size());
    for (std::size_t from : order)
        sorted.push_back(std::move(layer.shapes[from]));
    std::move(sorted.begin(), sorted.end(), layer.shapes.begin());
}

void ShapeTable::setLayer(ArcInfLayer* layer)
{
    layer_ = layer;
    hasLast_ = false;
    rows.clear();
    columns.clear();
}

void ShapeTable::activate()
{
    columns = layer_ ? layer_->fieldNames : std::vector<std::string>();
    hasLast_ = false;
    fillRows();
    status = kStatus;
    ready = true;
    control = false;
}

void ShapeTable::fillRows()
{
    // While this is off, rowSelected() returns at once and leaves the layer alone.
    ready = false;
    rows.clear();
    if (layer_) {
        rows.reserve(layer_->shapes.size());
        for (std::size_t i = 0; i < layer_->shapes.size(); ++i) {
            const ArcInfShp& shape = layer_->shapes[i];
            ShapeRow& row = rows.emplace_back();
            row.shape = i;
            // Each row gets exactly one cell per column: with three columns, a shape with two
            // values has an empty third cell, and values beyond the third are left out.
            row.cells.resize(columns.size());
            std::copy_n(shape.values.begin(), std::min(shape.values.size(), columns.size()), row.cells.begin());
            row.selected = shape.selected != 0;
            row.color = rgbToColor(shape.color[0], shape.color[1], shape.color[2]);
        }
    }
    ready = true;
}

void ShapeTable::rowSelected(std::size_t row, bool selected)
{
    if (!ready || !layer_ || row >= rows.size() || rows[row].shape >= layer_->shapes.size())
        return;
    // The first change after an activation does not clear, so shapes that were selected before
    // stay selected until the second one.
    if (hasLast_ && !control)
        layer_->deselectAll();
    hasLast_ = true;
    last_ = rows[row].shape;
    layer_->shapes[last_].selected = selected ? 1 : 0;
    // Read back for every row, because deselectAll() may have changed shapes other than the
    // clicked one.
    for (ShapeRow& shown : rows)
        shown.selected = layer_->shapes[shown.shape].selected != 0;
}

void ShapeTable::columnClicked(std::size_t column)
{
    if (!layer_)
        return;
    // Has to come before the sort: the query's record points at shapes in place, and after the
    // sort those places hold other shapes.
    ShapeQuery::close();
    sortShapes(*layer_, column, sortDirection);
    sortDirection = sortDirection < 1 ? 1 : -1;
    fillRows();
}

bool ShapeTable::anySelected() const
{
    return layer_ && std::any_of(layer_->shapes.begin(), layer_->shapes.end(),
                                 [](const ArcInfShp& shape) { return shape.selected != 0; });
}

void ShapeTable::colorSelected(int color)
{
    if (!layer_)
        return;
    float rgb[3];
    colorToRgb(color, rgb[0], rgb[1], rgb[2]);
    for (ArcInfShp& shape : layer_->shapes)
        if (shape.selected)
            std::copy_n(rgb, 3, shape.color);
    fillRows();
}

void ShapeTable::colorSelectedAtRandom()
{
    if (!layer_)
        return;
    // The conditional yields a temporary in both cases; binding it to the reference keeps it alive
    // to the end of the function.
    const RandomSource& next = random ? random : RandomSource(seededRandom);
    // Each colour part takes its own number: 300 becomes 300 % 256 = 44, then 44 / 255 = 0.173. A
    // remainder of 255 gives the full 1.0.
    for (ArcInfShp& shape : layer_->shapes)
        if (shape.selected)
            for (float& part : shape.color)
                part = static_cast<float>(next() % 256) / 255.0f;
    fillRows();
}

void ShapeTable::selectAll()
{
    if (layer_)
        layer_->selectAll();
    fillRows();
}

void ShapeTable::deselectAll()
{
    if (layer_)
        layer_->deselectAll();
    fillRows();
}

// Has to run before closed(), which drops the layer and leaves nothing to deselect.
void ShapeTable::close()
{
    if (layer_)
        layer_->deselectAll();
}

void ShapeTable::closed()
{
    ready = false;
    layer_ = nullptr;
    hasLast_ = false;
    rows.clear();
}
