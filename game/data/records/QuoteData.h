#pragma once
#include <string>

// One collected daily quote as the quote screens list it.
struct QuoteData {
    std::string date;    // "March 5th, 2026"
    std::string quote;   // the whole quote
    std::string author;  // "--" and the author
};
