#pragma once

#include <memory>

namespace resources {

// The lazily made single instance of one manager class T. The instance is stored before its
// Init runs, so Init may use Instance() itself.
template <class T>
class ResourceSingleton {
public:
    virtual ~ResourceSingleton() = default;

    static T& Instance() {
        if (!m_instance) {
            m_instance = std::make_unique<T>();
            m_instance->Init();  // the result is not looked at
        }
        return *m_instance;
    }
    static bool HasInstance() { return m_instance != nullptr; }

    virtual bool Init() { return true; }
    // Forgets the instance, so the next access makes a new one. The object itself is kept
    // until the next UnInit or reset, since this runs inside one of its own methods.
    virtual bool UnInit() {
        ms_retired = std::move(m_instance);
        return true;
    }

    // Drops the instance without its UnInit (tests).
    static void DestroyForTests() {
        ms_retired.reset();
        m_instance.reset();
    }

private:
    static inline std::unique_ptr<T> m_instance;
    static inline std::unique_ptr<T> ms_retired;
};

}  // namespace resources
