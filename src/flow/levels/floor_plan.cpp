/*
 * Turns a plan drawn in characters into the geometry of a level when the component is created.
 * FloorGrid parses the text into cells that hold indices into the floor kinds and the legend, and
 * throws on a plan it cannot read before anything is built. The build steps then share that grid:
 * floor, walls and tower each gather their shapes into one mesh, colliders are added apart from
 * the meshes, and the legend's pieces are copied in last. Since cells store indices, the two lists
 * must keep their order while the grid is in use.
 */
#include "flow/levels/floor_plan.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace tf {
namespace {

constexpr float kSkirtingHeight = 0.16f;
constexpr float kSkirtingOut = 0.02f;  // units the skirting stands out of the wall on each side
constexpr float kCapHeight = 0.07f;
constexpr float kCapOut = 0.04f;
constexpr float kSlabThickness = 0.6f;  // the tower's top slab under the floor
constexpr float kBandSpacing = 3.2f;    // units between the tower's window bands
constexpr float kBandHeight = 1.3f;
constexpr float kGroutGap = 0.06f;      // share of a tile or plank left for the grout
constexpr float kCarpetBorder = 0.14f;  // share of a cell taken by a carpet's border

// The alpha of the input is dropped and set to 1, so the result is opaque. Factors below 1 darken;
// nothing is clamped here.
Color Shade(Color color, float factor) {
    return Color(color.r * factor, color.g * factor, color.b * factor, 1);
}

// Gives `a` at t = 0 and `b` at t = 1, with alpha 1 whatever the inputs had.
Color Mix(Color a, Color b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1);
}

// A small stable hash for the planks' tones, so that a floor looks the same on every load.
float Hash(int a, int b) {
    // The casts to unsigned let the products wrap around; the same overflow in signed integers
    // would be undefined behaviour.
    std::uint32_t h = static_cast<std::uint32_t>(a) * 73856093u ^ static_cast<std::uint32_t>(b) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The low 16 bits over 65535 give a value from 0 to 1, both ends included.
    return static_cast<float>(h & 0xffff) / 65535.0f;
}

glm::mat4 At(glm::vec3 position) {
    return glm::translate(glm::mat4(1), position);
}

// Takes the centre of the box, not its foot, so a caller that stands a box on the floor raises it
// by half its height.
void AddBox(MeshBuilder& builder, PrimitiveShape shape, glm::vec3 size, glm::vec3 center, Color color,
            float bevel = 0.03f) {
    PrimitiveOptions options;
    options.bevel = bevel;
    builder.Add(shape, size, At(center), color, 0, options);
}

// Hands the object back so that the caller can go on with it: the floor gets its collider that way
// and the tower turns off received shadows.
SceneObject& MakeDrawn(const std::string& name, Transform& parent, Mesh& mesh, bool castShadows) {
    SceneObject& object = SceneObject::Create(name, parent);
    object.Add<MeshFilter>().SetSharedMesh(&mesh);
    MeshRenderer& renderer = object.Add<MeshRenderer>();
    renderer.isStatic = true;
    renderer.castShadows = castShadows;
    return object;
}

}  // namespace

void FloorKind::Describe(Type<FloorKind>& type) {
    type.Field("key", &FloorKind::key).Required();
    type.Field("pattern", &FloorKind::pattern);
    type.Field("color", &FloorKind::color);
    type.Field("accent", &FloorKind::accent);
}

void PlanPiece::Describe(Type<PlanPiece>& type) {
    type.Field("key", &PlanPiece::key).Required();
    type.Field("object", &PlanPiece::object).Required();
    type.Field("rotation", &PlanPiece::rotation);
    type.Field("offset", &PlanPiece::offset);
    type.Field("floor", &PlanPiece::floor);
}

