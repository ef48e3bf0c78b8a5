#pragma once

// The marked part of the object model made into database objects: the data models of the
// HLA data types, one data model per object class and per interaction class, and the
// publishing and subscribing FedItems with their SOM entries. An item takes part while it is
// marked and, for classes and interactions, is no MOM item. Each converter asks before it
// replaces an object of the same name and never changes a locked data model.

class ModelRep;
class Networks;
class OmtDef;
class OmtRep;

// Where the FedItems go: each publish and subscribe attempt counts, a declined one too, and
// the next FedItem of the side sits right of the last.
struct OmtConvertCounters {
    int published = 0;
    int subscribed = 0;
};

// The counters of the program, never reset while it runs.
extern OmtConvertCounters omtConvertCounters;

// Whether the item takes part: marked, and no MOM item.
bool omtTakesPart(const OmtRep* item);

// The base data model named by the group at (x, 100) using its four parts "_basic", "_enum",
// "_struct" and "_array" at (x - 150, 100 to 400), whose Definitions take the declarations of
// the marked types. 1 when the base data model was made; 0 when it was locked or kept.
int omtTypesToModels(OmtDef* model, int x, ModelRep* target, const char* group);
// A data model "hla" + OMT name per class, from (x0, y0) in rows of 150 wrapping after 1500,
// with its members declared and initialized. The row y reached.
int omtClassesToModels(OmtDef* model, int x0, int y0, ModelRep* target, const char* group);
// The same per interaction class, without initialization.
int omtInteractionsToModels(OmtDef* model, int x0, int y0, ModelRep* target, const char* group);

// "p" (publish flag) and "s" (subscribe flag) + OMT name FedItems of the classes, above and
// below the middle of the diagram pane, with the SOM entries of the FOM record of the name.
void omtClassesToFedItems(OmtDef* model, Networks& networks, OmtConvertCounters& counters = omtConvertCounters);
void omtInteractionsToFedItems(OmtDef* model, Networks& networks,
                               OmtConvertCounters& counters = omtConvertCounters);
