#pragma once

namespace Corvelle::Notifications {

// A service told when the app goes to and comes back from the background.
// Services are IService as well; the module finds this face by cast.
class INotificationsService {
public:
    virtual ~INotificationsService() = default;
    virtual void OnForeground() = 0;
    virtual void OnBackground() = 0;
};

}  // namespace Corvelle::Notifications