// Works in stages: split and trim the lines, read each character into a cell, then find a floor
// for the pieces that name none. Whatever cannot be resolved throws, so a grid that was
// constructed has a floor under every piece.
FloorGrid::FloorGrid(const std::string& plan, const std::vector<FloorKind>& floors,
                     const std::vector<PlanPiece>& pieces) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // With `<=` the text after the last newline counts as a line even when it is empty. A missing
    // newline gives npos, which the min turns into the plan's size; start then becomes size + 1
    // and the loop ends. For "a\nb" start goes 0, 2, 4 and the lines are "a" and "b".
    while (start <= plan.size()) {
        const std::size_t end = std::min(plan.find('\n', start), plan.size());
        lines.push_back(plan.substr(start, end - start));
        start = end + 1;
    }
    while (!lines.empty() && lines.back().find_first_not_of(' ') == std::string::npos) lines.pop_back();
    while (!lines.empty() && lines.front().find_first_not_of(' ') == std::string::npos) lines.erase(lines.begin());
    // Blank lines have been cut from the top and bottom only, so one in the middle stays as a row
    // of void. The line numbers in the messages below count from the first line that was kept.
    rows_ = static_cast<int>(lines.size());
    // The longest line sets the width. Shorter lines need no padding: their missing cells on the
    // right keep the default, which is void.
    for (const std::string& line : lines) columns_ = std::max(columns_, static_cast<int>(line.size()));
    if (rows_ == 0 || columns_ == 0) throw std::invalid_argument("the plan is empty");
    cells_.assign(static_cast<std::size_t>(rows_ * columns_), Cell{});

    // The first kind with a matching key wins. Plan characters are looked up one at a time, so a
    // kind with a longer key cannot be drawn in the plan, though a piece's `floor` can still name
    // it.
    auto floorIndex = [&](std::string_view key) {
        for (std::size_t i = 0; i < floors.size(); ++i)
            if (floors[i].key == key) return static_cast<int>(i);
        return -1;
    };
    std::vector<char> unsettled;  // piece cells whose floor comes from their neighbours
    for (int line = 0; line < rows_; ++line) {
        const int row = rows_ - 1 - line;
        for (int column = 0; column < static_cast<int>(lines[line].size()); ++column) {
            Cell& cell = cells_[static_cast<std::size_t>(row * columns_ + column)];
            const char key = lines[line][static_cast<std::size_t>(column)];
            cell.key = key;
            // Void and wall are tested before the lists, so a floor kind or piece keyed with
            // either character has no effect in the plan. Both keep floor -1, which later stops
            // floors from spreading through them.
            if (key == kVoid) continue;
            if (key == kWall) {
                cell.wall = true;
                continue;
            }
            // Floor kinds come before pieces when both use a character. A failed lookup leaves -1
            // in the cell, which is what the spreading below looks for.
            if ((cell.floor = floorIndex(std::string(1, key))) >= 0) continue;
            // The loop does not stop at a match, so of several pieces with the same key the last
            // one counts, unlike the floor kinds, where the first does.
            for (std::size_t i = 0; i < pieces.size(); ++i)
                if (pieces[i].key.size() == 1 && pieces[i].key[0] == key) cell.piece = static_cast<int>(i);
            if (cell.piece < 0)
                throw std::invalid_argument(fmt::format("plan line {}, column {}: no floor or piece is drawn by '{}'",
                                                        line + 1, column + 1, key));
            const std::string& under = pieces[static_cast<std::size_t>(cell.piece)].floor;
            if (!under.empty() && (cell.floor = floorIndex(under)) < 0)
                throw std::invalid_argument(
                    fmt::format("the piece '{}' stands on the floor '{}', which no floor kind draws", key, under));
        }
    }
    // A piece without a floor of its own stands on its neighbours' floor; spread until settled.
    bool changed = true;
    // Passes repeat until one changes nothing; a pass that does change something settles at least
    // one cell, so the loop ends. Results are used within the same pass: with floor A and pieces
    // P, "APP" fills from left to right in one pass, while "PPA" needs two, since column 0 finds
    // column 1 still without a floor the first time.
    while (changed) {
        changed = false;
        for (int row = 0; row < rows_; ++row)
            for (int column = 0; column < columns_; ++column) {
                Cell& cell = cells_[static_cast<std::size_t>(row * columns_ + column)];
                if (cell.piece < 0 || cell.floor >= 0) continue;
                // The order decides between two different floors: left, right, nearer row, farther
                // row. Diagonal neighbours do not count.
                for (const glm::ivec2 step :
                     {glm::ivec2(-1, 0), glm::ivec2(1, 0), glm::ivec2(0, -1), glm::ivec2(0, 1)}) {
                    if (!Inside(column + step.x, row + step.y)) continue;
                    const int floor = at(column + step.x, row + step.y).floor;
                    if (floor < 0) continue;
                    cell.floor = floor;
                    changed = true;
                    break;
                }
            }
    }
    // What is still unsettled is a group of pieces shut in by walls, void or the plan's edge.
    // `rows_ - row` turns the row back into the line number, counted from 1.
    for (int row = 0; row < rows_; ++row)
        for (int column = 0; column < columns_; ++column)
            if (at(column, row).piece >= 0 && at(column, row).floor < 0)
                throw std::invalid_argument(
                    fmt::format("plan line {}, column {}: the piece '{}' has no floor beside it", rows_ - row,
                                column + 1, at(column, row).key));
    (void)unsettled;
}

