#pragma once
// A window that is made when it is first used rather than when the program starts: it holds the
// window, or the way to make it, and makes it at the first reach for it or when told to. Whoever
// makes the window owns it; assigning a window made already (or none) drops a way not yet taken.

#include <functional>
#include <utility>

template <class T> class TDeferredForm {
  public:
    TDeferredForm() = default;
    TDeferredForm(const TDeferredForm&) = delete;
    TDeferredForm& operator=(const TDeferredForm&) = delete;

    TDeferredForm& operator=(T* form) {
        form_ = form;
        make_ = nullptr;
        return *this;
    }
    // `make` assigns the window it makes; it runs once, at the first use or at Make().
    void MakeLater(std::function<void()> make) {
        form_ = nullptr;
        make_ = std::move(make);
    }
    // Makes the window now if it is still to be made; what `make` throws goes to the caller.
    void Make() {
        if (auto make = std::exchange(make_, nullptr)) make();
    }
    T* Get() {
        Make();
        return form_;
    }
    T* operator->() { return Get(); }
    // True once the window has been made (or given).
    bool Made() const { return form_ != nullptr; }
    // True when there is a window, made or to be made.
    explicit operator bool() const { return form_ != nullptr || make_ != nullptr; }

  private:
    T* form_ = nullptr;
    std::function<void()> make_;
};
