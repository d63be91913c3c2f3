/*
 * Frees the character one frame after the start, then writes each move into the shared stick and
 * speed and holds it for its time.
 */
#include "enemies/perception/stick_script.h"

#include "engine/core/codec.h"
#include "player/character/character.h"

namespace tf {

void StickScript::Move::Describe(Type<Move>& type) {
    type.Field("stick", &Move::stick);
    type.Field("speed", &Move::speed);
    type.Field("time", &Move::time);
}

void StickScript::Describe(Type<StickScript>& type) {
    type.Field("character", &StickScript::character);
    type.Field("stick", &StickScript::stick);
    type.Field("speed", &StickScript::speed);
    type.Field("moves", &StickScript::moves);
    type.Field("loop", &StickScript::loop);
}

void StickScript::OnStart() {
    StartRoutine(Play());
}

Routine StickScript::Play() {
    co_await NextFrame{};  // the character frees itself only after its own start
    if (Character* body = character.get()) body->SetEnabled(true);
    // An empty list ends the loop even when `loop` is set: a pass without moves never waits, so
    // repeating it would hang the frame.
    do {
        for (std::size_t i = 0; i < moves.size(); ++i) {
            const Move move = moves[i];
            stick.SetValue(move.stick);
            speed.SetValue(move.speed);
            co_await Seconds(move.time);
        }
    } while (loop && !moves.empty());
    // Lets go of the stick, or the last move would go on.
    stick.SetValue(glm::vec2(0));
    speed.SetValue(0);
}

}  // namespace tf
