#pragma once
#include <string>

#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

class QuotesList;

// The quotes of every completed daily challenge, newest first.
class UIQuoteView : public UI::UIView {
public:
    ::QuotesList* QuotesList = nullptr;

    void OnButtonClick(const std::string& buttonName) override;

    class UIQuote : public UI::UIViewWindow<UIQuoteView> {
    protected:
        void OnVisible() override;
    };
};

using UIQuote = UIQuoteView::UIQuote;
