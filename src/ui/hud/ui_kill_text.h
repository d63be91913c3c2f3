#pragma once

#include "framework/timers/singleton_mono.h"

#include <string>
#include <vector>

namespace tf {

class Camera;
class RectTransform;
class Text;

/// Puts the combo words on screen: each word takes a free text slot, springs up, rises and fades.
class UIKillText : public SingletonMono<UIKillText> {
public:
    static void Describe(Type<UIKillText>& type);

    Ref<Camera> cam;
    std::vector<Ref<Text>> texts;  // the word slots
    Ref<RectTransform> canvasRect;

    /// Shows a word in the first slot that has been free for two seconds of real time; with none
    /// free the word is dropped.
    void PlaceText(std::string text, bool big);

protected:
    void OnCreate() override;

private:
    std::vector<double> textsTime;  // real time of each slot's last use
};

}  // namespace tf
