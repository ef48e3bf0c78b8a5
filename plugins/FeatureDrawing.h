#pragma once

class Draw;

// How a feature's drawing handle goes back to its drawing context. The map's drawing library
// sets it when one is made, so a program without that library (the simulation's reader of the
// runtime copy) links no picture code.
extern void (*releaseFeatureDrawing)(Draw* context, void* handle);