// The bounds check covers the flat index, not the column: column `columns_` of row 0 would give
// column 0 of row 1. Callers with computed positions therefore ask Inside first.
const FloorGrid::Cell& FloorGrid::at(int column, int row) const {
    return cells_.at(static_cast<std::size_t>(row * columns_ + column));
}

// Looks at the neighbour along the row, then the one along the column, then the diagonal one; the
// cell itself is not examined. The diagonal matters at an outer corner of a room, where both
// straight neighbours are walls. Gives -1 when none of them has a floor.
int FloorGrid::FloorToward(int column, int row, int dc, int dr) const {
    for (const glm::ivec2 step : {glm::ivec2(dc, 0), glm::ivec2(0, dr), glm::ivec2(dc, dr)}) {
        if (step == glm::ivec2(0) || !Inside(column + step.x, row + step.y)) continue;
        const int floor = at(column + step.x, row + step.y).floor;
        if (floor >= 0) return floor;
    }
    return -1;
}

// Collects runs along the rows, then along the columns, then the cells that neither pass took. A
// corner belongs to both of its runs, so their boxes overlap there and leave no notch. Walls at
// (0,0), (1,0), (2,0) and (0,1) give the runs (0,0)-(2,0) and (0,0)-(0,1), and no single cell.
std::vector<FloorGrid::WallRun> FloorGrid::WallRuns() const {
    std::vector<WallRun> runs;
    std::vector<bool> covered(cells_.size(), false);
    auto mark = [&](int column, int row) { covered[static_cast<std::size_t>(row * columns_ + column)] = true; };
    for (int row = 0; row < rows_; ++row)
        for (int column = 0; column < columns_;) {
            int end = column;
            while (IsWall(end, row)) ++end;
            // One cell is not yet a run here: it may be part of a wall along the column, and
            // adding it now would put a second box inside that wall.
            if (end - column >= 2) {
                runs.push_back({{column, row}, {end - 1, row}});
                for (int c = column; c < end; ++c) mark(c, row);
            }
            // Jumps past the run, or one step on when the cell was no wall and `end` did not move;
            // without the max the loop would stay on that cell for ever.
            column = std::max(end, column + 1);
        }
    for (int column = 0; column < columns_; ++column)
        for (int row = 0; row < rows_;) {
            int end = row;
            while (IsWall(column, end)) ++end;
            if (end - row >= 2) {
                runs.push_back({{column, row}, {column, end - 1}});
                for (int r = row; r < end; ++r) mark(column, r);
            }
            row = std::max(end, row + 1);
        }
    for (int row = 0; row < rows_; ++row)
        for (int column = 0; column < columns_; ++column)
            if (IsWall(column, row) && !covered[static_cast<std::size_t>(row * columns_ + column)])
                runs.push_back({{column, row}, {column, row}});
    return runs;
}

void FloorPlan::Describe(Type<FloorPlan>& type) {
    type.Field("plan", &FloorPlan::plan).Required();
    type.Field("floors", &FloorPlan::floors);
    type.Field("legend", &FloorPlan::legend);
    type.Field("cell", &FloorPlan::cell);
    type.Field("wallThickness", &FloorPlan::wallThickness);
    type.Field("wallHeight", &FloorPlan::wallHeight);
    type.Field("wallColor", &FloorPlan::wallColor);
    type.Field("towerColor", &FloorPlan::towerColor);
    type.Field("towerHeight", &FloorPlan::towerHeight);
    type.Field("wallsLayer", &FloorPlan::wallsLayer);
}

