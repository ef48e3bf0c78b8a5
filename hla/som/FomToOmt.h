#pragma once

// The merge of FOM definitions into an object model.

class HlaDef;
class OmtDef;

// Every data type, object class and interaction class of the definitions (null: the HLA
// manager's) becomes, or updates, the item of its kind and name in the model, with its
// members; classes are renumbered after the model's own and linked to their parents. The
// model is then completed in the definitions' format and its new items placed. Items the
// definitions do not name stay. Problems go to the GUI log and show the output pane.
void fomToOmt(OmtDef* model, HlaDef* def);
