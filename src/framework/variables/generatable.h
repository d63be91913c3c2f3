#pragma once

#include "engine/content/asset.h"

#include <string>

namespace tf {

template <class T>
class Type;

/// An asset that can be copied for one object, so that the object stops sharing it with others.
class IGeneratable {
public:
    virtual ~IGeneratable() = default;
    /// A copy of this asset named "<name> [<generatedName>]", living for the run.
    virtual IGeneratable* GetClone(const std::string& generatedName) = 0;
};

/// A field that holds one cloneable asset (a variable reference), through which per-object copies
/// are swapped in and the data of slots that share an asset is copied between them.
class IGeneratableSlot {
public:
    virtual ~IGeneratableSlot() = default;
    /// Whether the slot reads and writes its asset (rather than a value of its own).
    virtual bool UsesRef() const = 0;
    virtual IGeneratable* GetRef() const = 0;
    /// Holds `newRef` when it is of the slot's kind, otherwise nothing.
    virtual void SetRef(IGeneratable* newRef) = 0;
    /// Takes over the data of another slot of the same value type.
    virtual void SetData(const IGeneratableSlot& slot) = 0;
};

/// Base of the assets that generated objects may copy: the shared variables and the triggers.
/// The copy is made through the field table, so it holds every stored field of the source.
class GeneratableAsset : public Asset, public IGeneratable {
public:
    static void Describe(Type<GeneratableAsset>& type);

    IGeneratable* GetClone(const std::string& generatedName) override;

protected:
    GeneratableAsset() = default;
};

/// The asset behind an `IGeneratable`, for handing it to `Ref` fields; nullptr for none.
Asset* AsAsset(IGeneratable* generatable);

}  // namespace tf
