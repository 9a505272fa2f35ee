/*
 * Two plain value types that carry a sale: one identifies it by event, the other adds a
 * transaction id. Both take their strings by value and move them into public fields, without
 * validating anything.
 */
#pragma once
#include <string>

namespace Corvelle::Analysis {

// A revenue report for the attribution back-ends.
class RevenueEvent {
public:
    std::string EventName;
    std::string EventToken;
    double Value = 0;
    std::string Currency;

    RevenueEvent(std::string eventName, std::string eventToken, double value, std::string currency)
        : EventName(std::move(eventName)), EventToken(std::move(eventToken)), Value(value),
          Currency(std::move(currency)) {}
    std::string ToString() const;
};

// A purchase report for the attribution back-ends.
class Transaction {
public:
    std::string TransactionId;
    std::string EventName;
    std::string EventToken;
    double Revenue = 0;
    std::string Currency;

    // The three leading strings share a type, so swapped arguments still compile; note that the
    // transaction id comes third here but is the first field.
    Transaction(std::string eventName, std::string eventToken, std::string transactionId, double revenue,
                std::string currency)
        : TransactionId(std::move(transactionId)), EventName(std::move(eventName)),
          EventToken(std::move(eventToken)), Revenue(revenue), Currency(std::move(currency)) {}
    std::string ToString() const;
};

}  // namespace Corvelle::Analysis
