/*
 * Draws shapes, images and text through a borrowed QPainter, saving its state on construction and
 * restoring it on destruction, so settings made here do not outlive the context. Each fill or
 * stroke skips fully transparent colours, then sets pen and brush for that one call. Text is
 * measured and elided with Qt font metrics on the painter's device, and the results are kept in
 * per-thread caches keyed by text, font, width and DPI. showText reuses measureText's single-line
 * width to decide whether eliding is needed at all.
 */
#include "platform/qt/QtGraphicsContext.h"

#include <QFontMetricsF>
#include <QImage>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/qt/QtFonts.h"
#include "platform/ui/Image.h"

namespace ui {

namespace {

QColor qtColor(Color c) { return QColor::fromRgbF(c.red(), c.green(), c.blue(), c.alpha()); }

QRectF qtRect(Rect r) { return {r.x, r.y, r.width, r.height}; }

bool invisible(Color c) { return c.alpha() <= 0; }

// What text measures and where it is cut, remembered per thread: labels are measured and cut at
// every frame that touches them, and shaping the same text again gives the same answer. Each
// cache starts over once it holds maxCachedTexts entries.
constexpr std::size_t maxCachedTexts = 512;

// Returns the cached result for key, or computes and stores it; on a miss with a full cache the
// cache is emptied first, so it never holds more than maxCachedTexts entries.
template <typename Result, typename Compute>
Result remembered(std::unordered_map<std::string, Result>& cache, std::string key, Compute compute) {
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (cache.size() >= maxCachedTexts) cache.clear();
    return cache.emplace(std::move(key), compute()).first->second;
}

// Joins text and font name with NUL separators, then appends the raw bytes of point size, width
// and vertical DPI (0 without a device), so the same text at 12 and 13 points, or at 96 and 192
// DPI, gets distinct keys.
std::string textKey(const std::string& text, const Font& font, double width, const QPaintDevice* device) {
    std::string key = text;
    key += '\0';
    key += font.fontName();
    key += '\0';
    for (double number : {font.pointSize(), width, double(device ? device->logicalDpiY() : 0)}) {
        key.append(reinterpret_cast<const char*>(&number), sizeof number);
    }
    return key;
}

// Resource images are read once per path; the cache lives as long as the process.
QImage fileImage(const std::string& path) {
    static std::map<std::string, QImage> cache;
    auto it = cache.find(path);
    // A path that fails to load is cached as a null QImage too, which drawImage then skips on
    // every call.
    if (it == cache.end()) it = cache.emplace(path, QImage(QString::fromStdString(path))).first;
    return it->second;
}

QImage rasterImage(const Image& image) {
    // Copies pixel by pixel on every draw, since this path is not cached; the cost grows with
    // width times height.
    QImage result(image.pixelWidth(), image.pixelHeight(), QImage::Format_ARGB32);
    for (int y = 0; y < image.pixelHeight(); ++y) {
        for (int x = 0; x < image.pixelWidth(); ++x) result.setPixelColor(x, y, qtColor(image.pixelAt(x, y)));
    }
    return result;
}

Qt::Alignment qtAlignment(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Center:
            return Qt::AlignHCenter;
        case TextAlignment::Right:
            return Qt::AlignRight;
        case TextAlignment::Left:
            break;
    }
    return Qt::AlignLeft;
}

// Smoothing a stretched image of a pixel or two would blur its edges into what lies beside it.
constexpr int smallestSmoothedImage = 3;

}  // namespace

