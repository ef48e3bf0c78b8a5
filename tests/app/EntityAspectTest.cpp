// The entity dialog's Aspect page, on a dialog opened from the entity's node in the real main
// window's design tree.

#include <gtest/gtest.h>

#include <QLineEdit>

#include <string>

#include "DialogControls.h"
#include "WorkspaceCommands.h"

namespace {

class EntityAspectTest : public WorkspaceCommandsTest {
protected:
    // The entity's dialog, as the design tree's double click on its node opens it, on the Aspect
    // page.
    TEntProp* open(EntRep* entity)
    {
        main().designTree->refreshScenarioNode(true);
        doubleClickTreeNode(14, entity->id);
        auto* dialog = dynamic_cast<TEntProp*>(entity->win);
        EXPECT_NE(dialog, nullptr);
        if (dialog)
            showPage(dialog, "TabSheet14");
        return dialog;
    }
};

TEST_F(EntityAspectTest, OKStoresTheBitmapScaleOnlyFromTheFieldAnIconEnables)
{
    struct Case {
        const char* what;
        const char* icon;  // null: none
        float stored;
        const char* typed;  // null: nothing typed
        bool enabled;
        float after;
    };
    const Case cases[] = {
        {"no icon keeps a scale of 0", nullptr, 0.0f, nullptr, false, 0.0f},
        {"no icon keeps its scale", nullptr, 0.5f, nullptr, false, 0.5f},
        {"an icon's field stores what it shows", "own.png", 0.25f, nullptr, true, 0.25f},
        {"an icon's field stores what is typed", "own.png", 0.25f, "2", true, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EntRep* tank = addEntity(("Tank" + std::to_string(&c - cases)).c_str());
        if (c.icon)
            tank->setIcon(c.icon, 0);
        tank->bmpScale = c.stored;
        TEntProp* dialog = open(tank);
        ASSERT_NE(dialog, nullptr);
        auto* scale = control<QLineEdit>(dialog, "tf_bmpScale");
        EXPECT_EQ(scale->isEnabled(), c.enabled);
        if (c.typed)
            type(dialog, "tf_bmpScale", c.typed);
        press(dialog, "btn_OK");
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(tank->bmpScale, c.after);
    }
}

}  // namespace
