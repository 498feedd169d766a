/*
 * Carries out one line of text against the driver and answers it with one line of JSON. answer
 * splits off the first word, perform reads the rest through Arguments and calls the driver, and an
 * exception on the way becomes a reply with ok false and its message. The time, prompts and faults
 * are added in both cases.
 */
#include "playtest/Commands.h"

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/scene/Director.h"
#include "playtest/Driver.h"

namespace playtest {
namespace {

using Json = nlohmann::ordered_json;

/// What follows the command's name.
class Arguments {
public:
    explicit Arguments(const std::string& text) : words_(text) {}

    std::string word() {
        std::string next;
        if (!(words_ >> next)) throw Refusal("an argument is missing");
        return next;
    }

    double seconds() { return number(0, 1e7); }
    // The braces fix the order of evaluation, so x is read before y.
    engine::Vec2 point() { return {static_cast<float>(number(-1e6, 1e6)), static_cast<float>(number(-1e6, 1e6))}; }

private:
    double number(double low, double high) {
        const std::string text = word();
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // "12abc" stops strtod at the a and is refused. The range test is negated so that nan, for
        // which both comparisons are false, is refused too.
        if (*end != '\0' || !(value >= low && value <= high)) throw Refusal("not a usable number: " + text);
        return value;
    }

    std::istringstream words_;
};

// steps is the number of parts in a unit: 1.23456 with 100 gives 1.23.
double rounded(double value, double steps) {
    return std::round(value * steps) / steps;
}

// Children that are not drawn are left out with all below them; the node passed in is not tested
// itself.
Json treeOf(const engine::Node& node) {
    const engine::Rect box = node.worldBox();
    Json tree{{"name", node.name()}, {"box", Json::array()}};
    for (const float value : {box.x, box.y, box.width, box.height}) tree["box"].push_back(rounded(value, 100));

    const auto [className, text, image, percent] = node.describe();
    if (!className.empty()) tree["class"] = className;
    if (text) tree["text"] = *text;
    if (image) tree["image"] = *image;
    if (percent) tree["percent"] = *percent;

    Json children = Json::array();
    for (const auto& child : node.children()) {
        if (child->isDrawn()) children.push_back(treeOf(*child));
    }
    tree["children"] = std::move(children);
    return tree;
}

void perform(Driver& driver, const std::string& command, const std::string& rest, Json& reply) {
    Arguments arguments(rest);
    if (command == "wait") {
        driver.wait(arguments.seconds());
    } else if (command == "touch") {
        driver.touch(arguments.point());
    } else if (command == "tap") {
        driver.tap(arguments.word());
    } else if (command == "drag") {
        // Read into a variable first, as the order in which a call's arguments are evaluated is
        // not fixed.
        const engine::Vec2 from = arguments.point();
        driver.drag(from, arguments.point());
    } else if (command == "type") {
        // Takes the rest as it stands, blanks included, where word() would stop at the first one.
        driver.type(rest);
    } else if (command == "tree") {
        const engine::Node* scene = engine::director().runningScene();
        if (!scene) throw Refusal("no scene is running");
        reply["tree"] = treeOf(*scene);
    } else if (command == "shot") {
        driver.shot(rest);
    } else if (command == "net") {
        const std::string text = arguments.word();
        const double out = arguments.seconds();
        driver.network().setDelay(text, out, arguments.seconds());
    } else if (command == "fail") {
        static const std::map<std::string, Driver::Failure> Failures{{"none", Driver::Failure::None},
                                                                     {"down", Driver::Failure::Down},
                                                                     {"garbage", Driver::Failure::Garbage},
                                                                     {"gateway", Driver::Failure::Gateway},
                                                                     {"wrong", Driver::Failure::Wrong}};
        const std::string text = arguments.word();
        const auto failure = Failures.find(arguments.word());
        if (failure == Failures.end()) throw Refusal("fail takes none, down, garbage, wrong or gateway SECONDS");
        // Only gateway reads a further word; after the other kinds it would be ignored.
        const double later = failure->second == Driver::Failure::Gateway ? arguments.seconds() : 0;
        driver.setFailure(text, failure->second, later);
    } else {
        throw Refusal("unknown command: " + command);
    }
}

} // namespace

std::string answer(Driver& driver, const std::string& line) {
    const std::string text = line.substr(0, line.size() - (line.ends_with('\r') ? 1 : 0));
    const std::size_t blank = text.find(' ');

    Json reply{{"ok", true}};
    try {
        // "type a b" gives "type" and "a b"; without a blank the whole line is the command and the
        // rest is empty.
        perform(driver, text.substr(0, blank), blank == text.npos ? "" : text.substr(blank + 1), reply);
    } catch (const std::exception& error) {
        // Replaces the whole reply, so nothing half built stays in it.
        reply = {{"ok", false}, {"error", error.what()}};
    }
    reply["t"] = rounded(driver.clock().elapsed(), 1e6);
    reply["prompts"] = driver.takePrompts();
    reply["faults"] = driver.takeFaults();
    // Bytes that are not valid UTF-8 are replaced; by default dump would throw on them, here
    // outside the try.
    return reply.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace playtest
