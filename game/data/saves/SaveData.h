#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/data/saves/SaveSerializer.h"

// One of the player's save records. Every setter marks the record dirty;
// Save hands a snapshot of a dirty record to the save writer.
class SaveData {
public:
    virtual ~SaveData() = default;

    // An independent snapshot: every field copied, the dirty flag clear.
    virtual std::unique_ptr<SaveData> CopyTo() const = 0;
    virtual void Reset() {}
    virtual std::string Key() const = 0;
    virtual std::string FileName() const = 0;
    virtual std::unique_ptr<SaveData> GetDefaultData() const = 0;
    // The serializer's defaults with the path set to FileName.
    virtual SaveSettings GetSaveSettings() const;
    // The record as the save file holds it.
    virtual SaveTree ToTree() const = 0;

    bool IsDirty() const { return _isDirty; }
    void Save();
    void Clear();

protected:
    SaveData() = default;
    SaveData(const SaveData&) = default;
    SaveData& operator=(const SaveData&) = default;

    void SetDirty(bool dirty = true) { _isDirty = dirty; }

    template <typename T>
    static std::vector<T> CopyList(const std::vector<T>& source) {
        std::vector<T> copy;
        copy.reserve(source.size());
        copy.insert(copy.end(), source.begin(), source.end());
        return copy;
    }

    bool _isDirty = false;
};

// The common plumbing of a record class: its name is its key and, with
// ".bin", its file; the default is built once per process.
template <typename Derived>
class SaveRecord : public SaveData {
public:
    std::unique_ptr<SaveData> CopyTo() const override {
        auto copy = std::make_unique<Derived>(static_cast<const Derived&>(*this));
        copy->SetDirty(false);
        return copy;
    }
    std::string Key() const override { return std::string(Derived::Name); }
    std::string FileName() const override { return std::string(Derived::Name) + ".bin"; }
    std::unique_ptr<SaveData> GetDefaultData() const override { return std::make_unique<Derived>(DefaultInstance()); }
    SaveTree ToTree() const override { return WriteSaveValue(static_cast<const Derived&>(*this)); }

    // The record used when nothing is stored. Derived may hide it to build
    // its default differently (a fresh copy each time for the level records).
    static const Derived& DefaultInstance() {
        static const Derived instance = Derived::MakeDefault();
        return instance;
    }
    static Derived MakeDefault() { return Derived(); }

protected:
    SaveRecord() = default;
};
