#pragma once
#include <memory>

// One process-wide instance of a plain manager, made on first use.
//
//     class DataCenter : public Singleton<DataCenter> { ... };
//     DataCenter::Instance().Init();
template <class T>
class Singleton {
public:
    static T& Instance() {
        auto& slot = Slot();
        if (!slot) slot = std::make_unique<T>();
        return *slot;
    }

    virtual ~Singleton() = default;

    // Start-up work of the manager; the application root calls it.
    virtual void Init() {}
    // Forgets the instance; the next Instance() makes a new one. The old
    // object is gone when this returns, so a caller must not touch it again.
    virtual void Deinit() {
        auto old = std::move(Slot());
        (void)old;
    }

protected:
    Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};
