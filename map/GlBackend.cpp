/*
 * Decides which backend drawing calls reach and replays gathered batches through it. An installed
 * backend wins over the library, and the library starts as a do-nothing object, so glBackend() has
 * a target even before setGlLibrary is called.
 */
#include "map/GlBackend.h"

namespace {

GlBackend nothing;
GlBackend* library = &nothing;
GlBackend* installed = nullptr;

} // namespace

// Colour, line width and context survive a clear; only the primitives go.
void GlBatch::clear()
{
    items.clear();
    vertices.clear();
    boxes.clear();
    texts.clear();
}

void GlBackend::drawBatch(const GlBatch& batch)
{
    const float* rgb = batch.color;
    for (const GlBatch::Item& item : batch.items) {
        // The pen is issued before each item, a text's rasterPos2f included, because OpenGL takes
        // the raster colour at that call.
        lineWidth(batch.lineWidth);
        color3f(rgb[0], rgb[1], rgb[2]);
        switch (item.kind) {
        case GlBatch::kLoop:
        case GlBatch::kLines: {
            begin(item.kind == GlBatch::kLoop ? GL_LINE_LOOP : GL_LINES);
            // first counts vertices, not floats: first 4 starts at vertices[12].
            const float* v = &batch.vertices[static_cast<size_t>(item.first) * 3];
            for (int i = 0; i < item.count; ++i, v += 3)
                vertex3f(v[0], v[1], v[2]);
            end();
            break;
        }
        case GlBatch::kBox: {
            const int* box = &batch.boxes[static_cast<size_t>(item.first)];
            recti(box[0], box[1], box[2], box[3]);
            break;
        }
        case GlBatch::kText:
            rasterPos2f(item.x, item.y);
            for (int i = 0; i < item.count; ++i) {
                const char c = batch.texts[static_cast<size_t>(item.first + i)];
                bitmapCharacter(item.font, static_cast<unsigned char>(c));
            }
            break;
        }
    }
}

GlBackend& glBackend()
{
    return installed ? *installed : *library;
}

GlBackend* installGlBackend(GlBackend* backend)
{
    // installed may be null here; handing the old value back lets nested installs be undone in
    // reverse order.
    GlBackend* before = installed;
    installed = backend;
    return before;
}

void setGlLibrary(GlBackend* backend)
{
    library = backend ? backend : &nothing;
}

GlBackend& noContext()
{
    return nothing;
}
