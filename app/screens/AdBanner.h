#pragma once

#include <memory>
#include <string>

#include "platform/ads/BannerView.h"
#include "platform/ui/Geometry.h"

// A screen's banner as both layouts make it: the ad unit that the main bundle names under
// unitKey, of the given size, on a clear background, answering to delegate. The screen then places
// it, adds it to its view and loads it, in that order.
std::shared_ptr<ads::BannerView> makeAdBanner(const std::string& unitKey, ui::Size size,
                                              std::weak_ptr<ads::BannerViewDelegate> delegate);
