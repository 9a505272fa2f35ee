#pragma once

namespace engine {
class GameObject;
class Text;
}

// One row of the quotes list: its three texts under the row's root.
class QuotesListHolder {
public:
    explicit QuotesListHolder(engine::GameObject* root);

    engine::GameObject* root = nullptr;
    engine::Text* dateTxt = nullptr;
    engine::Text* contentTxt = nullptr;
    engine::Text* nameTxt = nullptr;
    int ItemIndex = -1;
};
