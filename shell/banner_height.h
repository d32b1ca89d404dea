#pragma once
// A banner height the host reports, kept to what can be on screen: from 0 up to one pixel below
// the screen's height, so squeezing a layer for it never flips the layer or stretches it upwards.
//
// The bridge stores reports on the host's thread, where the engine's view must not be read. So the
// engine thread publishes the screen's height in device pixels here (at launch and at every
// squeeze) and the bridge clamps against the published copy; the squeeze clamps again against the
// view itself, in case the window changed since.
namespace bannerRoom {

int publishScreenPixels();            // engine thread: the view's height in pixels, published
int publishedScreenPixels();          // any thread: the last one published, 0 before the first
// The reported height on a screen that many pixels high; an unknown screen (0) bounds it below only.
int onScreen(int reported, int screenPixels);

}  // namespace bannerRoom
