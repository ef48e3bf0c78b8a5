#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/Ui.h"

// A MessageSink for tests: records every message and question and answers questions from a
// script. It installs itself for its lifetime and puts back the sink it replaced.
class MessageRecorder : public MessageSink {
public:
    struct Message {
        std::string kind;      // "error", "warning", "inform", "note", "autoClose", "question"
        std::string title;
        std::string text;      // for autoClose: the seconds
        bool modal = false;
        // Questions only: the form as it was shown.
        int withCancel = 0;
        int checkVisible = 0;
        std::string checkText;
        int checked = 0;
        std::string yes, no, cancel;
    };

    struct Reply {
        int answer;            // 1 Yes, 0 No, -1 Cancel
        int checked;           // the check box's state when the window closes
    };

    MessageRecorder() : previous_(installMessageSink(this)) {}
    ~MessageRecorder() override { installMessageSink(previous_); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // The next questions answer these, in order; then Cancel with the box as it was.
    void script(std::vector<Reply> replies) { replies_.insert(replies_.end(), replies.begin(), replies.end()); }

    std::vector<Message> messages;

    // The messages of a kind, and the same as "title|text".
    std::vector<Message> of(const char* kind) const
    {
        std::vector<Message> found;
        for (const Message& message : messages)
            if (message.kind == kind)
                found.push_back(message);
        return found;
    }
    std::vector<std::string> shown(const char* kind) const
    {
        std::vector<std::string> texts;
        for (const Message& message : of(kind))
            texts.push_back(message.title + "|" + message.text);
        return texts;
    }

    void showError(const char* title, const char* text, bool modal) override { add("error", title, text, modal); }
    void showWarning(const char* title, const char* text, bool modal) override { add("warning", title, text, modal); }
    void showInform(const char* title, const char* text, bool modal) override { add("inform", title, text, modal); }
    void showNote(const char* title, const char* text) override { add("note", title, text, false); }
    void autoClose(int seconds) override { add("autoClose", "", std::to_string(seconds).c_str(), false); }

    int ask(Question& question) override
    {
        Message& shown = add("question", question.title, question.text, true);
        shown.withCancel = question.withCancel;
        shown.checkVisible = question.checkVisible;
        shown.checkText = question.checkText;
        shown.checked = question.checked;
        shown.yes = question.yes;
        shown.no = question.no;
        shown.cancel = question.cancel;
        if (replies_.empty())
            return -1;
        Reply reply = replies_.front();
        replies_.pop_front();
        question.checked = reply.checked;
        return reply.answer;
    }

private:
    Message& add(const char* kind, const char* title, const char* text, bool modal)
    {
        Message message;
        message.kind = kind;
        message.title = title;
        message.text = text;
        message.modal = modal;
        messages.push_back(message);
        return messages.back();
    }

    MessageSink* previous_;
    std::deque<Reply> replies_;
};
