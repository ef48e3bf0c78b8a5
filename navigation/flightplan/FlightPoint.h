#pragma once

// A flight point: one leg of a flight plan. It names a fix of the navigation database by
// identifier (its name) and ICAO code, carries the path/terminator code of the leg that ends
// there with that code's parameters, the planned speed and altitude, and what the plan computes
// for the leg. The plan owns its points.

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/GuiLog.h"
#include "core/HeapText.h"
#include "core/WCoord.h"
#include "database/Annotation.h"
#include "database/NoPointObj.h"

class FlightPlan;
class RNavDb;

// What a relink does with a record the navigation database lacks: the database's own load
// re-creates it, an import leaves the point unlinked and the database as it stands.
enum class MissingRecord { Repair, Leave };

// The ARINC 424 path/terminator codes by index.
enum PathTermCode : std::int32_t {
    PT_IF = 0,
    PT_TF = 1,
    PT_RF = 2,
    PT_CF = 3,
    PT_FC = 4,
    PT_FD = 5,
    PT_CR = 6,
    PT_VR = 7,
    PT_PI = 8,
    PT_HA = 9,
    PT_HF = 10,
    PT_FA = 11,
    PT_DF = 12,
    PT_FM = 13,
    PT_CA = 14,
    PT_CD = 15,
    PT_CI = 16,
    PT_AF = 17,
    PT_VA = 18,
    PT_VD = 19,
    PT_VI = 20,
    PT_VM = 21,
    PT_HM = 22,
};

// The plain fields of a point, copied whole by FlightPoint::copyTo.
struct FlightPointFields {
    char icao[5] = {};
    char desc[20] = {};
    char runway[10] = {};
    char SidStar[15] = {};
    char via[16] = {};
    std::int16_t procedure = 0; // 0 by hand, 111 SID, 112 STAR, 113 approach, 114 final
    std::int16_t turnAngle = 0; // degrees, 180 straight on
    std::int16_t overfly = 0;
    float frequency = 0;
    float speed = 0;    // m/s
    float track = 0;    // radians
    float distance = 0; // metres
    float altitude = 0; // metres
    float eta = 0;      // seconds, -1 unknown
    std::int32_t terminator = PT_IF;
    std::int32_t way = 0; // +1 right, -1 left
    float termDistance = 0;
    float termBearing = 0;
    float termRadius = 0;
    float termAltitude = 0;
    WCoord termPos;       // flat; the centre of an RF arc
    float termScreen[3] = {};
    float holdRadius = 0;
    WCoord turnCentres[2];
    WCoord holdCorners[3];
    float holdScreen[3][3] = {};
    WCoord pos;           // flat
    float posScreen[3] = {};
    std::uint8_t legError = 0;
    FlightPlan* plan = nullptr;       // the owner
    std::int32_t refKind = 2300;      // RNavKind of the record referred to
    void* link = nullptr;             // that record, not owned
};

class FlightPoint final : public NoPointObj, public FlightPointFields {
public:
    static constexpr int kType = 121;
    // Distance in pixels within which a click hits the point.
    static constexpr float kHitRadius = 6.0f;

    // A point of the plan, named after it, every value zero.
    explicit FlightPoint(FlightPlan* owner);
    explicit FlightPoint(FlightPoint* source);
    FlightPoint(const FlightPoint&) = delete;
    FlightPoint& operator=(const FlightPoint&) = delete;

    // The point's description text, not the object's description block.
    using FlightPointFields::desc;

    // The two letters of a code, "??" for none.
    static const char* codeText(int code);
    const char* codeText() const { return codeText(terminator); }
    // The code of the text in any case; a text of no code leaves it.
    void setCode(const char* text);
    int isCode(const char* text) const;
    // Whether the text is one of the codes, as written (upper case).
    static bool isPathTerminator(const char* text);
    // 1 unless the leg is an arc, whose terminator position is its centre.
    int keepsTermPos() const { return terminator != PT_RF; }

    // Finds the record the point names; a missing one is re-created (logged, counted as a repair
    // of the plan list) when missing says so, else the point stays unlinked. With force the record
    // takes the point's position. Then update.
    void relink(RNavDb* rnav, int force, MissingRecord missing = MissingRecord::Repair);
    // Copies the position of the linked record into the point.
    void update(RNavDb* rnav);
    // The point's event of the "__FlightPlan" sequence.
    void pushToSim();
    // 1, the link and the texts cleared, when the point refers to the record.
    int forget(const void* record);
    using Base::forget;
    // A runway point without runway identifier takes it from its name: what follows "RW"
    // (blanks before it allowed), else the whole name.
    void runwayFromName();

    // The text cut to the field; a cut is logged with the point's name.
    template <std::size_t N>
    static void cutInto(char (&field)[N], const char* text, const char* point, const char* what)
    {
        setField(field, text);
        if (text && std::strlen(text) >= N)
            guiLogPrintf("FlightPoint <%s>: the %s <%s> was cut to %d characters\n", point, what, text,
                         static_cast<int>(N) - 1);
    }

    // The point's forms in the flight-plan files. The readers answer 1 for a point to keep: one
    // with a name (and, for the simplified and X-Plane forms, every number read); readTxt
    // answers -1 at the end of the file.
    void writeXml(FILE* file) const;
    int readXml(FILE* file);
    void writeTxt(FILE* file) const;
    int readTxt(FILE* file);
    // One row "type ident [via] altitude latitude longitude", the via column present when
    // withVia; the file and line name a row that does not parse in the log.
    int readFms(const char* row, int withVia, const char* place);

    // Whether geodetic degrees, an altitude and a speed make a point to fly: latitude within
    // -90..90, longitude within -180..180, every number finite.
    static bool onEarth(double lat, double lon, float altitude, float speed);
    // onEarth of the point's own position, altitude and speed.
    bool onEarth() const;
    // What the readers' log names when a point is off the Earth.
    static constexpr const char* kOffEarth = "the flight point's position, altitude and speed";

    const char* remark() const { return remark_; }
    void setRemark(const char* text) { remark_.set(text); }

    void save(FILE* file) override;
    // 0, logged with the place, when the record is broken: the caller drops the point.
    int load(FILE* file, int version) override;
    void translate(int, int) override {}
    void moveTo(CanvasPoint) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pointedBy(int x, int y, int mode) override;
    FlightPoint* clone() override;
    void draw(Canvas*, int) override {}
    void anchorPoint(int, CanvasPoint*) override {}
    void generate(FILE*, int) override {}
    const char* checkErrors() override { return nullptr; }
    const char* checkWarnings() override;
    void copyTo(BaseObj* other) override;

private:
    HeapText remark_;
};
