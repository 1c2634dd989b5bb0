// The sound switch the main menu, the stage list and the pause popup share.
// Required for: AudioManager, KeyValueStore, ProgressKeys.
#pragma once

// Clicks, then turns the saved switch over: off stops the music, on starts `music` (each
// screen has its own). The click is asked for before the switch changes, so turning sound off
// still clicks and turning it on does not.
void toggleSoundSwitch(const char* music);
