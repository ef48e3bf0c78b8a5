#ifndef BRX_IMPORT_H
#define BRX_IMPORT_H

/* The entries of an importer plug-in: import and export take the current scenario and the
   caller's exchange record, clean takes 1 after an import, 2 after an export, and the same
   record. Each answers 0 on success. The library holds its BRX_PLUGIN_DECLARE(). */

#include "brx_plugin.h"

typedef int (*BrxImportCall)(void* context, void* record);
typedef int (*BrxCleanCall)(intptr_t code, void* record);
#define BRX_IMPORT_CALL(name) BRX_PLUGIN_EXPORT int name(void* context, void* record)
#define BRX_CLEAN_CALL(name) BRX_PLUGIN_EXPORT int name(intptr_t code, void* record)

/* The main window's exchange record, 400 bytes, little-endian: a message text of 128 bytes
   (empty on entry, the importer's terminated message on return), the chosen file of 256 bytes,
   the status, the kind of a returned object (128 a road network), the translator's handle and
   the returned object's handle (0: none). */
#define BRX_IMPORT_RECORD_SIZE 400
#define BRX_IMPORT_TEXT_AT 0
#define BRX_IMPORT_TEXT_SIZE 128
#define BRX_IMPORT_FILE_AT 128
#define BRX_IMPORT_FILE_SIZE 256
#define BRX_IMPORT_STATUS_AT 384
#define BRX_IMPORT_KIND_AT 388
#define BRX_IMPORT_TRANSLATOR_AT 392
#define BRX_IMPORT_OBJECT_AT 396
/* The kind of the translator's handle (brx_stk.h). */
#define BRX_IMPORT_TRANSLATOR 1

#endif
