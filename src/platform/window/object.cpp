// Components own the components made with them as owner and free them with themselves.
#include "object.h"

#include "form_reader.h"

TComponent::TComponent(TComponent* owner) : owner_(owner) {}

TComponent::~TComponent() {
    destroyComponents();
}

void TComponent::destroyComponents() {
    // One at a time from the back: a component's destructor may still look at its siblings.
    while (!components_.empty()) {
        std::unique_ptr<TComponent> last = std::move(components_.back());
        components_.pop_back();
        last.reset();
    }
}

bool TComponent::readProperty(const PropertyDef&, PropertyReader&) {
    return false;
}
