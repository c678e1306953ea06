/*
 * Turns a parsed layout document into a GameLayout and judges whether the result can be built.
 * Reading starts from a layout holding its defaults; a Reader overwrites a field after its value
 * has passed, and otherwise adds an error line and leaves the field alone. The lists of bases,
 * offers and points are collected aside and swapped in whole, so a bad item never leaves a
 * half-read list. CheckGameLayout runs afterwards on the finished layout, built-in or read, and
 * covers what single values cannot show, such as distinct indices, points on the floor and
 * distances between things. It reports and changes nothing.
 */
#include "game/gameplay/bases/scene/game_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "engine/json/checked_json.h"
#include "engine/math/mathf.h"

#include "game/gameplay/bases/base/base_texts.h"

namespace Game01::Scripts::Scene {

using engine::Vector2;
using engine::Vector3;
using nlohmann::json;

// Column is the remainder and row the quotient of i by slotColumns. With the defaults slot 7 is
// column 2, row 1, which gives (-5.2 + 5.2, 0, -4.5 + 3) = (0, 0, -1.5). A column count of zero or
// less would divide by zero, so every slot then falls on slotOrigin. The index is not checked
// against SlotCount.
Vector3 BaseShape::SlotPosition(int i) const {
    const int column = slotColumns > 0 ? i % slotColumns : 0;
    const int row = slotColumns > 0 ? i / slotColumns : 0;
    return slotOrigin + Vector3{slotSpacing.x * static_cast<float>(column), 0.0f, slotSpacing.y * static_cast<float>(row)};
}

// The base's origin is the middle of its floor, so half the size is the reach on each side. A 16 x
// 14 floor with margin 0.8 accepts |x| up to 7.2 and |z| up to 6.2, edges included. Height is
// ignored.
bool BaseShape::Inside(Vector3 point, float margin) const {
    return std::fabs(point.x) <= size.x * 0.5f - margin && std::fabs(point.z) <= size.y * 0.5f - margin;
}

std::vector<BasePlacement> GameLayout::DefaultBases() {
    // Four bases along each long side, doorways facing the conveyor in the middle.
    std::vector<BasePlacement> bases;
    const float columns[4] = {-42.0f, -14.0f, 14.0f, 42.0f};
    // The first row stands at negative z with yaw 0, so its doorways look towards +z and the
    // middle.
    for (int i = 0; i < 4; ++i) bases.push_back({i, {columns[i], 0.0f, -26.0f}, 0.0f});
    // The second row is turned by 180 degrees to look back at the first, and its columns run
    // backwards. Indices therefore go round the map: bases 3 and 4 face each other at x = 42,
    // bases 0 and 7 at x = -42.
    for (int i = 0; i < 4; ++i) bases.push_back({4 + i, {columns[3 - i], 0.0f, 26.0f}, 180.0f});
    return bases;
}

std::vector<Vector3> GameLayout::DefaultWaypoints() {
    // Two points lie beyond the ends of the default belt (gates at x = -48 and 48), three on each
    // side of it, and the last two behind the rows of bases, whose floors end at z = -33 and 33.
    return {{-56.0f, 0.0f, 0.0f},  {56.0f, 0.0f, 0.0f},   {-28.0f, 0.0f, -10.0f}, {0.0f, 0.0f, -10.0f},
            {28.0f, 0.0f, -10.0f}, {-28.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 10.0f},    {28.0f, 0.0f, 10.0f},
            {-28.0f, 0.0f, -40.0f}, {28.0f, 0.0f, 40.0f}};
}

std::vector<FigureOfferPlacement> GameLayout::DefaultFigureOffers() {
    // These must pass the offer checks of CheckGameLayout together with the default bases and
    // belt, because the built-in layout is the fallback when a document fails.
    return {{{-20.0f, 0.0f, -12.0f}, "ThistleFox"},
            {{20.0f, 0.0f, 12.0f}, "GlacierOwl"},
            {{-40.0f, 0.0f, 12.0f}, "CinderRam"},
            {{40.0f, 0.0f, -12.0f}, "AuroraStag"}};
}

namespace {

// Reads typed values out of a document and collects the problems. It keeps a view of the file name
// and a reference to the error list, so both must outlive it. The methods are const because they
// change the list behind the reference, not the Reader. On failure each read leaves its output as
// it was, which is how defaults survive.
class Reader {
public:
    Reader(std::string_view file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}

