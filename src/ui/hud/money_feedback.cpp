/*
 * Turns the HUD's money events into one growing "+sum" text over the agent. OnStart subscribes
 * Flew to the game menu's event, Flew adds each gain to the sum and shows it, and OnFrame clears
 * the sum after a pause. Both the buzz and the reset read the same timer, which each handled gain
 * sets back to zero.
 */
#include "ui/hud/money_feedback.h"

#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/render/sprite.h"
#include "flow/services/singleton_haptic.h"
#include "ui/hud/overhead_text.h"
#include "ui/hud/ui_connector.h"
#include "ui/hud/ui_game_menu.h"

namespace tf {
namespace {

constexpr float kHapticQuiet = 0.15f;  // seconds without gains before the next one buzzes
constexpr int kPriority = 1;

}  // namespace

void MoneyFeedback::Describe(Type<MoneyFeedback>& type) {
    type.Field("textRender", &MoneyFeedback::textRender).Required();
    type.Field("moneyIcon", &MoneyFeedback::moneyIcon);
    type.Field("forgetTime", &MoneyFeedback::forgetTime);
}

void MoneyFeedback::OnStart() {
    // Without a game menu at start nothing is subscribed, and no later attempt is made.
    if (UIGameMenu* menu = UIConnector::GetGameMenu()) menu->EventMoneyFlyIn.Add(this, &MoneyFeedback::Flew);
}

void MoneyFeedback::OnFrame() {
    lastFlewTimer += Time::deltaTime();
    if (lastFlewTimer > forgetTime) collectedAmount = 0;
}

void MoneyFeedback::Flew(int amount) {
    if (!enabled()) return;
    // This has to be tested before the timer is reset below. Gains arriving 0.1 s apart buzz only
    // on the first, since the timer never passes 0.15 between them.
    if (lastFlewTimer > kHapticQuiet) {
        SingletonHaptic::ForceHaptic(HapticTypes::Selection);
    }
    lastFlewTimer = 0;
    collectedAmount += amount;
    // Gains of 5, 10 and 5 in quick succession read +5, +15 and +20. The text lives for
    // `forgetTime`, the same span after which the sum restarts.
    if (textRender)
        textRender->SetTextWithIcon(kPriority, "+" + std::to_string(collectedAmount), Color::kWhite, moneyIcon,
                                    forgetTime);
}

}  // namespace tf
