/*
 * A plain value that carries the texts, fire time, count and intent string of a notification,
 * filled field by field or through one constructor.
 */
#pragma once

#include "engine/base/DateTime.h"

#include <string>
#include <utility>

namespace Modules::General::Abstraction {

// One local notification.
struct NotificationData {
    std::string notificationId;
    std::string notificationTitle;
    std::string notificationText;
    Orvo::DateTime fireDate;
    int notificationShowCount = 0;
    std::string intentData;

    NotificationData() = default;
    // The title and intent string come last because they are optional: NotificationData("a",
    // "text", date, 1) leaves both empty. Inside the parentheses each name means the parameter,
    // not the field.
    NotificationData(std::string notificationId, std::string notificationText, Orvo::DateTime fireDate,
                     int notificationShowCount, std::string notificationTitle = {},
                     std::string intentData = {})
        : notificationId(std::move(notificationId)), notificationTitle(std::move(notificationTitle)),
          notificationText(std::move(notificationText)), fireDate(fireDate),
          notificationShowCount(notificationShowCount), intentData(std::move(intentData)) {}
};

} // namespace Modules::General::Abstraction
