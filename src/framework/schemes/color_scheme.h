#pragma once

#include "engine/content/asset.h"
#include "engine/core/event.h"
#include "framework/schemes/pattern_so.h"
#include "framework/schemes/scheme_data.h"

#include <string>
#include <vector>

namespace tf {

/// A second-generation colour scheme: a list of targets, each with the patterns that say which of
/// its values are set, and the scheme's values for them. Applying writes every value into its
/// target (materials, the global ambient light and fog, shared variables); reading does the reverse.
class ColorScheme : public Asset {
public:
    /// One pattern on a target, and the scheme's slot for each of its elements that is not constant.
    struct PatternAndData {
        static void Describe(Type<PatternAndData>& type);

        void SetToTarget(const TargetElement& target) const;
        void GetFromTarget(const TargetElement& target);
        /// False when the slots had to be made afresh for the pattern, from the target's values.
        bool Validate(TargetElement& targetElement);

        Ref<PatternSO> pattern;
        std::vector<DataElement> data;
        std::string arrayLabel = "data";  // the caption of the slots

    private:
        bool ShouldInit(const TargetElement& target) const;
        void Init(TargetElement& target);
    };

    /// One target and its patterns.
    struct ColorSchemeElement {
        static void Describe(Type<ColorSchemeElement>& type);

        void SetToTarget() const;
        void GetFromTarget();
        bool Validate();

        TargetElement target;
        std::vector<PatternAndData> patterns;
        std::string arrayLabel = "Patterns";  // the caption of the patterns
    };

    static void Describe(Type<ColorScheme>& type);

    /// Writes every value into its target.
    void ApplyPublic() const;
    /// Brings every element in line with its pattern (remaking the slots of one whose pattern
    /// changed, from the target's values); applies the scheme when `autoUpdate` is set and all was
    /// in line, and clears `autoUpdate` otherwise.
    void Validate();

    bool autoUpdate = false;
    std::vector<ColorSchemeElement> elements;
    /// Raised after `Apply`; not stored.
    Event<> OnApply;

private:
    /// Writes every value, then raises `OnApply`.
    void Apply();
    /// Reads every target back into the scheme.
    void Read();
};

}  // namespace tf
