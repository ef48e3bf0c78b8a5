#pragma once

#include <cstdio>

#include "model/behaviour/BhvRep.h"

// A behaviour-tree attachment of an older entity file: read and dropped at once. It is never
// shown, hit, moved, sized or copied.
class EntBhvtRep final : public BhvRep {
public:
    static constexpr int kType = kKnowledgeKind;
    static constexpr int kMaxPoints = 7;

    explicit EntBhvtRep(EntRep* owningEntity);
    // Copies nothing.
    EntBhvtRep(int mode, EntBhvtRep* source);

    void moveTo(CanvasPoint) override {}
    Base* pointedBy(int, int, int) override { return nullptr; }
    EntBhvtRep* clone() override;
    void draw(Canvas*, int) override {}
    void anchorPoint(int, CanvasPoint*) override {}
    int handleAt(int, int) override { return -1; }
    void defaultSize() override {}
    void generate(FILE*, int) override {}
    int kindOperation() override { return 0; }
    int pointHandle(int) override { return -1; }
    int isResizeHandle(int) override { return 0; }
    EntBhvtRep* runtimeClone() override;
    int relinkByName() override { return 0; }
    void computeShape(float) override {}

    CanvasPoint points[kMaxPoints] = {};  // never computed
};

// The tree attachments of an entity file of versions 465 to 484: "%d\n" with their count and
// their records, each read for the entity and dropped. 0 when the section is broken (logged).
int skipTreeAttachments(FILE* file, int version, EntRep* entity);
