#pragma once

// Looking up what a drawing wrote on the recording canvas.

#include <string>

#include "core/CanvasRecorder.h"

// The first textOut of the text, null when there is none.
inline const CanvasRecorder::Call* textCall(const CanvasRecorder& canvas, const std::string& text)
{
    for (const CanvasRecorder::Call& call : canvas.calls())
        if (call.op == "textOut" && call.text == text)
            return &call;
    return nullptr;
}
