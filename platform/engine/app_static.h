#pragma once
// Process-wide gameplay statics that live for one Application run: every
// AppStatic returns to its initial value when an Application starts, so a test
// or a "restarted app" never sees the previous run's values.
//
//   struct MainMenuControllerScript { static inline AppStatic<int> Carrier_LevelIndex{0}; };
#include <utility>

namespace wh {

class AppStaticBase {
public:
    AppStaticBase();
    virtual ~AppStaticBase();
    AppStaticBase(const AppStaticBase&) = delete;
    AppStaticBase& operator=(const AppStaticBase&) = delete;
    /// Returns every AppStatic to its initial value (the Application calls this on start).
    static void resetAll();

protected:
    virtual void reset() = 0;
};

template <class T>
class AppStatic : public AppStaticBase {
public:
    explicit AppStatic(T initial = T{}) : initial_(initial), value_(std::move(initial)) {}
    AppStatic& operator=(T value) {
        value_ = std::move(value);
        return *this;
    }
    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T& get() { return value_; }
    const T& get() const { return value_; }
    T* operator->() { return &value_; }

protected:
    void reset() override { value_ = initial_; }

private:
    T initial_;
    T value_;
};

}  // namespace wh
