/*
 * Carries the revenue of one ad impression between the code that fills it in and the code that
 * reads it. The filling side sets the public fields of the concrete type, while readers need only
 * the read-only interface, whose getters return those fields.
 */
#pragma once
#include <optional>
#include <string>

namespace Corvelle::Analysis {

enum class MediationNetworkType { Applovin = 0, TradPlus = 1, IronSource = 2 };

// What the attribution side reads of one paid ad impression.
class IAdRevenue {
public:
    // Virtual, so that deleting through the interface also destroys the strings of the derived
    // type.
    virtual ~IAdRevenue() = default;
    virtual MediationNetworkType Source() const = 0;
    virtual double RevenueAmount() const = 0;
    virtual std::string RevenueCurrency() const = 0;
    virtual std::string RevenueNetworkName() const = 0;
    virtual std::string RevenueUnit() const = 0;
    virtual std::string Placement() const = 0;
};

// One ad impression's revenue; every field settable after construction.
class AdvertisingContext : public IAdRevenue {
public:
    // A context whose source is never set reads as Applovin, as there is no value for unknown.
    MediationNetworkType source = MediationNetworkType::Applovin;
    double revenueAmount = 0;
    std::string revenueCurrency;
    std::string revenueNetworkName;
    std::string revenueUnit;
    std::string placement;
    // Not part of IAdRevenue, so only code holding the concrete type can read it; unset differs
    // from empty text.
    std::optional<std::string> AdType;

    MediationNetworkType Source() const override { return source; }
    double RevenueAmount() const override { return revenueAmount; }
    std::string RevenueCurrency() const override { return revenueCurrency; }
    std::string RevenueNetworkName() const override { return revenueNetworkName; }
    std::string RevenueUnit() const override { return revenueUnit; }
    std::string Placement() const override { return placement; }
};

}  // namespace Corvelle::Analysis
