#pragma once

#include "engine/scene/component.h"

namespace tf {

class OverheadText;
class Sprite;

/// Shows each money gain above the agent as a plus and a running sum, which starts again after a
/// moment without gains.
class MoneyFeedback : public Component {
public:
    static void Describe(Type<MoneyFeedback>& type);

    Ref<OverheadText> textRender;
    Ref<Sprite> moneyIcon;
    float forgetTime = 1;  // seconds after the last gain before the sum restarts; the text's lifetime

    /// The handler of the HUD's money event.
    void Flew(int amount);

    int collected() const { return collectedAmount; }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    float lastFlewTimer = 0;
    int collectedAmount = 0;
};

}  // namespace tf