glm::vec3 FloorPlan::CellCenter(int column, int row) const {
    const float x = (static_cast<float>(column) - static_cast<float>(grid_->columns() - 1) * 0.5f) * cell;
    return transform().TransformPoint({x, 0, static_cast<float>(row) * cell});
}

// The grid comes first because the four steps after it dereference it.
void FloorPlan::OnCreate() {
    grid_ = std::make_shared<FloorGrid>(plan, floors, legend);
    SceneObject& root = object();
    BuildFloor(root);
    BuildWalls(root);
    BuildTower(root);
    PlacePieces(root);
}

void FloorPlan::BuildFloor(SceneObject& root) {
    const FloorGrid& grid = *grid_;
    MeshBuilder builder;
    const float half = cell * 0.5f;
    // The same centre as CellCenter but without the transform, because the vertices belong to a
    // mesh that hangs under the root.
    auto local = [&](int column, int row) {
        return glm::vec3((static_cast<float>(column) - static_cast<float>(grid.columns() - 1) * 0.5f) * cell, 0,
                         static_cast<float>(row) * cell);
    };
    auto accentOf = [&](const FloorKind& kind, float shade) {
        return kind.accent.a > 0 ? kind.accent : Shade(kind.color, shade);
    };
    auto plane = [&](glm::vec3 center, float sx, float sz, Color color) {
        builder.Add(PrimitiveShape::Plane, {sx, 0, sz}, At(center), color);
    };
    for (int row = 0; row < grid.rows(); ++row)
        for (int column = 0; column < grid.columns(); ++column) {
            const FloorGrid::Cell& cell_ = grid.at(column, row);
            const glm::vec3 center = local(column, row);
            if (cell_.wall) {
                // Each quarter under a wall takes the floor of the room on that side.
                for (int sx : {-1, 1})
                    for (int sz : {-1, 1}) {
                        // The quarters show beside the wall, which is thinner than its cell: at
                        // the default 0.4 in a cell of 1, a strip of 0.3 remains on either side. A
                        // quarter that finds no floor is left open.
                        const int floor = grid.FloorToward(column, row, sx, sz);
                        if (floor < 0) continue;
                        const FloorKind& kind = floors[static_cast<std::size_t>(floor)];
                        plane(center + glm::vec3(sx * half * 0.5f, -0.004f, sz * half * 0.5f), half, half,
                              Shade(kind.color, 0.9f));
                    }
                continue;
            }
            if (cell_.floor < 0) continue;
            const FloorKind& kind = floors[static_cast<std::size_t>(cell_.floor)];
            switch (kind.pattern) {
                case FloorPattern::Tiles: {
                    // The full plane lies 0.004 lower and shows through the gaps as grout. At the
                    // same height it would flicker against the tile above it.
                    plane(center + glm::vec3(0, -0.004f, 0), cell, cell, Shade(kind.color, 0.82f));
                    // Neighbouring cells differ in the parity of column + row, which makes the
                    // checker.
                    const bool dark = ((column + row) & 1) != 0;
                    plane(center, cell * (1 - kGroutGap), cell * (1 - kGroutGap),
                          dark ? Mix(kind.color, accentOf(kind, 0.9f), 0.45f) : kind.color);
                    break;
                }
                case FloorPattern::Planks: {
                    plane(center + glm::vec3(0, -0.004f, 0), cell, cell, Shade(kind.color, 0.72f));
                    constexpr int kPlanks = 3;
                    const float width = cell / kPlanks;
                    for (int i = 0; i < kPlanks; ++i) {
                        // column * 3 + i numbers the planks across the whole floor, so the three
                        // planks of a cell get separate tones.
                        const float tone = Hash(column * kPlanks + i, row);
                        const float x = center.x - half + width * (static_cast<float>(i) + 0.5f);
                        // Planks run along z; each has its own tone and a seam at a staggered place.
                        const float seam = (Hash(row, column * 7 + i) - 0.5f) * cell * 0.6f;
                        const Color color = Mix(kind.color, accentOf(kind, 0.8f), tone * 0.8f);
                        // The seam lies up to 0.3 of a cell from the middle, and the two parts
                        // meet there with a gap of 0.03. With a cell of 1 and a seam of 0.2, the
                        // near part is 0.67 long about z = -0.15 and the far part 0.27 long about
                        // z = 0.35, both from the cell's centre.
                        plane({x, 0, center.z + seam * 0.5f - half * 0.5f}, width * (1 - 2 * kGroutGap),
                              cell * 0.5f + seam - 0.03f, color);
                        plane({x, 0, center.z + seam * 0.5f + half * 0.5f}, width * (1 - 2 * kGroutGap),
                              cell * 0.5f - seam - 0.03f, Mix(color, kind.color, 0.35f));
                    }
                    break;
                }
                case FloorPattern::Carpet: {
                    plane(center, cell, cell, kind.color);
                    // A border runs along the edges where the carpet meets another floor or a wall.
                    const Color border = accentOf(kind, 0.78f);
                    const float band = cell * kCarpetBorder;
                    for (const glm::ivec2 step :
                         {glm::ivec2(-1, 0), glm::ivec2(1, 0), glm::ivec2(0, -1), glm::ivec2(0, 1)}) {
                        const bool inside = grid.Inside(column + step.x, row + step.y);
                        // Walls and void have floor -1 and so get a border too, while a piece
                        // standing on the carpet shares its floor and gets none.
                        if (inside && grid.at(column + step.x, row + step.y).floor == cell_.floor) continue;
                        // The outer edge of the band falls on the cell's edge: with a cell of 1
                        // the band is 0.14 wide, centred at 0.43, and reaches from 0.36 to 0.5.
                        // The lift of 0.003 keeps it above the carpet.
                        const glm::vec3 at =
                            center + glm::vec3(step.x * (half - band * 0.5f), 0.003f, step.y * (half - band * 0.5f));
                        if (step.x != 0)
                            plane(at, band, cell, border);
                        else
                            plane(at, cell, band, border);
                    }
                    break;
                }
            }
        }
    Mesh& mesh = Mesh::Create(object().name() + " floor", this);
    builder.Apply(mesh);
    SceneObject& floor = MakeDrawn("Floor", root.transform(), mesh, false);
    const float width = static_cast<float>(grid.columns()) * cell;
    const float length = static_cast<float>(grid.rows()) * cell;
    // One box under the whole rectangle, void cells included, with its top at y = 0. Row centres
    // start at z = 0, so the box begins half a cell before: 5 rows of 1 unit span z from -0.5 to
    // 4.5.
    BoxCollider& collider = floor.Add<BoxCollider>();
    collider.SetSize({width, 1, length});
    collider.SetCenter({0, -0.5f, length * 0.5f - half});
}

