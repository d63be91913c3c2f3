#pragma once

#include "engine/animation/clip.h"
#include "engine/animation/controller.h"
#include "engine/animation/skeleton.h"
#include "engine/application.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tf {

/// Finds clips, animator controllers and skeletons by name, reading each content file once on first
/// use: clips/<name>.yaml, clips/animators/<name>.yaml and skeletons/<name>.yaml under the content
/// folder. What it hands out lives as long as the application.
class AnimationLibrary : public Service {
public:
    explicit AnimationLibrary(std::filesystem::path contentDir);

    /// The running application's library; throws when animation is not installed.
    static AnimationLibrary& Get();

    /// Each throws std::runtime_error with the file and the fault when the thing cannot be had.
    const AnimationClip& GetClip(std::string_view name);
    const AnimatorController& GetController(std::string_view name);
    const Skeleton& GetSkeleton(std::string_view name);

    /// Loads every clip, controller and skeleton file of the content folder; returns what is wrong
    /// with those that fail, one message each, for the content check.
    std::vector<std::string> CheckAll();

    /// Adds things made in code (tests, tools, generated content) under a name no file may then take.
    const AnimationClip& AddClip(std::string name, const ClipData& data);
    const AnimatorController& AddController(std::string name, const ControllerData& data);
    const Skeleton& AddSkeleton(std::string name, const SkeletonData& data);

private:
    const AnimationClip& BuildClip(const std::string& name, const ClipData& data);
    const ControllerData& ControllerSource(const std::string& name);
    const AnimatorController& BuildController(const std::string& name, const ControllerData& data);
    std::filesystem::path FileFor(std::string_view folder, std::string_view name) const;

    std::filesystem::path contentDir_;
    std::unordered_map<std::string, std::unique_ptr<AnimationClip>> clips_;
    std::unordered_map<std::string, ControllerData> controllerSources_;
    std::unordered_map<std::string, std::unique_ptr<AnimatorController>> controllers_;
    std::unordered_map<std::string, std::unique_ptr<Skeleton>> skeletons_;
    std::set<std::string, std::less<>> loading_;  // to catch a clip or controller that extends itself
};

}  // namespace tf
