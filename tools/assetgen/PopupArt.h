// The popups' folders (pop_*/), split by family. Every popup card is centred on (720, 1280) and
// the game places buttons relative to its size, so the sizes here and the positions the popups use
// are worked out together (see docs/assets.md).
// Required for: makePopupArt. Depends on Widgets.
#pragma once

#include "tools/assetgen/AssetSet.h"
#include "tools/assetgen/Widgets.h"

#include <string>

namespace assetgen {

inline constexpr int kCardW = 1100, kCardH = 900;

// Design point (y up) to a row of a card picture of height h centred on the canvas.
inline double cardX(double designX, int w = kCardW) { return designX - (720 - w / 2.0); }
inline double cardY(double designY, int h = kCardH) { return (1280 + h / 2.0) - designY; }

// base_0.png and base_1.png: the whole canvas, fully transparent; they only catch touches.
void addBasePictures(AssetSet& out, const std::string& folder);

void makeResultPopups(AssetSet& out);  // success, fail
void makeOfferPopups(AssetSet& out);   // add ball (three), mission, daily gift
void makeMenuPopups(AssetSet& out);    // pause, leaderboard, intro

}  // namespace assetgen
