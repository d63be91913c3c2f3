#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace tf {

template <class T>
class Type;
class SceneObject;

/// How a floor is laid.
enum class FloorPattern { Tiles, Planks, Carpet };

/// One kind of floor, named by the character that draws it in a plan.
struct FloorKind {
    static void Describe(Type<FloorKind>& type);

    std::string key;  // one character
    FloorPattern pattern = FloorPattern::Tiles;
    Color color = Color(0.91f, 0.89f, 0.83f);
    /// The second colour of the pattern (the tiles' checker, the planks' grain, the carpet's
    /// border); unset (alpha 0) takes a shade of `color`.
    Color accent = Color(0, 0, 0, 0);
};

/// A character of a plan that places a copy of a template at its cell.
struct PlanPiece {
    static void Describe(Type<PlanPiece>& type);

    std::string key;  // one character
    Ref<SceneObject> object;
    float rotation = 0;   // degrees about y
    glm::vec2 offset{0};  // units (x, z) from the cell's centre
    std::string floor;    // the floor under it; empty: that of a neighbouring cell
};

/// A plan read from its characters: what lies in each cell and where the walls run.
class FloorGrid {
public:
    static constexpr char kWall = '#';
    static constexpr char kVoid = ' ';

    struct Cell {
        char key = kVoid;  // the character drawn there
        int floor = -1;    // index into the floor kinds, -1 for none (void, or a wall)
        int piece = -1;    // index into the pieces, -1 for none
        bool wall = false;
    };
    /// A straight wall between two cell centres, inclusive, along a row or a column.
    struct WallRun {
        glm::ivec2 from{0};  // (column, row from the bottom)
        glm::ivec2 to{0};
    };

    /// Reads the plan: the last line is the near end (z = 0), the first the far end. Throws
    /// `std::invalid_argument` naming the line and column of a character that no kind or piece
    /// gives, or of a cell whose floor cannot be told.
    FloorGrid(const std::string& plan, const std::vector<FloorKind>& floors, const std::vector<PlanPiece>& pieces);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    const Cell& at(int column, int row) const;
    bool Inside(int column, int row) const { return column >= 0 && row >= 0 && column < columns_ && row < rows_; }
    bool IsWall(int column, int row) const { return Inside(column, row) && at(column, row).wall; }
    /// The floor of a cell, or of the first floored neighbour of a wall cell in that direction.
    int FloorToward(int column, int row, int dc, int dr) const;
    /// Walls merged into the longest straight runs; a lone wall cell is a run of one cell.
    std::vector<WallRun> WallRuns() const;

private:
    int columns_ = 0;
    int rows_ = 0;
    std::vector<Cell> cells_;
};

/// Builds a level's floor from its plan drawn in characters: floors that change by room, thick
/// walls with a darker skirting and a lighter cap, the walls' and floor's colliders (from which
/// the navigation mesh is baked), the tower the floor stands on, and the pieces the legend places.
/// One cell is `cell` units; column c, row r (counted from the bottom line) has its centre at
/// x = (c - (columns - 1) / 2) * cell, z = r * cell.
class FloorPlan : public Component {
public:
    static void Describe(Type<FloorPlan>& type);

    /// The world position of a cell's centre.
    glm::vec3 CellCenter(int column, int row) const;
    const FloorGrid* grid() const { return grid_.get(); }

    std::string plan;
    std::vector<FloorKind> floors;
    std::vector<PlanPiece> legend;
    float cell = 1;              // units a character covers each way
    float wallThickness = 0.4f;  // units
    float wallHeight = 1.8f;     // units
    Color wallColor = Color(0.5f, 0.65f, 0.72f);
    Color towerColor = Color(0.6f, 0.65f, 0.74f);
    float towerHeight = 40;            // units down to the street
    std::string wallsLayer = "Walls";  // the layer of the walls' colliders (Default when unknown)

protected:
    void OnCreate() override;

private:
    void BuildFloor(SceneObject& root);
    void BuildWalls(SceneObject& root);
    void BuildTower(SceneObject& root);
    void PlacePieces(SceneObject& root);

    std::shared_ptr<FloorGrid> grid_;
};

}  // namespace tf
