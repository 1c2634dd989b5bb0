/*
 * Converts shots between three forms: an aim, a list of touches and a line of text. aimedShot
 * works out a release point from an angle and a drag, touchesOf expands a shot for the player to
 * queue, and formatSolution and parseSolution write and read a stored line. gridText is the step
 * they share: onGrid parses what it prints, so a coordinate rounded once survives being written
 * and read again.
 */
#include "tools/solver/Shot.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace solver {

float onGrid(double value) {
    // Through the text, so the float is exactly what a reader of the text gets.
    const std::string text = gridText(static_cast<float>(value));
    float parsed = 0.0f;
    std::from_chars(text.data(), text.data() + text.size(), parsed);
    return parsed;
}

std::string gridText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

std::array<TouchStep, 6> touchesOf(const Shot& shot) {
    using engine::TouchPhase;
    const engine::Vec2 start{shot.start_x, kSlideY};
    return {{{TouchPhase::Began, {144.0f, kSlideY}},
             {TouchPhase::Moved, start},
             {TouchPhase::Ended, start},
             {TouchPhase::Began, start},
             {TouchPhase::Moved, shot.release},
             {TouchPhase::Ended, shot.release}}};
}

Shot aimedShot(float start_x, float ballY, float angleDegrees, float drag, int delay,
               engine::Size window) {
    // The angle is measured from the vertical, so sine gives x and cosine gives y.
    const double a = angleDegrees * M_PI / 180.0;
    const double dx = std::sin(a);
    const double dy = std::cos(a);
    // Longest drag that keeps the finger on the screen (half a unit in from its edges).
    double longest = drag;
    // Each edge the aim heads for caps the drag: from x = 144 at 90 degrees in a 288 wide window,
    // a drag of 200 becomes 287.5 - 144 = 143.5. The 1e-9 guards skip an axis the aim barely moves
    // along, where the division would blow up.
    if (dx > 1e-9) longest = std::min(longest, (window.width - 0.5 - start_x) / dx);
    if (dx < -1e-9) longest = std::min(longest, (0.5 - start_x) / dx);
    if (dy > 1e-9) longest = std::min(longest, (window.height - 0.5 - ballY) / dy);
    Shot shot;
    shot.start_x = onGrid(start_x);
    shot.release = {onGrid(start_x + dx * longest), onGrid(ballY + dy * longest)};
    shot.delay = delay;
    return shot;
}

std::string formatSolution(int stage, const Shot& shot, const std::string& note) {
    std::ostringstream line;
    line << stage << ' ' << gridText(shot.start_x) << ' ' << gridText(shot.release.x) << ' '
         << gridText(shot.release.y) << ' ' << shot.delay;
    if (!note.empty()) line << "  # " << note;
    return line.str();
}

std::optional<StoredSolution> parseSolution(std::string_view line) {
    if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const char* at = line.data();
    const char* end = line.data() + line.size();
    // from_chars does not skip leading blanks, so this runs before every number; the '\r' lets
    // lines with Windows endings parse.
    auto skipSpace = [&] {
        while (at < end && (*at == ' ' || *at == '\t' || *at == '\r')) ++at;
    };
    StoredSolution s;
    float* floats[3] = {&s.shot.start_x, &s.shot.release.x, &s.shot.release.y};
    skipSpace();
    if (at == end) return std::nullopt;
    auto r = std::from_chars(at, end, s.stage);
    if (r.ec != std::errc{}) return std::nullopt;
    at = r.ptr;
    for (float* f : floats) {
        skipSpace();
        r = std::from_chars(at, end, *f);
        if (r.ec != std::errc{}) return std::nullopt;
        at = r.ptr;
    }
    skipSpace();
    r = std::from_chars(at, end, s.shot.delay);
    if (r.ec != std::errc{} || s.shot.delay < 0) return std::nullopt;
    at = r.ptr;
    skipSpace();
    // Leftovers reject the line: a sixth number does, and so does a delay of "10.5", where the
    // integer stops at the dot.
    if (at != end) return std::nullopt;
    return s;
}

}  // namespace solver
