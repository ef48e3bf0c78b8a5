/*
 * Fetches a form's captions and hints from the translator and puts them on its widgets. A form
 * class is first resolved to its row of texts, then each key of that row names both the translator
 * entry and the widget's objectName. The request's kind decides whether the text becomes a label
 * or a tool tip.
 */
#include "navigation/forms/NavFormTexts.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

#include <string>

#include "core/Wording.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "navigation/NavFormTexts.h"

namespace {

// The tabs that show the page, or null when it is none's page.
QTabWidget* tabsOf(QWidget& page)
{
    // QTabWidget keeps its pages in an inner QStackedWidget, so the tabs are the page's
    // grandparent, not its parent.
    QWidget* stack = qobject_cast<QStackedWidget*>(page.parentWidget());
    return stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

void setLabelText(QWidget& form, QWidget& component, const QString& text)
{
    if (&component == &form)
        form.setWindowTitle(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(&component))
        edit->setText(text);
    else if (QTabWidget* tabs = tabsOf(component))
        tabs->setTabText(tabs->indexOf(&component), text);
    else
        setCaption(&component, text);
}

} // namespace

void setInterfaceTexts(QWidget& form, std::string_view formClass)
{
    if (const NavFormTexts* texts = navFormTexts(formClass))
        setInterfaceTexts(form, *texts);
}

void setInterfaceTexts(QWidget& form, const NavFormTexts& texts)
{
    const std::string section(texts.section);
    for (const NavTextKey& request : interfaceTextKeys(texts)) {
        const std::string key(request.key);
        const QString text = fromLatin1(wording().getText(request.kind, section.c_str(), key.c_str()));
        // findChild searches descendants only, so the form itself is matched by the key that
        // equals its section name.
        QWidget* component = key == section ? &form : form.findChild<QWidget*>(fromLatin1(key.c_str()));
        if (!component)
            continue;
        if (request.kind == kLabelWord)
            setLabelText(form, *component, text);
        else
            component->setToolTip(text);
    }
}
