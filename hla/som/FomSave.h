#pragma once

// The FDD save dialog without its widgets: the file and format to write the HLA manager's object
// model as, the FOM name, and the save with its questions and reports.

#include <optional>
#include <string>

class FedList;

class FomSaveTool {
public:
    static constexpr int kHelpId = 895;
    // The formats of the radio group, in its order.
    enum Format { kNone = -1, kFed13, kIeee1516, kOmt, kEvolved };

    // The File and FOM Name boxes and the format of the FOM loaded.
    void activate(FedList& manager);
    // The format of the FOM version (1 FED 1.3, 2 IEEE 1516, 3 IEEE 1516-2010); another one
    // leaves the format as it is.
    void setFormatButtons(int fomVersion);
    // Save: true when the dialog closes.
    bool save();

    // The folder of the file text (the data folder's "Fom" folder when it has none), its file
    // name without extension, and "fed" for FED 1.3, else "xml".
    static std::string savePath(const std::string& fileText, Format format);

    std::string file;
    std::string fomName;
    Format format = kNone;

private:
    FedList* manager_ = nullptr;
    // The last file text given; none at start-up.
    std::optional<std::string> lastFile_;
};

// The data folder's "Fom" folder, where the browse starts.
std::string fomFolder();
