#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

// The countdown over the left end of a screen's navigation bar: the seconds left until the next
// refresh and, in the last two of them, a spinner, in a transparent holder.
//
// Its screen is its only owner: a label text that tick() queued is dropped once the screen has
// gone. The views are null until make(). Main thread only.
class CountdownDisplay : public std::enable_shared_from_this<CountdownDisplay> {
public:
    // The holder at (0, 40, 61, 44); inside it the label (21, -21, 40, 44), which reads "5" until
    // the screen first shows the count, then the spinner centred at (26, 0), turning unseen
    // (alpha 0) from the start.
    void make();
    // One refresh tick: at 2 the spinner fades in over one second, at 20 it vanishes at once and
    // keeps turning unseen. The label takes count later, on the main run loop, once every observer
    // of the tick has run.
    void tick(std::int64_t count);
    // The screen comes into view: the label shows count at once; in the last two seconds the
    // spinner shows without the fade-in, which belongs to the tick at 2 that this appearance missed.
    void appear(std::int64_t count);
    // The screen leaves view: an empty label and a hidden spinner; a count still queued is dropped.
    void disappear();

    const std::shared_ptr<ui::View>& view() const { return view_; }
    const std::shared_ptr<ui::Label>& label() const { return label_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& spinner() const { return spinner_; }

private:
    void fadeInSpinner();
    void queueText(std::string text);

    std::shared_ptr<ui::View> view_;
    std::shared_ptr<ui::Label> label_;
    std::shared_ptr<ui::ActivityIndicatorView> spinner_;
    // Counts disappearances, so that a text queued before one is not shown after it.
    std::uint64_t disappearances_ = 0;
};