void FloorPlan::BuildWalls(SceneObject& root) {
    const FloorGrid& grid = *grid_;
    MeshBuilder builder;
    SceneObject& walls = SceneObject::Create("Walls", root.transform());
    const int layer = std::max(Layers::NameToLayer(wallsLayer), 0);
    const Color skirting = Shade(wallColor, 0.7f);
    const Color cap = Mix(wallColor, Color::kWhite, 0.3f);
    for (const FloorGrid::WallRun& run : grid.WallRuns()) {
        const glm::vec3 a = CellCenter(run.from.x, run.from.y) - transform().position();
        const glm::vec3 b = CellCenter(run.to.x, run.to.y) - transform().position();
        const glm::vec3 mid = (a + b) * 0.5f;
        const glm::vec3 span = glm::abs(b - a);
        // Runs end at cell centres, so one of the spans is 0 and the thickness adds half of itself
        // beyond either end, which fills the corners. Four cells of 1 unit at thickness 0.4 make a
        // box of 3.4 by 0.4; a lone cell makes a post of 0.4 by 0.4.
        const glm::vec3 size(span.x + wallThickness, wallHeight, span.z + wallThickness);
        AddBox(builder, PrimitiveShape::BeveledBox, size, mid + glm::vec3(0, wallHeight * 0.5f, 0), wallColor);
        AddBox(builder, PrimitiveShape::Box, {size.x + 2 * kSkirtingOut, kSkirtingHeight, size.z + 2 * kSkirtingOut},
               mid + glm::vec3(0, kSkirtingHeight * 0.5f, 0), skirting);
        // The 0.035 is half the cap's height, so the cap is centred on the wall's top edge: for a
        // wall of 1.8 it reaches from 1.765 to 1.835. A change to kCapHeight has to be matched
        // here.
        AddBox(builder, PrimitiveShape::BeveledBox, {size.x + 2 * kCapOut, kCapHeight, size.z + 2 * kCapOut},
               mid + glm::vec3(0, wallHeight + kCapHeight * 0.5f - 0.035f, 0), cap, 0.02f);
        SceneObject& wall = SceneObject::Create("Wall", walls.transform());
        wall.SetLayer(layer);
        wall.transform().SetLocalPosition(mid);
        // The collider takes the plain wall size, without skirting and cap, so agents meet a flat
        // side. It is raised by half the height because the wall object sits at floor level.
        BoxCollider& collider = wall.Add<BoxCollider>();
        collider.SetSize(size);
        collider.SetCenter({0, wallHeight * 0.5f, 0});
    }
    Mesh& mesh = Mesh::Create(object().name() + " walls", this);
    builder.Apply(mesh);
    MakeDrawn("WallMeshes", walls.transform(), mesh, true);
}