QtGraphicsContext::QtGraphicsContext(QPainter& painter) : painter_(painter) {
    // Matched by the restore in the destructor, so hints, pens, clips and transforms set through
    // this context are undone when it goes.
    painter_.save();
    painter_.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

QtGraphicsContext::~QtGraphicsContext() { painter_.restore(); }

void QtGraphicsContext::concatTransform(const AffineTransform& t) {
    // Passing true multiplies the new transform onto the painter's current one instead of
    // replacing it.
    painter_.setTransform(QTransform(t.a, t.b, t.c, t.d, t.tx, t.ty), true);
}

void QtGraphicsContext::clipToRect(Rect rect) { painter_.setClipRect(qtRect(rect), Qt::IntersectClip); }

void QtGraphicsContext::fillRect(Rect rect, Color color) {
    if (!invisible(color)) painter_.fillRect(qtRect(rect), qtColor(color));
}

void QtGraphicsContext::strokeLine(Point from, Point to, Color color, double width) {
    if (invisible(color)) return;
    painter_.setPen(QPen(qtColor(color), width, Qt::SolidLine, Qt::RoundCap));
    painter_.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
}

void QtGraphicsContext::fillRoundedRect(Rect rect, double radius, Color color) {
    if (invisible(color)) return;
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(qtColor(color));
    painter_.drawRoundedRect(qtRect(rect), radius, radius);
}

void QtGraphicsContext::fillEllipse(Rect rect, Color color) {
    if (invisible(color)) return;
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(qtColor(color));
    painter_.drawEllipse(qtRect(rect));
}

void QtGraphicsContext::strokeEllipse(Rect rect, Color color, double width) {
    if (invisible(color)) return;
    painter_.setPen(QPen(qtColor(color), width));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawEllipse(qtRect(rect));
}

void QtGraphicsContext::drawImage(const Image& image, Rect rect) {
    if (image.isEmpty()) return;
    QImage source = image.path().empty() ? rasterImage(image) : fileImage(image.path());
    if (source.isNull()) return;
    // A 2×10 image, for example, is scaled without smoothing; the save and restore keep that
    // choice from reaching later draws.
    bool smooth = source.width() >= smallestSmoothedImage && source.height() >= smallestSmoothedImage;
    painter_.save();
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    painter_.drawImage(qtRect(rect), source);
    painter_.restore();
}

bool QtGraphicsContext::mayShow(Rect rect) const {
    // Without clipping nothing can be ruled out, so every rectangle counts as visible.
    if (!painter_.hasClipping()) return true;
    // Widened by a point: antialiased edges reach just beyond a rectangle.
    return painter_.clipBoundingRect().intersects(qtRect(rect.insetBy(-1, -1)));
}

QFont QtGraphicsContext::qtFont(const Font& font) const { return QtFonts::font(font, *painter_.device()); }

Size QtGraphicsContext::measureText(const std::string& text, const Font& font, double wrapWidth) const {
    thread_local std::unordered_map<std::string, Size> sizes;
    return remembered(sizes, textKey(text, font, wrapWidth, painter_.device()),
                      [&] { return measureTextNow(text, font, wrapWidth); });
}

Size QtGraphicsContext::measureTextNow(const std::string& text, const Font& font, double wrapWidth) const {
    QFontMetricsF metrics(qtFont(font), painter_.device());
    QString string = QString::fromStdString(text);
    // A wrap width of zero or less means one line: its advance and the font's line height.
    if (wrapWidth <= 0) return {metrics.horizontalAdvance(string), metrics.height()};
    // The area is made very tall so that only wrapWidth limits where lines break.
    QRectF area(0, 0, wrapWidth, std::numeric_limits<int>::max() / 4);
    QRectF used = metrics.boundingRect(area, Qt::TextWordWrap, string);
    return {used.width(), used.height()};
}

void QtGraphicsContext::showText(const std::string& text, Rect rect, const TextStyle& style) {
    if (invisible(style.color) || text.empty()) return;
    QFont font = qtFont(style.font);
    painter_.setFont(font);
    painter_.setPen(qtColor(style.color));
    QString string = QString::fromStdString(text);
    Qt::Alignment alignment = qtAlignment(style.alignment) | Qt::AlignVCenter;
    if (style.wraps) {
        // Wrapped text goes to Qt whole, with no eliding or caching.
        painter_.drawText(qtRect(rect), static_cast<int>(alignment) | Qt::TextWordWrap, string);
        return;
    }
    // Text that fits is left whole, as cutting it would leave it; the width is usually known
    // already (the label's fitting measured it), which spares shaping it again.
    thread_local std::unordered_map<std::string, QString> cut;
    // A measure without wrap width shares its cache entry with the one made during layout; only
    // text wider than rect is elided, and each elided string is cached by text, font, width and
    // DPI.
    QString shown =
        measureText(text, style.font).width <= rect.width
            ? string
            : remembered(cut, textKey(text, style.font, rect.width, painter_.device()), [&] {
                  return QFontMetricsF(font, painter_.device()).elidedText(string, Qt::ElideRight, rect.width);
              });
    painter_.drawText(qtRect(rect), static_cast<int>(alignment) | Qt::TextSingleLine, shown);
}

}  // namespace ui
