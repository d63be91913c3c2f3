#pragma once

#include "engine/core/object.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace tf {

/// Base of the data assets (shared variables, triggers, tuning tables): loaded from the content folder
/// on first use, shared by identity and living for the run. Its name is the file's base name
/// ("_Speed" for variables/_Speed.yaml), which game code builds store keys from.
class Asset : public Object {
public:
    static constexpr bool kIsAsset = true;

    /// The content path it was loaded from, without ".yaml" ("variables/_Speed"); empty for a clone.
    const std::string& path() const { return path_; }

protected:
    /// Called once its fields are set: after loading (assets it points at exist, though in a cycle one
    /// of them may still be filling) and after cloning.
    virtual void OnLoad() {}

private:
    friend class ContentAccess;
    std::string path_;
};

/// The run's assets, by content path.
class Assets {
public:
    /// The asset at `path`: "variables/stick" for variables/stick.yaml (which names its class with
    /// `type:`), or a path with its extension for kinds that a registered loader reads
    /// ("sprites/coin.svg"). Loaded on first use; throws `ContentError`.
    static Asset& Load(std::string_view path);
    template <class T>
    static T& Load(std::string_view path) {
        Asset& asset = Load(path);
        if (auto* typed = dynamic_cast<T*>(&asset)) return *typed;
        ThrowWrongType(asset, typeid(T));
    }

    /// A copy of `original` made through its field table, named `name`, living for the run.
    static Asset& Clone(const Asset& original, std::string name);
    template <class T>
    static T& Clone(const T& original, std::string name) {
        return static_cast<T&>(Clone(static_cast<const Asset&>(original), std::move(name)));
    }

    /// Reads the file at `file` as an asset; throws on a bad file.
    using Loader = std::function<std::unique_ptr<Asset>(const std::filesystem::path& file)>;
    /// Lets an engine folder load files with this extension (".svg") as assets.
    static void RegisterLoader(std::string extension, Loader loader);
    /// nullptr when no loader reads this extension.
    static const Loader* FindLoader(std::string_view extension);

    /// Lets an engine folder claim the files of the content folder that it reads by itself rather
    /// than as assets (shaders, the pictures that sprites name), so that the content check knows
    /// them. In `pattern`, * stands for any part of one name and ** for any number of folders:
    /// "shaders/*.shader", "**/*.svg".
    static void RegisterReadFiles(std::string pattern);
    /// Whether a registered loader or pattern reads the file at this content path.
    static bool IsRead(std::string_view path);

private:
    [[noreturn]] static void ThrowWrongType(const Asset& asset, const std::type_info& wanted);
};

}  // namespace tf
