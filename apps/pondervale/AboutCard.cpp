/*
 * Lays out the card's text from top to bottom: the game's own credit as the heading, the others in
 * two columns, then two closing lines. The credits are walked twice, so the game's entry may stand
 * anywhere among them.
 */
#include "apps/pondervale/AboutCard.h"

#include "apps/pondervale/Credits.h"
#include "engine/text/Label.h"

#include <string>
#include <string_view>

namespace desktop {

void buildAboutCard(OverlayPanel& panel, engine::Vec2 centre) {
    // The card is 220 x 280 units; its title band takes the top 34.
    const float left = centre.x - 92;
    const float right = centre.x + 92;
    float y = centre.y + 92;
    for (const Credit& credit : kCredits) {
        if (std::string_view(credit.name) != "pondervale") continue;
        panel.text(kPlainFont, std::string("pondervale ") + kVersion, {centre.x, y}, 14, kInk);
        panel.text(kPlainFont, std::string("Released under the ") + credit.licence + " licence", {centre.x, y - 20}, 10,
                   kInk, right - left);
    }
    // The first row lands at centre.y + 22 and each next one 17 lower. Seven rows put the line
    // after them at centre.y - 103, just above the fixed one at -116.
    y -= 50;
    panel.text(kPlainFont, "Built with", {centre.x, y}, 11, kInk);
    y -= 20;
    for (const Credit& credit : kCredits) {
        if (std::string_view(credit.name) == "pondervale") continue;
        panel.text(kPlainFont, credit.name, {left, y}, 10, kInk, 0, true);
        engine::Label* licence = panel.text(kPlainFont, credit.licence, {right, y}, 10, kInk, 100);
        licence->setAnchorPoint({1.0f, 0.5f});
        y -= 17;
    }
    panel.text(kPlainFont, "Its pictures, fonts and sounds are the game's own.", {centre.x, y - 6}, 9, kInk, 196);
    panel.text(kPlainFont, "Escape goes back", {centre.x, centre.y - 116}, 9, kInk, 196);
}

}  // namespace desktop
