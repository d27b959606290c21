#pragma once

#include <SDL.h>

#include <string>

// Compares a screenshot with the kept reference picture <name>.png in
// rkReferences: at most 0.5 % of the pixels may differ by more than 32 in a
// channel, and the mean difference over all channels must stay below 1.5.
// The screenshot is saved as <name>.png in rkScreenshots either way; with
// the environment variable acUpdateVariable set to 1 it becomes the
// reference. An empty result means the screenshot matches; otherwise it
// says how not.
std::string CompareWithReferencePicture(SDL_Surface* pkShot, const std::string& rkName,
                                        const std::string& rkReferences, const std::string& rkScreenshots,
                                        const char* acUpdateVariable);
