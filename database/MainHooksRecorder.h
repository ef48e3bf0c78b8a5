#pragma once

#include <string>
#include <vector>

#include "database/CutPaste.h"
#include "database/MainHooks.h"

// A main window for tests: it records every call. Install it in MainApp for the time of a test
// (the constructor does, the destructor puts back what was there).
class MainHooksRecorder : public MainHooks {
public:
    MainHooksRecorder() : previous_(MainApp) { MainApp = this; }
    ~MainHooksRecorder() override { MainApp = previous_; }
    MainHooksRecorder(const MainHooksRecorder&) = delete;
    MainHooksRecorder& operator=(const MainHooksRecorder&) = delete;

    std::vector<Form*> registered;
    std::vector<Form*> owned;
    std::vector<Form*> unregistered;
    int refreshes = 0;
    std::vector<int> helpContexts;
    std::vector<std::string> splashLines;
    std::vector<Base*> forgotten;
    int captions = 0;
    std::vector<BaseObj*> pastedObjects;  // the objects of the items asked to paste
    int pasteResult = 1;  // what pasteItem answers
    std::vector<std::string> simWindow;    // "<title>|<text>" per showing, "closed" per close
    std::vector<std::string> simMessages;  // the message list's lines
    std::vector<int> simColours;
    int restarts = 0;
    int focusOnLogics = 0;     // what the diagram focus questions answer
    int focusOnKnowledge = 0;
    int focusOnModels = 0;

    void registerDialog(Form* form) override { registered.push_back(form); }
    void registerOwnedDialog(Form* form) override
    {
        owned.push_back(form);
        registerDialog(form);
    }
    void unregisterDialog(Form* form) override { unregistered.push_back(form); }
    void refreshAll() override { ++refreshes; }
    void showHelp(int context) override { helpContexts.push_back(context); }
    void showSplashInfo(const char* text, const char* prefix) override
    {
        splashLines.push_back(std::string(prefix ? prefix : "Loading: ") + (text ? text : ""));
    }
    void forget(Base* object) override { forgotten.push_back(object); }
    void setCaption() override { ++captions; }
    int pasteItem(CutPasteItem* item, int) override
    {
        pastedObjects.push_back(item->clone);
        return pasteResult;
    }
    int diagFocusOnLogics() override { return focusOnLogics; }
    int diagFocusOnKnowledge() override { return focusOnKnowledge; }
    int diagFocusOnModels() override { return focusOnModels; }

    void showSimMessage(const char* title, const char* text) override
    {
        simWindow.push_back(std::string(title) + "|" + text);
    }
    void closeSimMessage() override { simWindow.push_back("closed"); }
    void addSimMessage(const char* line, int colour) override
    {
        simMessages.push_back(line);
        simColours.push_back(colour);
    }
    void restartRun() override { ++restarts; }

private:
    MainHooks* previous_;
};
