/*
 * Lets the base input field handle each event first, then calls the matching callback if one is
 * set.
 */
#include "game/ui/widgets/CuntomInputField.h"

void CuntomInputField::OnPointerUp(engine::PointerEventData& data) {
    engine::InputField::OnPointerUp(data);
    if (OnSelectAction) OnSelectAction();
}

void CuntomInputField::OnDeselect(engine::BaseEventData& data) {
    engine::InputField::OnDeselect(data);
    if (OnDeselectAction) OnDeselectAction();
}
