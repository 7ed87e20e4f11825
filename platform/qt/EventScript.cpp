/*
 * Parses an events file into time-ordered ScriptEvents. Each line is split into words, comments
 * are stripped, and "at T" is checked before readAction matches the action and its arguments.
 * Errors are collected per line and carry the file's line number. Any error empties the event
 * list, so a script either runs whole or not at all.
 */
#include "platform/qt/EventScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

#include "platform/foundation/FileManager.h"

namespace ui {

namespace {

// An events file is a short list of lines typed by hand.
constexpr std::size_t maximumScriptSize = 1 << 20;

// Accepts only a whole finite number: "12x" fails the end check, and "inf" or "nan" parse but fail
// isfinite.
bool readNumber(const std::string& word, double& number) {
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    return !word.empty() && error == std::errc() && end == word.data() + word.size() && std::isfinite(number);
}

bool isSnapshotName(const std::string& name) {
    // Names are limited to letters, digits, '-', '_' and '.', with no '/', so the PNG stays in the
    // snapshot folder; a leading '.' also rules out "." and "..".
    if (name.empty() || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_' || c == '.'; });
}

const std::map<std::string, SwipeDirection> directions = {{"left", SwipeDirection::Left},
                                                          {"right", SwipeDirection::Right},
                                                          {"up", SwipeDirection::Up},
                                                          {"down", SwipeDirection::Down}};
// "landscape" always means LandscapeRight; the other landscape side is reachable only through
// "device".
const std::map<std::string, InterfaceOrientation> orientations = {{"portrait", InterfaceOrientation::Portrait},
                                                                  {"landscape", InterfaceOrientation::LandscapeRight}};
const std::map<std::string, DeviceOrientation> deviceOrientations = {
    {"portrait", DeviceOrientation::Portrait},
    {"portrait-upside-down", DeviceOrientation::PortraitUpsideDown},
    {"landscape-left", DeviceOrientation::LandscapeLeft},
    {"landscape-right", DeviceOrientation::LandscapeRight},
    {"face-up", DeviceOrientation::FaceUp},
    {"face-down", DeviceOrientation::FaceDown}};

constexpr const char* expectedActions =
    "expected \"swipe left|right|up|down\", \"tap X Y\", \"rotate portrait|landscape\", "
    "\"device portrait|portrait-upside-down|landscape-left|landscape-right|face-up|face-down\", "
    "\"alert-button N\" or \"snapshot NAME\" after the time";

// The action's one argument, when it is one of names.
template <typename Choice>
bool readChoice(const std::vector<std::string>& words, const std::map<std::string, Choice>& names, Choice& choice) {
    // Words are "at", T, the action and its one argument, so exactly four.
    if (words.size() != 4) return false;
    auto found = names.find(words[3]);
    if (found == names.end()) return false;
    choice = found->second;
    return true;
}

bool readButtonIndex(const std::vector<std::string>& words, long& buttonIndex) {
    double index = -1;
    if (words.size() != 4 || !readNumber(words[3], index)) return false;
    // Rejects "-1" and "2.5"; the 1e9 bound keeps the cast to long in range.
    if (index < 0 || index != std::floor(index) || index >= 1e9) return false;
    buttonIndex = static_cast<long>(index);
    return true;
}

// Fills the event from the words after "at T"; an error text when they do not fit.
std::string readAction(const std::vector<std::string>& words, ScriptEvent& event) {
    using Kind = ScriptEvent::Kind;
    // readLine has already made sure there are at least three words.
    const std::string& action = words[2];
    if (action == "swipe" && readChoice(words, directions, event.direction))
        event.kind = Kind::Swipe;
    else if (action == "tap" && words.size() == 5 && readNumber(words[3], event.point.x) &&
             readNumber(words[4], event.point.y))
        event.kind = Kind::Tap;
    else if (action == "rotate" && readChoice(words, orientations, event.orientation))
        event.kind = Kind::Rotate;
    else if (action == "device" && readChoice(words, deviceOrientations, event.deviceOrientation))
        event.kind = Kind::Device;
    else if (action == "alert-button" && readButtonIndex(words, event.buttonIndex))
        event.kind = Kind::AlertButton;
    else if (action == "snapshot" && words.size() == 4 && isSnapshotName(words[3])) {
        event.kind = Kind::Snapshot;
        event.name = words[3];
    } else {
        // A known action with bad arguments gets the same full list of accepted forms as an
        // unknown one.
        return expectedActions;
    }
    return {};
}

// False for a blank or comment line; an error text in error for a bad one.
bool readLine(std::string text, int number, ScriptEvent& event, std::string& error) {
    // A '#' anywhere ends the line, so it can never be part of a name.
    if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    if (words.empty()) return false;
    // Resets every field so that nothing from another line carries over.
    event = ScriptEvent{};
    event.line = number;
    // Negative times are refused, because the players count T from launch.
    if (words[0] != "at" || words.size() < 3 || !readNumber(words[1], event.time) || event.time < 0) {
        error = "expected \"at SECONDS ACTION\"";
        return true;
    }
    error = readAction(words, event);
    return true;
}

}  // namespace

EventScript::Parsed EventScript::parse(std::string_view text) {
    Parsed parsed;
    std::istringstream lines{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ScriptEvent event;
        std::string error;
        // The counter grows for blank and comment lines too, so "line N" matches the file.
        if (!readLine(line, ++number, event, error)) continue;
        if (error.empty())
            parsed.events.push_back(std::move(event));
        else
            parsed.errors.push_back("line " + std::to_string(number) + ": " + error);
    }
    // One bad line drops every event.
    if (!parsed.errors.empty()) parsed.events.clear();
    // Stable, so for "at 2 tap", "at 1 swipe", "at 2 snapshot" the order becomes swipe, tap,
    // snapshot.
    std::stable_sort(parsed.events.begin(), parsed.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return parsed;
}

EventScript::Parsed EventScript::load(const std::string& path) {
    // Reads at most maximumScriptSize bytes.
    auto contents = foundation::FileManager::defaultManager().contentsAtPath(path, maximumScriptSize);
    if (!contents) return {{}, {"cannot read the events file \"" + path + "\""}};
    return parse(*contents);
}

}  // namespace ui