    void Error(std::string_view entry, std::string_view problem) const {
        errors_.push_back(std::string(file_) + ": " + std::string(entry) + ": " + std::string(problem));
    }

    // Anything that is not an object counts as having no members. A key whose value is an explicit
    // null is still found, so it goes on to the type check and is reported, unlike an absent key.
    // The pointer refers into the document and lives no longer than it does.
    const json* Member(const json& object, const char* key) const {
        if (!object.is_object()) return nullptr;
        const auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    bool ToVector3(const json& value, const std::string& entry, Vector3& out) const {
        float xyz[3] = {};
        // The lower bound is the most negative float, so the whole finite range is accepted for a
        // coordinate.
        if (!Floats(value, 3, -kLargest, xyz)) {
            Error(entry, "expected an array of three finite numbers");
            return false;
        }
        out = {xyz[0], xyz[1], xyz[2]};
        return true;
    }

    // An absent key keeps the default without an error line. The same holds for the other readers
    // that take a key.
    void Vec3(const json& object, const char* key, const std::string& path, Vector3& out) const {
        if (const json* value = Member(object, key)) ToVector3(*value, path + key, out);
    }

    void Vec2(const json& object, const char* key, const std::string& path, Vector2& out, float minimum) const {
        const json* value = Member(object, key);
        if (value == nullptr) return;
        float xy[2] = {};
        if (!Floats(*value, 2, minimum, xy)) {
            Error(path + key, "expected an array of two numbers of at least " + Warehouse::PlainDecimal(minimum));
            return;
        }
        // For sizes and spacings on the ground the second number is the extent along z, although
        // Vector2 calls it y.
        out = {xy[0], xy[1]};
    }

    void Number(const json& object, const char* key, const std::string& path, float& out, float minimum) const {
        const json* value = Member(object, key);
        if (value == nullptr) return;
        // The value is range-checked as a double before it is narrowed, so the cast below cannot
        // overflow to infinity.
        const auto read = engine::json::NumberAt(*value, path + key, minimum, kLargest);
        if (!read.ok()) {
            Error(path + key, "expected a number of at least " + Warehouse::PlainDecimal(minimum));
            return;
        }
        out = static_cast<float>(read.value);
    }

    // Both limits are inclusive. A failed read does not touch `out`, and ReadBases depends on that
    // to notice a bad index.
    void Integer(const json& object, const char* key, const std::string& path, int& out, int minimum, int maximum) const {
        const json* value = Member(object, key);
        if (value == nullptr) return;
        const auto read = engine::json::IntegerAt(*value, path + key, minimum, maximum);
        if (!read.ok()) {
            Error(path + key, "expected a whole number from " + std::to_string(minimum) + " to " + std::to_string(maximum));
            return;
        }
        out = static_cast<int>(read.value);
    }

    void Text(const json& object, const char* key, const std::string& path, std::string& out) const {
        const json* value = Member(object, key);
        if (value == nullptr) return;
        // An empty text passes here; callers that need a name have to check for it themselves.
        auto read = engine::json::StringAt(*value, path + key);
        if (!read.ok()) {
            Error(path + key, "expected a text");
            return;
        }
        out = std::move(read.value);
    }

    // A list replaces the default only when every point of it reads.
    void Points(const json& object, const char* key, const std::string& path, std::vector<Vector3>& out) const {
        const json* value = Member(object, key);
        if (value == nullptr) return;
        if (!value->is_array()) {
            Error(path + key, "expected an array of points");
            return;
        }
        std::vector<Vector3> points;
        for (std::size_t i = 0; i < value->size(); ++i) {
            Vector3 point;
            // ToVector3 has already reported the bad point under its own name, for instance
            // "base.panic[2]", so leaving is enough. `out` still holds the old list.
            if (!ToVector3((*value)[i], path + key + "[" + std::to_string(i) + "]", point)) return;
            points.push_back(point);
        }
        out = std::move(points);
    }

private:
    // Positions and sizes are floats: a number beyond a float's range would read as infinity.
    static constexpr double kLargest = std::numeric_limits<float>::max();

    // `count` numbers of at least `minimum`, all or nothing.
    static bool Floats(const json& value, std::size_t count, double minimum, float* out) {
        // The length must match exactly: a fourth number in a position is as wrong as a missing
        // third.
        if (!value.is_array() || value.size() != count) return false;
        for (std::size_t i = 0; i < count; ++i) {
            // `out` fills up as the loop goes and may be partly written when a later number fails.
            // Callers therefore pass a local buffer and copy it only on success. The path is empty
            // because they also word the error.
            const auto read = engine::json::NumberAt(value[i], "", minimum, kLargest);
            if (!read.ok()) return false;
            out[i] = static_cast<float>(read.value);
        }
        return true;
    }

    std::string_view file_;
    std::vector<std::string>& errors_;
};

// The limits here apply to one value at a time. Whether the values fit together, such as slots on
// the floor or a doorway narrower than the front wall, is left to CheckGameLayout.
void ReadBaseShape(const Reader& read, const json& object, BaseShape& shape) {
    const std::string path = "base.";
    read.Vec2(object, "size", path, shape.size, 4.0f);
    read.Number(object, "wall_height", path, shape.wallHeight, 0.5f);
    read.Number(object, "wall_thickness", path, shape.wallThickness, 0.05f);
    read.Number(object, "doorway_width", path, shape.doorwayWidth, 1.0f);
    // The lower limit of 1 keeps a read grid from having no columns, and the upper limits keep it
    // to at most 400 slots.
    read.Integer(object, "slot_columns", path, shape.slotColumns, 1, 20);
    read.Integer(object, "slot_rows", path, shape.slotRows, 1, 20);
    read.Vec2(object, "slot_spacing", path, shape.slotSpacing, 0.5f);
    read.Vec3(object, "slot_origin", path, shape.slotOrigin);
    read.Vec3(object, "collect", path, shape.collect);
    read.Vec3(object, "sell", path, shape.sell);
    read.Vec3(object, "spawn", path, shape.spawn);
    read.Vec3(object, "lock_pad", path, shape.lockPad);
    read.Vec3(object, "reward_lock_pad", path, shape.rewardLockPad);
    read.Points(object, "panic", path, shape.panic);
}

// All or nothing: the first entry without a usable index and position ends the read and keeps the
// previous placement. Repeated indices and a wrong number of bases pass here and are caught by
// CheckGameLayout; an empty array also replaces the list.
void ReadBases(const Reader& read, const json& list, std::vector<BasePlacement>& bases) {
    if (!list.is_array()) {
        read.Error("bases", "expected an array of bases");
        return;
    }
    std::vector<BasePlacement> placed;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = "bases[" + std::to_string(i) + "].";
        const json& entry = list[i];
        if (!entry.is_object() || read.Member(entry, "index") == nullptr || read.Member(entry, "position") == nullptr) {
            read.Error("bases[" + std::to_string(i) + "]", "expected an object with an index and a position");
            return;
        }
        BasePlacement base;
        // BasePlacement starts at index 0, which is a valid base. Setting -1 first makes a failed
        // read visible, since Integer then leaves the value negative.
        base.index = -1;
        read.Integer(entry, "index", path, base.index, 0, 7);
        if (base.index < 0) return;
        Vector3 position;
        if (!read.ToVector3(*read.Member(entry, "position"), path + "position", position)) return;
        base.position = position;
        // Yaw is optional, and a wrong one is reported but does not reject the list: the base
        // simply keeps yaw 0.
        read.Number(entry, "yaw", path, base.yaw, -360.0f);
        placed.push_back(base);
    }
    bases = std::move(placed);
}

// Works like ReadBases: one bad entry keeps the previous offers. An empty array is valid and
// leaves the map without offers.
void ReadFigureOffers(const Reader& read, const json& list, std::vector<FigureOfferPlacement>& offers) {
    if (!list.is_array()) {
        read.Error("figure_offers", "expected an array of offers");
        return;
    }
    std::vector<FigureOfferPlacement> placed;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string entry = "figure_offers[" + std::to_string(i) + "]";
        const json* position = read.Member(list[i], "position");
        const json* figure = read.Member(list[i], "figure");
        if (position == nullptr || figure == nullptr) {
            read.Error(entry, "expected an object with a position and a figure");
            return;
        }
        FigureOfferPlacement offer;
        if (!read.ToVector3(*position, entry + ".position", offer.position)) return;
        read.Text(list[i], "figure", entry + ".", offer.figure);
        // The name is empty either because Text refused a non-string, which it has already
        // reported, or because the document holds an empty string. The type test below reports
        // only the second case, so neither yields two lines.
        if (offer.figure.empty()) {
            if (figure->is_string()) read.Error(entry + ".figure", "expected the name of a figure");
            return;
        }
        placed.push_back(std::move(offer));
    }
    offers = std::move(placed);
}

// How far a point is from the segment a-b, on the ground.
float GroundDistance(Vector3 point, Vector3 a, Vector3 b) {
    const Vector2 p{point.x - a.x, point.z - a.z};
    const Vector2 along{b.x - a.x, b.z - a.z};
    const float length2 = along.x * along.x + along.y * along.y;
    // t is the place of the nearest point along the segment, clamped so that points past an end
    // measure to that end. For (20, 12) and gates at x = -48 and 48 it is 68 / 96, about 0.71, and
    // the distance is 12. When a and b coincide on the ground, t is 0 and the distance is to a.
    const float t = length2 > 0.0f ? std::clamp((p.x * along.x + p.y * along.y) / length2, 0.0f, 1.0f) : 0.0f;
    const float dx = p.x - along.x * t;
    const float dz = p.y - along.y * t;
    return std::sqrt(dx * dx + dz * dz);
}

// Whether a point of the map is within `margin` of a base's outer walls.
bool NearBase(const BaseShape& shape, const BasePlacement& base, Vector3 point, float margin) {
    // Turning the offset back by the yaw brings the point into the base's own frame, where the
    // walls run along the axes and a plain box test is enough.
    const float radians = -base.yaw * engine::math::kDeg2Rad;
    const float x = point.x - base.position.x;
    const float z = point.z - base.position.z;
    const float localX = x * std::cos(radians) + z * std::sin(radians);
    const float localZ = -x * std::sin(radians) + z * std::cos(radians);
    // With the default shape and a margin of 1.5 the box reaches 8 + 0.4 + 1.5 = 9.9 across and 7
    // + 0.4 + 1.5 = 8.9 in depth. A point exactly on that edge counts as clear.
    const float halfW = shape.size.x * 0.5f + shape.wallThickness + margin;
    const float halfD = shape.size.y * 0.5f + shape.wallThickness + margin;
    return std::fabs(localX) < halfW && std::fabs(localZ) < halfD;
}

}  // namespace

