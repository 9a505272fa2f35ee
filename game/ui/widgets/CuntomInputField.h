#pragma once
#include <functional>

#include "engine/ui/InputField.h"

// An input field that tells when it is tapped and when it loses the focus.
class CuntomInputField : public engine::InputField {
public:
    std::function<void()> OnSelectAction;
    std::function<void()> OnDeselectAction;

    void OnPointerUp(engine::PointerEventData& data) override;
    void OnDeselect(engine::BaseEventData& data) override;
};
