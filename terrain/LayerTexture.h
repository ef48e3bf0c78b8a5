#pragma once

// A picture file's texture for a layer drawn through a view: made at the first need, tried once.

#include <string>

class OpenGlLib;

class LayerTexture {
public:
    // A copy makes its own texture: two layers never give back one name.
    LayerTexture() = default;
    LayerTexture(const LayerTexture&) {}
    LayerTexture& operator=(const LayerTexture&) { return *this; }

    // The picture's texture, made through the view at the first call; 0, logged once as "Cannot
    // find texture: <file>", when the picture gives none.
    unsigned get(OpenGlLib& view, const std::string& file);
    // The texture given back; the next get makes it again.
    void release(OpenGlLib& view);

    unsigned name = 0;
    bool tried = false;
};
