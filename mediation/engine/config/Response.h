#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Record.h"
#include "mediation/engine/config/AdsGlobalConfig.h"
#include "mediation/engine/config/MediationController.h"

namespace Tarnwick::Core {

// The configuration proper: the placements and the app-wide settings.
struct ResponseData {
    std::string app_id;
    std::vector<MediationController> controller;
    AdsGlobalConfig config_global;
    std::string ip_country;        // the country of the caller's address
    int do_not_sell_region = -1;   // 1: the user is in a do-not-sell region

    QM_FIELDS(ResponseData, app_id, controller, config_global, ip_country, do_not_sell_region)

    const std::string& AppId() const { return app_id; }
    const std::vector<MediationController>& Controllers() const { return controller; }
    const AdsGlobalConfig& GlobalConfig() const { return config_global; }
    const std::string& IpCountry() const { return ip_country; }
    int DoNotSellRegion() const { return do_not_sell_region; }

    bool operator==(const ResponseData&) const = default;
};

// The mediation configuration as the server answers it, and as the cache,
// the default and the monitor configuration files hold it: each JSON key is
// a field's name, unknown keys are ignored and missing ones keep the default.
struct Response {
    std::string status;  // "ok" on success
    int errno_ = 0;      // "errno"
    std::optional<ResponseData> data;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("status", &Response::status), engine::Field("errno", &Response::errno_),
                          engine::Field("data", &Response::data)};
    }

    // None for a JSON null; throws on text that is not JSON or a value of
    // the wrong type (engine::JsonError names the field).
    static std::optional<Response> Parse(std::string_view text);

    bool operator==(const Response&) const = default;
};

}  // namespace Tarnwick::Core
