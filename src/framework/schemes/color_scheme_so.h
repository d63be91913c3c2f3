#pragma once

#include "engine/content/asset.h"
#include "framework/schemes/color_scheme_pattern.h"

#include <string>
#include <vector>

namespace tf {

class ColorVariable;
class FloatVariable;
class SceneObject;

/// A first-generation colour scheme: for each pattern it uses, the concrete targets and, per target,
/// the values in typed lists. Applying it writes every value into its target; materials are shared,
/// so every renderer that uses one changes.
class ColorSchemeSO : public Asset {
public:
    /// One target of a pattern and its values. Walking the pattern's elements in order, each element
    /// of data kind k takes the next slot of list k.
    struct ConfigurationElement {
        static void Describe(Type<ConfigurationElement>& type);

        void SetPattern(ColorSchemePattern* pattern) { myPattern = pattern; }
        /// Every list position back to 0.
        void ResetCounters();
        /// Empties the lists, then gives each element of the pattern one default slot of its kind.
        void SetAllArrays();
        /// Each list holds one slot per element of its kind.
        bool CheckValidity() const;
        /// The value at the current position of the element's list, which then advances; none for
        /// an element that takes no value.
        SchemeValue GetData(int elementN);
        /// Stores `obj` at the current position of the element's list, after advancing it unless
        /// `setToPrevElement`.
        void SetData(int elementN, const SchemeValue& obj, bool setToPrevElement);
        /// Writes every value into the target.
        void SetToGO();
        /// Reads every value back from the target.
        void GetFromGO();
        /// Walks both elements' values in step; it writes nothing, as no blend of two schemes is
        /// defined.
        void Interpolate(ConfigurationElement& other, float f);

        Ref<SceneObject> tarGO;
        Ref<Material> tarMat;
        Ref<ColorVariable> tarCol;
        Ref<FloatVariable> tarFloat;

        std::vector<Color> colorData;
        std::vector<float> floatData;
        std::vector<int> intData;
        std::vector<Ref<Texture>> textureData;
        std::vector<Ref<Material>> materialData;
        std::vector<Ref<Asset>> spriteData;
        std::vector<Gradient> gradientData;

        /// The pattern whose elements these values feed; the configuration's pattern when not given.
        Ref<ColorSchemePattern> myPattern;

        // Where each list stands during a pass; every pass starts them at 0.
        int nColor = 0, nFloat = 0, nInt = 0, nTexture = 0, nMaterial = 0, nSprite = 0, nGradient = 0;

    private:
        const ColorSchemePattern& Pattern() const;
        RefConnector* Connector() const;
        int& Position(int kind);
        std::size_t Size(int kind) const;
    };

    /// One pattern and its targets.
    struct PatternConfiguration {
        static void Describe(Type<PatternConfiguration>& type);

        void SetToGO();
        void GetFromGO();
        /// Resets, with their values lost, the elements whose lists do not fit the pattern.
        void CheckValidity();
        /// Whether `other` uses the same pattern on the same targets; the first difference is logged
        /// under the two schemes' names.
        bool CheckValidityInterpolate(const std::string& name1, const std::string& name2,
                                      const PatternConfiguration& other) const;
        void SetPattern(ColorSchemePattern* newPattern);
        void InterpolateToGO(PatternConfiguration& patConfig, float f);

        Ref<ColorSchemePattern> pattern;
        std::vector<ConfigurationElement> elements;
    };

    static void Describe(Type<ColorSchemeSO>& type);

    /// Writes the whole scheme into the game.
    void SetSchemeToGame();
    /// Reads the game's current values into the scheme.
    void GetSchemeFromGame();
    /// Whether the two schemes address the same targets with the same patterns, whatever their values.
    bool isSame(const ColorSchemeSO& other) const;

    bool autoupdate = false;  // for editing: apply after each change
    std::vector<PatternConfiguration> elements;

protected:
    void OnLoad() override;
};

}  // namespace tf