// The returned layout is always filled in, so errors do not mean that it is unusable. Only `bases`
// is reported when absent; other absent keys keep their defaults quietly.
GameLayoutLoad ReadGameLayout(const json& document, std::string_view fileName) {
    GameLayoutLoad load;
    // The Reader writes straight into load.errors, so `load` has to be declared before it.
    const Reader read(fileName, load.errors);
    if (!document.is_object()) {
        read.Error("(document)", "expected an object; the built-in layout is used");
        return load;
    }
    GameLayout& layout = load.layout;
    read.Vec2(document, "map_size", "", layout.mapSize, 20.0f);
    read.Number(document, "boundary_height", "", layout.boundaryHeight, 0.5f);
    read.Text(document, "bot_names", "", layout.botNames);
    if (const json* base = read.Member(document, "base")) ReadBaseShape(read, *base, layout.base);
    if (const json* bases = read.Member(document, "bases"))
        ReadBases(read, *bases, layout.bases);
    else
        read.Error("bases", "missing; the built-in placement is used");
    if (const json* conveyor = read.Member(document, "conveyor")) {
        read.Vec3(*conveyor, "gate1", "conveyor.", layout.conveyor.gate1);
        read.Vec3(*conveyor, "gate2", "conveyor.", layout.conveyor.gate2);
        read.Vec3(*conveyor, "forward", "conveyor.", layout.conveyor.forward);
        read.Number(*conveyor, "width", "conveyor.", layout.conveyor.width, 0.5f);
        read.Number(*conveyor, "sign_height", "conveyor.", layout.conveyor.signHeight, 0.0f);
    }
    read.Points(document, "waypoints", "", layout.waypoints);
    if (const json* offers = read.Member(document, "figure_offers")) ReadFigureOffers(read, *offers, layout.figureOffers);
    if (const json* camera = read.Member(document, "camera")) {
        read.Vec3(*camera, "position", "camera.", layout.camera.position);
        read.Vec3(*camera, "look_at", "camera.", layout.camera.lookAt);
    }
    return load;
}

