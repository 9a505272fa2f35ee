#pragma once
#include <memory>

// One process-wide instance of T, made with T's default constructor on first
// use. Main thread only, as the game's managers are.
template <typename T>
class Singleton {
public:
    virtual ~Singleton() = default;

    static T& Instance() {
        auto& slot = Slot();
        if (!slot) slot = std::make_unique<T>();
        return *slot;
    }

    virtual void Init() {}
    // Forgets the instance; the next Instance() makes a new one.
    virtual void Deinit() { Slot().reset(); }

protected:
    Singleton() = default;

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};
