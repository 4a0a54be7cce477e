// The root of the platform's object model: TObject, components that own components, and the
// event types the forms bind their handlers to.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct PropertyDef;
class PropertyReader;

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// A handler that takes the object that raised the event and ignores it or not.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// Modifier keys and mouse buttons held during a key-down; bit set.
enum TShiftStateBits : std::uint8_t { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
using TShiftState = std::uint8_t;
// Key-down handler: Key is the Windows virtual-key code (virtual_keys.h).
using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)>;

// A component owns the components made with it as owner and frees them with itself.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    // Owned components in the order they were made.
    const std::vector<std::unique_ptr<TComponent>>& Components() const { return components_; }
    // Takes one entry of the component's form definition (form_reader.h); false when this
    // kind of component has no such property. Each kind reads its own and hands the rest on.
    virtual bool readProperty(const PropertyDef& property, PropertyReader& reader);

protected:
    // Frees the owned components, the last made first (a control goes before its parent).
    // Derived classes call it first thing in their destructor when their owned components
    // may still reach them.
    void destroyComponents();

private:
    TComponent* owner_;
    std::string name_;
    std::vector<std::unique_ptr<TComponent>> components_;
    friend class TComponentOwnership;
};

// Makes a component of class T owned by `owner` (which frees it), or by the caller when
// `owner` is null. Returns the new component.
template <class T, class... Args> T* makeOwned(TComponent* owner, Args&&... args);

// --- implementation of the template ---
class TComponentOwnership {
public:
    static void adopt(TComponent& owner, std::unique_ptr<TComponent> child) {
        owner.components_.push_back(std::move(child));
    }
};

template <class T, class... Args> T* makeOwned(TComponent* owner, Args&&... args) {
    auto made = std::make_unique<T>(owner, std::forward<Args>(args)...);
    T* raw = made.get();
    if (owner)
        TComponentOwnership::adopt(*owner, std::move(made));
    else
        made.release(); // unowned: lives until the program ends, as the game expects
    return raw;
}
