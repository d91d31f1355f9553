/*
 * Keeps pending and shown notifications in memory and mirrors them to a JSON file that is
 * rewritten whole after a change. The constructor reads the file, then shows what came due while
 * the game was not running. Every way of scheduling goes through Put, which stores the entry,
 * saves and then runs DeliverDue; Status and CancelAllDisplayed run DeliverDue first, so that they
 * answer for the present moment. A delivered entry stays in the list, flagged, until it is
 * cancelled or its id is scheduled again. There is no lock here, so calls must not overlap.
 */
#include "engine/backend/posix/DesktopNotifications.h"

#include <chrono>
#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include <fmt/format.h>

#include "engine/backend/posix/DesktopNotifier.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/FileAside.h"
#include "engine/platform/Log.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/PlatformBackend.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Written by Save and compared by Load: a file with another number is set aside, not interpreted,
// so raising this makes existing files start empty.
constexpr int kFormat = 1;

// An integer field within [min, max]. get<int>() would truncate a larger number, or convert a
// real (undefined beyond the type's range); such a file is not ours.
std::int64_t Integer(const json& entry, const char* key, std::int64_t min, std::int64_t max) {
    const json& value = entry.at(key);
    // Parsed integers without a minus sign are held as unsigned and compared as such: 3000000000
    // in an int field fails against 2147483647 instead of wrapping. That branch can skip min
    // because both callers pass a negative one. A real such as 3.0 fails both branches.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(max)
                          : value.is_number_integer() && value.get<std::int64_t>() >= min &&
                                value.get<std::int64_t>() <= max;
    if (!fits) throw std::runtime_error(fmt::format("\"{}\" is not an integer in range", key));
    return value.get<std::int64_t>();
}

