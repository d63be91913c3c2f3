#pragma once

#include "engine/scene/component.h"
#include "framework/variables/variable_reference.h"

namespace tf {

class UiImage;

/// Fills the image on its object by where a value lies between a minimum and a maximum.
class UIProgressBar : public Component {
public:
    static void Describe(Type<UIProgressBar>& type);

    FloatReference progress;
    FloatReference min;
    FloatReference max;
    bool reverse = false;  // fill from full down to empty

protected:
    /// Takes the image of its object, which it needs.
    void OnEnable() override;
    void OnFrame() override;

private:
    Ref<UiImage> img;
};

}  // namespace tf
