#pragma once
#include <string>

// What the player's records report as they change. The analytics reporter
// implements it and the game's root wires it (Wired<IRecordReporter>);
// with nothing wired the change is kept and nothing is reported.
class IRecordReporter {
public:
    // `num` is negative for a spend.
    virtual void ReportCoinChange(const std::string& scene, int num) = 0;
    virtual void ReportQuoteCollect(int quote_id, const std::string& date) = 0;
    // The daily-task reward claim of task `which`.
    virtual void ReportPurchaseClick(int which) = 0;

protected:
    ~IRecordReporter() = default;
};