int Int(const json& entry, const char* key) {
    return static_cast<int>(
        Integer(entry, key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Milliseconds that a WallTime can hold (about 1678 to 2262).
WallTime FireTime(const json& entry) {
    const std::int64_t ms = Integer(entry, "fireTimeMs", std::numeric_limits<std::int64_t>::min(),
                                    std::numeric_limits<std::int64_t>::max());
    // The call above lets every 64-bit integer through, so this is the check that bounds the time
    // before it is converted.
    if (!InWallTimeRange(ms)) throw std::runtime_error("fireTimeMs out of range");
    return FromUnixMilliseconds(ms);
}

}  // namespace

std::unique_ptr<LocalNotifications> platform::MakeNotificationService() {
    return std::make_unique<DesktopNotifications>(PersistentDataPath() / "notifications.json");
}

// An empty presenter selects ShowOnDesktop. DeliverDue needs the loaded entries, so it comes
// second; overdue notifications are presented before the constructor returns.
DesktopNotifications::DesktopNotifications(fs::path file, Presenter presenter)
    : file_(std::move(file)), presenter_(presenter ? std::move(presenter) : ShowOnDesktop) {
    Load();
    DeliverDue();
}

// Fills channels_ and entries_ from the file. A file that does not exist leaves both empty without
// a warning; a failure after that, from the size check to a missing or wrongly typed field, is
// thrown and ends in the recovery below the catch.
void DesktopNotifications::Load() {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    std::string reason;
    try {
        if (DataFileTooLarge(file_, reason)) throw std::runtime_error(reason);
        std::ifstream in(file_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        json doc = json::parse(text.str());
        if (Int(doc, "format") != kFormat) throw std::runtime_error("unknown format");
        for (const json& c : doc.at("channels")) {
            channels_.push_back({c.at("id").get<std::string>(), c.at("name").get<std::string>(),
                                 c.at("description").get<std::string>(), Int(c, "importance")});
        }
        for (const json& n : doc.at("notifications")) {
            Entry e;
            e.id = Int(n, "id");
            e.channel = n.at("channel").get<std::string>();
            e.notification.title = n.at("title").get<std::string>();
            e.notification.text = n.at("text").get<std::string>();
            e.notification.fireTime = FireTime(n);
            e.delivered = n.at("delivered").get<bool>();
            entries_.push_back(std::move(e));
        }
        return;
    } catch (const std::exception& e) {
        reason = e.what();
    }
    // Reading may have failed halfway, with some entries already added; they go, so that the
    // service never works with part of a file.
    channels_.clear();
    entries_.clear();
    std::string error;
    // Moved away because the next Save replaces file_, and with it the data that could not be
    // read.
    auto kept = SetFileAside(file_, "unreadable", error);
    Log::Warning(fmt::format("Notifications file {} is unreadable ({}); {}, starting empty",
                             file_.string(), reason,
                             kept ? "kept as " + kept->string() : "not kept aside: " + error));
}

void DesktopNotifications::Save() const {
    json channels = json::array();
    for (const NotificationChannel& c : channels_) {
        channels.push_back({{"id", c.id},
                            {"name", c.name},
                            {"description", c.description},
                            {"importance", c.importance}});
    }
    json notifications = json::array();
    for (const Entry& e : entries_) {
        notifications.push_back({{"id", e.id},
                                 {"channel", e.channel},
                                 {"title", e.notification.title},
                                 {"text", e.notification.text},
                                 {"fireTimeMs", ToUnixMilliseconds(e.notification.fireTime)},
                                 {"delivered", e.delivered}});
    }
    json doc = {{"format", kFormat}, {"channels", channels}, {"notifications", notifications}};
    std::string error;
    // The replace handler substitutes invalid UTF-8 in a title or text, where the default one
    // would throw. A failed save is only logged: the lists in memory stay as they are, and the
    // next Save writes them in full.
    if (!ReplaceFileAtomically(file_, doc.dump(2, ' ', false, json::error_handler_t::replace),
                               error)) {
        Log::Warning(fmt::format("Could not save notifications: {}", error));
    }
}

// Compares all entries with one reading of the clock. The presenter is called from inside the
// loop, so it must not add or remove entries of this service.
void DesktopNotifications::DeliverDue() {
    const WallTime now = WallClock::Now();
    bool changed = false;
    for (Entry& e : entries_) {
        if (e.delivered || e.notification.fireTime > now) continue;
        e.delivered = true;
        changed = true;
        // Used when the entry's channel was never registered: its id doubles as the name, and the
        // notification is still shown.
        NotificationChannel channel{e.channel, e.channel, "", 3};
        for (const NotificationChannel& c : channels_) {
            if (c.id == e.channel) channel = c;
        }
        presenter_(channel, e.notification);
    }
    // One save covers all that were shown in this pass; a pass that shows nothing does not touch
    // the file.
    if (changed) Save();
}

// The pointer is good only until entries_ next grows or shrinks.
DesktopNotifications::Entry* DesktopNotifications::Find(int id) {
    for (Entry& e : entries_) {
        if (e.id == id) return &e;
    }
    return nullptr;
}

// Inserts, or overwrites the entry that has this id, so an id appears once however often it is
// scheduled. Overwriting a delivered entry makes it pending again.
void DesktopNotifications::Put(int id, const LocalNotification& notification,
                               std::string_view channel) {
    Entry* e = Find(id);
    if (!e) e = &entries_.emplace_back();
    e->id = id;
    e->channel = std::string(channel);
    e->notification = notification;
    e->delivered = false;
    Save();
    DeliverDue();  // one already due shows at once, as the device would show it
}

// A known id is updated in place, so registering the same channel at every start adds no
// duplicates.
void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    for (NotificationChannel& c : channels_) {
        if (c.id == channel.id) {
            c = channel;
            Save();
            return;
        }
    }
    channels_.push_back(channel);
    Save();
}

void DesktopNotifications::CancelAllDisplayed() {
    // Whatever is due by now is shown first and then cleared with the rest; without this call it
    // would outlast the clearing and appear at the next use.
    DeliverDue();
    std::erase_if(entries_, [](const Entry& e) { return e.delivered; });
    Save();
}

int DesktopNotifications::Schedule(const LocalNotification& notification,
                                   std::string_view channel) {
    // Ends one above the highest positive id: with 3 and 7 in the list, id goes 1, 4, 8; with an
    // empty list it stays 1. Delivered entries count too. An entry at the largest int is passed
    // over, since adding one to it would overflow.
    int id = 1;
    for (const Entry& e : entries_) {
        if (e.id >= id && e.id < std::numeric_limits<int>::max()) id = e.id + 1;
    }
    Put(id, notification, channel);
    return id;
}

void DesktopNotifications::ScheduleWithId(const LocalNotification& notification,
                                          std::string_view channel, int id) {
    Put(id, notification, channel);
}

void DesktopNotifications::Replace(int id, const LocalNotification& notification,
                                   std::string_view channel) {
    Put(id, notification, channel);
}

// A cancelled or cleared id gives Unknown, the same as one that was never used.
NotificationStatus DesktopNotifications::Status(int id) {
    DeliverDue();
    const Entry* e = Find(id);
    if (!e) return NotificationStatus::Unknown;
    return e->delivered ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
}

// Does not run DeliverDue, so an entry that is due but not yet shown is dropped unseen. An unknown
// id removes nothing.
void DesktopNotifications::Cancel(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    Save();
}

}  // namespace engine
