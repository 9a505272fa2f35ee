#pragma once
#include <memory>
#include <string>

#include "debugbox/MessageSlice.h"
#include "debugbox/MessageType.h"
#include "debugbox/WindowController.h"
#include "engine/core/Event.h"

namespace Pryglass {

// A dialog: a window over every other of the box, 80 % of the screen wide,
// showing one slice. Closing the slice closes it.
class MessageController : public WindowController {
public:
    // A slice of `type` whose one "确定" closes this dialog.
    void SetMessage(const std::string& message, MessageType type);
    // Titled by the slice's type; an unknown type throws std::out_of_range
    // naming "Type" and leaves the window empty, its close button working.
    void SetMessage(std::shared_ptr<MessageSlice> slice);
    const std::shared_ptr<MessageSlice>& Slice() const { return slice_; }

    // A title and its colour by type ("提示", "警告！！！", "错误！！！", none).
    static std::string TitleOf(MessageType type);

protected:
    void PlaceFrame() override;
    bool FitsContent() const override { return true; }
    void OnDestroy() override;

private:
    std::shared_ptr<MessageSlice> slice_;
    engine::EventHandle closeHandler_ = 0;
};

}  // namespace Pryglass
