#pragma once

#include "engine/scene/component.h"
#include "framework/variables/variable_reference.h"

#include <glm/glm.hpp>

#include <vector>

namespace tf {

class Character;

/// For developer scenes: plays a fixed list of stick moves into the shared stick and speed, as a
/// thumb would, so that a scene shows the same run every time it opens.
class StickScript : public Component {
public:
    static void Describe(Type<StickScript>& type);

    /// One held position of the stick.
    struct Move {
        static void Describe(Type<Move>& type);

        glm::vec2 stick{0};  // x is world x, y is world z
        float speed = 0;     // the speed factor, 0 to 1
        float time = 1;      // seconds it is held
    };

    Ref<Character> character;  // freed when the script starts, as the level start would
    Vector2Reference stick;
    FloatReference speed;
    std::vector<Move> moves;
    bool loop = false;

protected:
    void OnStart() override;

private:
    Routine Play();
};

}  // namespace tf
