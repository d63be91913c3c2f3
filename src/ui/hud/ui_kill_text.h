#pragma once

#include "framework/timers/singleton_mono.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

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

    /// The canvas point over a world point.
    glm::vec2 WorldToCanvas(glm::vec3 world) const;

private:
    std::vector<double> textsTime;  // real time of each slot's last use
};

/// The praise-word twin of the combo words: the same slots and motion, with a random praise word,
/// and a form that places the word over a point of the world.
class UIHappyText : public Component {
public:
    static void Describe(Type<UIHappyText>& type);

    Ref<Camera> cam;
    std::vector<Ref<Text>> texts;
    Ref<RectTransform> canvasRect;
    std::vector<std::string> happyWords{"SUCH WOW!",   "AMAZING!", "EXCELLENT!", "DAAAAAMN!!", "OMG!",
                                        "INCREDIBLE!", "NOICE!",   "WONDERFUL!", "BUT HOW?!",  "UNSTOPPABLE!",
                                        "FANTASTIC!",  "SIC!",     "GODLIKE!",   "AWESOME!"};

    /// The first that woke.
    static Ref<UIHappyText> instance();

    void PlaceText(glm::vec3 pos, bool happy, std::string text);
    void PlaceText(bool happy, std::string text);
    /// The canvas point over a world point.
    glm::vec2 WorldToCanvas(glm::vec3 world) const;

protected:
    void OnCreate() override;

private:
    Text* Place(bool happy, std::string text, bool restore);

    std::vector<double> textsTime;
};

}  // namespace tf