std::vector<std::string> CheckGameLayout(const GameLayout& layout, std::string_view fileName) {
    std::vector<std::string> errors;
    const Reader report(fileName, errors);

    // Holds only indices that are in range, so its size counts the distinct valid ones.
    std::set<int> indices;
    for (const BasePlacement& base : layout.bases) {
        if (base.index < 0 || base.index > 7)
            report.Error("bases", "index " + std::to_string(base.index) + " is outside 0 to 7");
        else if (!indices.insert(base.index).second)
            report.Error("bases", "index " + std::to_string(base.index) + " is used twice");
    }
    // Both counts are needed: nine bases with one repeated index still give eight distinct
    // indices. Eight and eight together mean that each index from 0 to 7 occurs once.
    if (layout.bases.size() != 8 || indices.size() != 8)
        report.Error("bases", "expected eight bases with the distinct indices 0 to 7, found " +
                                  std::to_string(layout.bases.size()) + " bases and " + std::to_string(indices.size()) +
                                  " distinct indices");

    const BaseShape& shape = layout.base;
    // Only the product is tested, so 10 x 1 passes here too. With the default origin and spacing
    // its last slot would lie at x = 18.2, which the floor check below rejects.
    if (shape.SlotCount() != 10)
        report.Error("base.slot_columns", "expected 2 x 5 = 10 display slots, the grid gives " + std::to_string(shape.SlotCount()));
    // A slot's trigger box is 1.6 wide, so a margin of 0.8 around its centre keeps the whole box
    // on the floor.
    for (int i = 0; i < shape.SlotCount(); ++i)
        if (!shape.Inside(shape.SlotPosition(i), 0.8f))
            report.Error("base.slot_origin", "display slot " + std::to_string(i) + " is not on the base's floor");
    const struct {
        const char* name;
        Vector3 point;
    } points[] = {{"base.collect", shape.collect}, {"base.sell", shape.sell},   {"base.spawn", shape.spawn},
                  {"base.lock_pad", shape.lockPad}, {"base.reward_lock_pad", shape.rewardLockPad}};
    for (const auto& point : points)
        if (!shape.Inside(point.point, 0.8f)) report.Error(point.name, "is not on the base's floor, 0.8 inside the walls");
    if (shape.panic.size() < 3)
        report.Error("base.panic", "expected at least three panic points, found " + std::to_string(shape.panic.size()));
    for (std::size_t i = 0; i < shape.panic.size(); ++i)
        if (!shape.Inside(shape.panic[i], 0.5f))
            report.Error("base.panic[" + std::to_string(i) + "]", "is not on the base's floor");
    // At least 2 units of front wall must remain, 1 on each side of the doorway. A 16 wide base
    // allows a doorway of up to 14.
    if (shape.doorwayWidth > shape.size.x - 2.0f) report.Error("base.doorway_width", "leaves no front wall");

    const Vector3 belt = layout.conveyor.gate2 - layout.conveyor.gate1;
    // The length comes first because a belt of almost no length has no usable direction to
    // compare.
    if (belt.Magnitude() < 4.0f) {
        report.Error("conveyor", "gate1 and gate2 are less than 4 units apart");
    } else if (Vector3::Dot(layout.conveyor.forward.Normalized(), belt.Normalized()) < 0.999f) {
        report.Error("conveyor.forward", "does not point from gate1 at gate2");
    }

    // A pickup stands where a player walking the map comes by: not in a base (a bot's base would
    // hide it, the player's would open it at every return) and not on the belt.
    constexpr float kOfferClearance = 1.5f;
    for (std::size_t i = 0; i < layout.figureOffers.size(); ++i) {
        const FigureOfferPlacement& offer = layout.figureOffers[i];
        const std::string entry = "figure_offers[" + std::to_string(i) + "]";
        const Vector3 at = offer.position;
        if (offer.figure.empty()) report.Error(entry + ".figure", "expected the name of a figure");
        // On the default 124 x 96 map an offer may stand up to 60.5 from the middle in x and 46.5
        // in z.
        if (std::fabs(at.x) > layout.mapSize.x * 0.5f - kOfferClearance ||
            std::fabs(at.z) > layout.mapSize.y * 0.5f - kOfferClearance) {
            report.Error(entry + ".position", "is not on the map, 1.5 inside its boundary");
            // An offer off the map gets this one position error; measuring it against bases and
            // belt would add nothing useful.
            continue;
        }
        for (const BasePlacement& base : layout.bases)
            if (NearBase(shape, base, at, kOfferClearance))
                report.Error(entry + ".position", "is within 1.5 of base " + std::to_string(base.index));
        // The distance is to the belt's centre line, so half the width is added: 2.5 for the
        // default belt.
        if (GroundDistance(at, layout.conveyor.gate1, layout.conveyor.gate2) < layout.conveyor.width * 0.5f + kOfferClearance)
            report.Error(entry + ".position", "is within 1.5 of the belt");
    }
    return errors;
}

}  // namespace Game01::Scripts::Scene
