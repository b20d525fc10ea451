/*
 * Appends events to a log file and serves remote values from a JSON file. The constructor restores
 * the collection switch, which LogEvent consults before writing. Remote values pass through two
 * stages: FetchAsync fills fetched_, and Activate copies it to active_, so a fetch alone changes
 * nothing that is read. Find looks in active_ and then in defaults_ for both getters. Values are
 * held as text whatever their source, and GetLong parses them on each read.
 */
#include "platform/analytics/LocalAnalytics.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "core/Logger.h"

namespace larkspur {

namespace {

using ordered_json = nlohmann::ordered_json;

// The result is a view into the caller's text, so it must not outlive it. The cast to unsigned
// char matters because std::isspace is undefined for negative values, which a plain char can hold.
std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

LocalAnalytics::LocalAnalytics(const INetworkReachability& network, LocalAnalyticsOptions options)
    : network_(network), options_(std::move(options)) {
    // Filled in once here so that LogEvent can call now() without a check; calling an empty
    // std::function would throw.
    if (!options_.now) options_.now = [] { return std::chrono::system_clock::now(); };
    LoadSettings();
}

std::filesystem::path LocalAnalytics::RemoteConfigPath() const {
    // A file named in the options is used as given and is not joined to the data folder.
    return options_.remoteConfigFile ? *options_.remoteConfigFile : options_.dataFolder / RemoteConfigFileName;
}

// The callback runs before this method returns, on the caller's thread.
void LocalAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    if (done) done(DependencyStatus::Available);
}

// --- events ---

bool LocalAnalytics::IsValidEventName(std::string_view name) {
    if (name.empty() || name.size() > 40) return false;
    if (!std::isalpha(static_cast<unsigned char>(name.front()))) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// Gives, for example, 1970-01-01T00:00:01.005Z for 1005 ms after the epoch: 1 second and 5 ms.
std::string LocalAnalytics::FormatTimestamp(std::chrono::system_clock::time_point t) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    int64_t millis = ms % 1000;
    // Division truncates toward zero, so a time before 1970 leaves a negative remainder. For -1
    // ms, seconds is 0 and millis is -1; borrowing a second gives -1 and 999, printed as
    // 1969-12-31T23:59:59.999Z.
    if (millis < 0) {
        millis += 1000;
        --seconds;
    }
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

void LocalAnalytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    // Checked ahead of the collection switch, so a bad name throws even while collection is off.
    if (!IsValidEventName(name))
        throw std::invalid_argument("analytics: the event name '" + std::string(name) +
                                    "' is not 1 to 40 letters, digits or underscores starting with a letter");
    if (!collectionEnabled_) return;

    ordered_json line;
    line["time"] = FormatTimestamp(options_.now());
    line["event"] = std::string(name);
    ordered_json params = ordered_json::object();
    // Parameters sharing a name collapse into one entry holding the last value. An empty list
    // still writes "parameters":{} because params starts as an object rather than null.
    for (const auto& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    line["parameters"] = std::move(params);

    std::error_code ec;
    // The error code is not examined here: if the folder cannot be made, opening the log fails too
    // and the check after the flush throws.
    std::filesystem::create_directories(options_.dataFolder, ec);
    std::ofstream out(LogPath(), std::ios::app | std::ios::binary);
    out << line.dump() << '\n';
    // Pushes the buffered line out before the stream is tested; otherwise a failed write could
    // surface only in the destructor, which reports nothing.
    out.flush();
    if (!out) throw std::runtime_error("analytics: cannot write to " + LogPath().string());
}

// --- the collection switch, kept across runs ---

void LocalAnalytics::LoadSettings() {
    const auto path = options_.dataFolder / SettingsFileName;
    std::ifstream in(path, std::ios::binary);
    if (!in) return;  // never switched: collection is on
    try {
        const auto settings = nlohmann::json::parse(in);
        // A missing key or a value that is not a boolean throws here, so it ends in the handler
        // below just as broken JSON does.
        collectionEnabled_ = settings.at("collectionEnabled").get<bool>();
    } catch (const std::exception& e) {
        // Unreadable: keep quiet rather than collect from a player who may have said no.
        collectionEnabled_ = false;
        Logger::LogErrorFormat("analytics: {0} is unreadable ({1}); collection stays off", path.string(), e.what());
    }
}

void LocalAnalytics::SaveSettings() const {
    const auto path = options_.dataFolder / SettingsFileName;
    std::error_code ec;
    std::filesystem::create_directories(options_.dataFolder, ec);
    // Truncation replaces the previous setting, leaving one object such as
    // {"collectionEnabled":false}, the shape LoadSettings expects.
    std::ofstream out(path, std::ios::trunc | std::ios::binary);
    out << nlohmann::json{{"collectionEnabled", collectionEnabled_}}.dump() << '\n';
    out.flush();
    if (!out) throw std::runtime_error("analytics: cannot write " + path.string());
}

void LocalAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    // Set before saving, so the new choice holds for this run even when SaveSettings throws.
    collectionEnabled_ = enabled;
    SaveSettings();
}

// --- remote configuration ---

void LocalAnalytics::SetDefaults(const std::map<std::string, RemoteValue>& defaults) {
    // Merges into the existing defaults: a repeated key takes the new value, and keys not
    // mentioned stay. Whole numbers become decimal text, so 5 is stored as "5", like a number read
    // from the file.
    for (const auto& [key, value] : defaults) {
        defaults_[key] = std::visit(
            [](const auto& v) -> std::string {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                    return v;
                else
                    return std::to_string(v);
            },
            value);
    }
}

std::variant<LocalAnalytics::Values, std::string> LocalAnalytics::ReadRemoteConfig() const {
    const auto path = RemoteConfigPath();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return "no remote configuration at " + path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot read " + path.string();
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number past a double's range
        return path.string() + " is not valid JSON: " + e.what();
    }
    if (!document.is_object()) return path.string() + ": expected an object of keys and values";
    Values values;
    // One unsupported value rejects the whole file, so a fetch never delivers part of a
    // configuration. Numbers keep their JSON form: 5 becomes "5", which GetLong accepts, but 5.0
    // becomes "5.0", which it refuses.
    for (const auto& [key, value] : document.items()) {
        if (value.is_string())
            values[key] = value.get<std::string>();
        else if (value.is_boolean())
            values[key] = value.get<bool>() ? "true" : "false";
        else if (value.is_number())
            values[key] = value.dump();
        else
            return path.string() + ": the value of \"" + key + "\" is " +
                   (value.is_null()    ? "null"
                    : value.is_array() ? "an array"
                                       : "an object") +
                   "; expected a number, a text or true/false";
    }
    return values;
}

