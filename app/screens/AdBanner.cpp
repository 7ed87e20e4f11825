/*
 * Builds a screen's advertising banner, taking its unit identifier from the main bundle's info
 * dictionary under unitKey.
 */
#include "app/screens/AdBanner.h"

#include <utility>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Color.h"

std::shared_ptr<ads::BannerView> makeAdBanner(const std::string& unitKey, ui::Size size,
                                              std::weak_ptr<ads::BannerViewDelegate> delegate) {
    const auto unitId = foundation::Bundle::main().objectForInfoDictionaryKey(unitKey).stringValue();
    auto banner = std::make_shared<ads::BannerView>(unitId, size);
    banner->setBackgroundColor(ui::Color::clearColor());
    // The weak reference is moved in, so the caller's delegate ownership is unchanged.
    banner->setDelegate(std::move(delegate));
    return banner;
}