void FloorPlan::BuildTower(SceneObject& root) {
    const FloorGrid& grid = *grid_;
    MeshBuilder builder;
    const float width = static_cast<float>(grid.columns()) * cell;
    const float length = static_cast<float>(grid.rows()) * cell;
    const float zMid = length * 0.5f - cell * 0.5f;
    // The slab's top ends at y = -0.02, below the floor planes at 0 and -0.004, so they do not
    // fight for the same depth.
    AddBox(builder, PrimitiveShape::BeveledBox, {width + 0.5f, kSlabThickness, length + 0.5f},
           {0, -kSlabThickness * 0.5f - 0.02f, zMid}, Mix(towerColor, Color::kWhite, 0.25f), 0.08f);
    // The body takes what the slab leaves, so the two together reach down to about -towerHeight:
    // at 40 it is 39.4 high and runs from -0.6 to -40.
    const float body = towerHeight - kSlabThickness;
    AddBox(builder, PrimitiveShape::Box, {width - 0.6f, body, length - 0.6f}, {0, -kSlabThickness - body * 0.5f, zMid},
           towerColor);
    const Color windows = Shade(towerColor, 0.62f);
    // A band is 0.1 wider than the body and so stands out 0.05 on each side. The bound leaves room
    // at the foot: at a height of 40 there are 12 bands, the last centred at -37.4.
    for (float y = -2.2f; y > -towerHeight + 1; y -= kBandSpacing)
        AddBox(builder, PrimitiveShape::Box, {width - 0.5f, kBandHeight, length - 0.5f}, {0, y, zMid}, windows);
    Mesh& mesh = Mesh::Create(object().name() + " tower", this);
    builder.Apply(mesh);
    MakeDrawn("Tower", root.transform(), mesh, false).Get<MeshRenderer>()->receiveShadows = false;
}

void FloorPlan::PlacePieces(SceneObject& root) {
    const FloorGrid& grid = *grid_;
    for (int row = 0; row < grid.rows(); ++row)
        for (int column = 0; column < grid.columns(); ++column) {
            const FloorGrid::Cell& cell_ = grid.at(column, row);
            if (cell_.piece < 0) continue;
            const PlanPiece& piece = legend[static_cast<std::size_t>(cell_.piece)];
            const glm::vec3 at = CellCenter(column, row) + glm::vec3(piece.offset.x, 0, piece.offset.y);
            // The piece's own turn is applied first and the plan's rotation after it, so a turned
            // plan carries its pieces round with it.
            const glm::quat turn = glm::angleAxis(glm::radians(piece.rotation), glm::vec3(0, 1, 0));
            SceneObject::Instantiate(*piece.object, at, transform().rotation() * turn, &root.transform());
        }
}

}  // namespace tf
