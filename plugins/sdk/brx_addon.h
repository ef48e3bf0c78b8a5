#ifndef BRX_ADDON_H
#define BRX_ADDON_H

/* The entries of a sprite or feature plug-in: a data library "lib<Name>M.so" that makes and
   cleans up the plug-in's managers and may open its own window, and a drawing library
   "lib<Name>X.so" that draws its items. Each library holds its BRX_PLUGIN_DECLARE(). A manager
   made by dataFactory is deleted only by the same plug-in's dataClean. */

#include "brx_plugin.h"

/* name, then the HMI or the scenario's database, then the event ring; the new manager. */
typedef void* (*BrxDataFactory)(const char* name, void* context1, void* context2);
typedef void (*BrxDataClean)(void* manager);
/* The main drawing object and the interface-text translator; the plug-in's window context. */
typedef void* (*BrxGuiFactory)(Draw* draw, void* translator);
/* Non-zero when the plug-in opened a window of its own on the manager. */
typedef int (*BrxGuiOpen)(void* guiContext, void* manager);
typedef void (*BrxGuiClose)(void);
/* Draws one item (a sprite or a feature) with the drawing object. */
typedef int (*BrxItemDraw)(void* item, Draw* draw, int mode);

#endif