// Completes before returning, with the status and error already set when done runs. A failure
// leaves fetched_ and fetchedPending_ alone, so an earlier fetch that was not yet activated can
// still be.
void LocalAnalytics::FetchAsync(std::chrono::seconds, std::function<void()> done) {
    if (!network_.IsNetworkReachable()) {
        lastFetchStatus_ = LastFetchStatus::Failure;
        lastFetchError_ = "the network is offline";
    } else {
        auto result = ReadRemoteConfig();
        if (auto* values = std::get_if<Values>(&result)) {
            fetched_ = std::move(*values);
            fetchedPending_ = true;
            lastFetchStatus_ = LastFetchStatus::Success;
            lastFetchError_.clear();
            // Levels are ordered from Verbose up to Assert, so this message appears at Verbose,
            // Debug and Info. The failure message below ignores the level.
            if (logLevel_ <= SdkLogLevel::Info)
                Logger::LogFormat("remote configuration: {0} values from {1}", fetched_.size(),
                                  RemoteConfigPath().string());
        } else {
            lastFetchStatus_ = LastFetchStatus::Failure;
            lastFetchError_ = std::get<std::string>(result);
        }
    }
    if (lastFetchStatus_ == LastFetchStatus::Failure)
        Logger::LogErrorFormat("remote configuration: fetch failed: {0}", lastFetchError_);
    if (done) done();
}

bool LocalAnalytics::Activate() {
    if (!fetchedPending_) return false;
    // Replaces the active set as a whole: a key absent from the latest fetch falls back to its
    // default instead of keeping its old value.
    active_ = fetched_;
    fetchedPending_ = false;
    return true;
}

// The pointer refers to an entry inside one of the maps, so use it before the next Activate or
// SetDefaults. Null means the key is in neither.
const std::string* LocalAnalytics::Find(std::string_view key) const {
    if (auto it = active_.find(key); it != active_.end()) return &it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return &it->second;
    return nullptr;
}

int64_t LocalAnalytics::GetLong(std::string_view key) const {
    const std::string* text = Find(key);
    if (!text) return 0;
    std::string_view digits = Trim(*text);
    // std::from_chars accepts neither leading spaces nor a plus sign, so both are removed first: "
    // +42 " is parsed as "42".
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Parsing must consume the whole text. "12abc" stops at 'a' and throws instead of yielding 12;
    // empty text and numbers outside int64_t throw as well.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        throw std::invalid_argument("remote value \"" + std::string(key) + "\" is not a whole number: \"" + *text +
                                    "\"");
    return value;
}

std::string LocalAnalytics::GetString(std::string_view key) const {
    const std::string* text = Find(key);
    return text ? *text : std::string();
}

}  // namespace larkspur
