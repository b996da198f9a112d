/*
 * Makes the program's icons as QIcon engines that paint a picture only when a size is first asked
 * for, then keep it per side. Drawn icons run a painter function on a 32-unit grid scaled to the
 * side, starting with an edge pen and an ink brush. The application icon comes from an SVG. Its
 * four standard sides are rendered once, by whichever thread first waits on a deferred shared
 * future, so prepareApp() can render them off the main thread. The tab page icon and the loading
 * frames are kept in statics, so each is drawn once.
 */
#include "icons.h"

#include <QApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <future>
#include <map>

namespace Icons {
namespace {

const QColor kInk(0x2b, 0x7b, 0xb9);
const QColor kEdge(0x12, 0x3c, 0x5e);

// A picture made at the size it is asked for, when first asked: most icons
// are shown at one size, some never, and the window should not wait for them.
class SizedIconEngine : public QIconEngine {
public:
    // Pixmaps are cached by the shorter side, so a 16×24 request gets a 16×16 picture. Disabled
    // and Selected modes are derived from it by the style on every call and are not cached.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override {
        if (size.isEmpty()) return {}; // no room, as in a button all padding
        const int side = std::min(size.width(), size.height());
        QPixmap &normal = m_made[side];
        if (normal.isNull()) normal = make(side);
        if (mode == QIcon::Normal || mode == QIcon::Active) return normal;
        QStyleOption option;
        return QApplication::style()->generatedIconPixmap(mode, normal, &option);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
               QIcon::State state) override {
        // The rect is in device-independent pixels: at ratio 2, a 16×16 rect asks for a 32×32
        // pixmap, which drawPixmap fits into the rect.
        const qreal ratio = painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

protected:
    // Called whenever no non-null picture is cached for that side.
    virtual QPixmap make(int side) const = 0;

private:
    // clone() copies the engine whole, so a copy starts with the pictures made so far.
    std::map<int, QPixmap> m_made;
};

// Drawn with a painter on a 32 × 32 grid.
class DrawnIconEngine : public SizedIconEngine {
public:
    explicit DrawnIconEngine(std::function<void(QPainter &)> paint) : m_paint(std::move(paint)) {}

    QIconEngine *clone() const override { return new DrawnIconEngine(*this); }

    // Only these sizes are reported as available; any other side is still drawn on request.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48)};
    }

protected:
    QPixmap make(int size) const override {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // Scaling maps the 32-unit grid onto the side. At 48, one unit is 1.5 pixels, and the
        // 1.6-wide pen becomes 2.4 pixels.
        p.scale(size / 32.0, size / 32.0);
        p.setPen(QPen(kEdge, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(kInk);
        m_paint(p);
        return pm;
    }

private:
    std::function<void(QPainter &)> m_paint;
};

// `paint` runs later, when a size is first asked for: it must own what it uses.
QIcon draw(std::function<void(QPainter &)> paint) {
    return QIcon(new DrawnIconEngine(std::move(paint)));
}

// A right-pointing arrow spanning x 4 to 28 and y 5 to 27: a shaft from x 4 to 16, then a head
// ending at the tip (28, 16). Other icons mirror, rotate or scale it.
QPainterPath arrowRight() {
    QPainterPath path;
    path.moveTo(4, 12);
    path.lineTo(16, 12);
    path.lineTo(16, 5);
    path.lineTo(28, 16);
    path.lineTo(16, 27);
    path.lineTo(16, 20);
    path.lineTo(4, 20);
    path.closeSubpath();
    return path;
}

// A closed outline through the points.
QPainterPath outline(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

} // namespace

namespace {

const QString kAppSvg = QStringLiteral(":/icons/solvirta.svg");

// The reader scales the SVG as it reads, so each side is rendered at its own resolution. A failed
// read gives a null image.
QImage renderSvg(int side) {
    QImageReader reader(kAppSvg);
    reader.setScaledSize(QSize(side, side));
    return reader.read();
}

// The sizes the window manager is given; others are rendered when asked for.
constexpr std::array<int, 4> kAppSides = {16, 32, 64, 128};

const std::shared_future<std::map<int, QImage>> &appImages() {
    // Deferred: the first thread to wait renders them, any other waits for it.
    static const std::shared_future<std::map<int, QImage>> images =
        std::async(std::launch::deferred, [] {
            // Only the sides in kAppSides are rendered ahead, each by a separate read of the SVG.
            std::map<int, QImage> rendered;
            for (const int side : kAppSides)
                rendered[side] = renderSvg(side);
            return rendered;
        }).share();
    return images;
}

class AppIconEngine : public SizedIconEngine {
public:
    QIconEngine *clone() const override { return new AppIconEngine(*this); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int side : kAppSides)
            sizes.append(QSize(side, side));
        return sizes;
    }

protected:
    // get() first waits for the ahead rendering, and runs it on this thread if no thread has. A
    // side in the map is copied from it; any other side, such as 48, is rendered here on the
    // calling thread.
    QPixmap make(int side) const override {
        const auto &prepared = appImages().get();
        const auto found = prepared.find(side);
        return QPixmap::fromImage(found != prepared.end() ? found->second : renderSvg(side));
    }
};

} // namespace

// Each call makes a new engine with an empty pixmap cache, while the rendered images are shared by
// all of them.
QIcon app() {
    return QIcon(new AppIconEngine);
}

// Renders the standard sides on the calling thread, so later app() icons only convert them to
// pixmaps.
void prepareApp() {
    appImages().wait();
}

QIcon back() {
    return draw([](QPainter &p) {
        // Mirrors the grid about its vertical centre line, x becoming 32 − x, so the arrow points
        // left.
        p.translate(32, 0);
        p.scale(-1, 1);
        p.drawPath(arrowRight());
    });
}

QIcon forward() {
    return draw([](QPainter &p) { p.drawPath(arrowRight()); });
}

QIcon newTab() {
    // A white page with a plus at its top right. The plus's two bars are merged with simplified(),
    // so no edge line shows where they cross.
    return draw([](QPainter &p) {
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(3, 7, 22, 20), 2, 2);
        p.setBrush(kInk);
        QPainterPath plus;
        plus.addRect(22, 2, 4, 16);
        plus.addRect(16, 8, 16, 4);
        p.drawPath(plus.simplified());
    });
}

QIcon go() {
    // The translate applies after the scale, so each point maps as (x + 7) × 0.7. The arrow's span
    // from x 4 to 28 lands on 7.7 to 24.5, and its middle line y 16 lands on 16.1, inside the
    // green circle.
    return draw([](QPainter &p) {
        p.setBrush(QColor(0x3f, 0xa3, 0x4d));
        p.drawEllipse(QRectF(2, 2, 28, 28));
        p.setBrush(Qt::white);
        p.scale(0.7, 0.7);
        p.translate(7, 7);
        p.drawPath(arrowRight());
    });
}

QIcon refresh() {
    return draw([](QPainter &p) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kInk, 4.5, Qt::SolidLine, Qt::FlatCap));
        // Angles are in sixteenths of a degree. The arc starts at the top (90°) and sweeps 270°
        // counter-clockwise, leaving the top-right quarter open; the triangle sits at the arc's
        // start and points right.
        p.drawArc(QRectF(6, 6, 20, 20), 90 * 16, 270 * 16);
        p.setPen(QPen(kEdge, 1.2));
        p.setBrush(kInk);
        QPainterPath head;
        head.moveTo(14, 0);
        head.lineTo(23, 6);
        head.lineTo(14, 12);
        head.closeSubpath();
        p.drawPath(head);
    });
}

QIcon home() {
    return draw([](QPainter &p) {
        // Walls at x 6 and 26 step out to x 2 and 30 at y 16 to form the eaves. The white door is
        // drawn over the body afterwards.
        QPainterPath house;
        house.moveTo(16, 3);
        house.lineTo(30, 16);
        house.lineTo(26, 16);
        house.lineTo(26, 29);
        house.lineTo(6, 29);
        house.lineTo(6, 16);
        house.lineTo(2, 16);
        house.closeSubpath();
        p.drawPath(house);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(13, 19, 6, 10));
    });
}

QIcon openOutside() {
    return draw([](QPainter &p) {
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(3, 9, 20, 20), 2, 2);
        p.setBrush(kInk);
        // Read from the last call back: the arrow's tail midpoint (4, 16) lands on (30, 2), and
        // its tip (28, 16) lands on about (20.7, 11.3). The arrow therefore lies diagonally, at
        // 0.55 size, over the page's top-right corner.
        p.translate(30, 2);
        p.rotate(135);
        p.scale(0.55, 0.55);
        p.translate(-4, -16);
        p.drawPath(arrowRight());
    });
}

QIcon tabPage() {
    // Every tab shows it: drawn once.
    static const auto *icon = new QIcon(draw([](QPainter &p) {
        p.setBrush(Qt::white);
        QPainterPath sheet;
        sheet.moveTo(6, 2);
        sheet.lineTo(20, 2);
        sheet.lineTo(27, 9);
        sheet.lineTo(27, 30);
        sheet.lineTo(6, 30);
        sheet.closeSubpath();
        p.drawPath(sheet);
        p.setPen(QPen(kInk, 2));
        for (int y : {13, 18, 23})
            p.drawLine(10, y, 23, y);
    }));
    return *icon;
}

QIcon settings() {
    return draw([](QPainter &p) {
        QPainterPath gear;
        // Eight teeth, each a 6 × 8 rectangle reaching from radius 7 to 15, are rotated in 45°
        // steps and merged with the radius-10 disc. The radius-4 hole is cut out afterwards, so it
        // stays empty.
        for (int i = 0; i < 8; ++i) {
            QTransform t;
            t.translate(16, 16);
            t.rotate(i * 45);
            gear.addPolygon(t.map(QPolygonF(QRectF(-3, -15, 6, 8))));
        }
        gear.addEllipse(QPointF(16, 16), 10, 10);
        gear = gear.simplified();
        QPainterPath hole;
        hole.addEllipse(QPointF(16, 16), 4, 4);
        p.drawPath(gear.subtracted(hole));
    });
}

QIcon bookmark() {
    return draw([](QPainter &p) {
        p.setBrush(QColor(0xf2, 0xb7, 0x05));
        p.setPen(QPen(QColor(0x8a, 0x5a, 0x00), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath star;
        // Ten points, 36° apart starting straight up from (16, 17), alternate between radius 14
        // for even i (the five tips) and radius 6 for odd i.
        for (int i = 0; i < 10; ++i) {
            const double r = i % 2 ? 6.0 : 14.0;
            const double a = qDegreesToRadians(-90.0 + i * 36.0);
            const QPointF pt(16 + r * std::cos(a), 17 + r * std::sin(a));
            i ? star.lineTo(pt) : star.moveTo(pt);
        }
        star.closeSubpath();
        p.drawPath(star);
    });
}

QIcon mail() {
    return draw([](QPainter &p) {
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(3, 7, 26, 19), 2, 2);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(4, 9), QPointF(16, 18), QPointF(28, 9)}));
    });
}

QIcon badge(const QString &letters, const QColor &background, const QColor &foreground) {
    // The letters and colours are captured by value because the painter function runs later. Font
    // size shrinks with the count: one letter is 24 px, two are 17 px, three or more are 13 px,
    // and an empty string gets 24 px and draws nothing.
    return draw([letters, background, foreground](QPainter &p) {
        p.setPen(QPen(background.darker(130), 1));
        p.setBrush(background);
        p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 7, 7);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPixelSize(letters.size() > 2 ? 13 : letters.size() == 2 ? 17 : 24);
        p.setFont(font);
        p.setPen(foreground);
        p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, letters);
    });
}

QIcon save() {
    return draw([](QPainter &p) {
        // The body's top-right corner is cut from (24, 3) to (29, 8). The rectangles are painted
        // over it in order, so the last one lies on top.
        p.drawPath(outline({{3, 3}, {24, 3}, {29, 8}, {29, 29}, {3, 29}}));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8, 17, 16, 12));
        p.setBrush(QColor(0xd8, 0xe4, 0xee));
        p.drawRect(QRectF(9, 3, 12, 8));
        p.setBrush(kEdge);
        p.drawRect(QRectF(16, 4.5, 3, 5));
    });
}

QIcon category() {
    return draw([](QPainter &p) {
        p.setBrush(QColor(0xe8, 0xb8, 0x4a));
        p.setPen(QPen(QColor(0x8a, 0x63, 0x12), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(outline({{3, 8}, {12, 8}, {15, 11}, {29, 11}, {29, 27}, {3, 27}}));
        p.setBrush(QColor(0xf6, 0xd2, 0x7a));
        p.drawRect(QRectF(3, 14, 26, 13));
    });
}

QIcon about() {
    return draw([](QPainter &p) {
        // The dot and bar have no pen, so they are plain white shapes inside the ink circle.
        p.drawEllipse(QRectF(2, 2, 28, 28));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(14, 7, 4.5, 4.5));
        p.drawRoundedRect(QRectF(14, 13.5, 4.5, 12), 1.5, 1.5);
    });
}

QIcon agreement() {
    return draw([](QPainter &p) {
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(5, 2, 20, 27), 2, 2);
        p.setPen(QPen(kInk, 2));
        for (int y : {8, 13, 18})
            p.drawLine(9, y, 21, y);
        p.setPen(QPen(QColor(0x3f, 0xa3, 0x4d), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(15, 24), QPointF(19, 28), QPointF(29, 17)}));
    });
}

namespace {
// A rounded square in the network's colour with a white mark.
QIcon markBadge(const QColor &colour, std::function<void(QPainter &)> mark) {
    // mark runs after the square, with a white brush and a 3.2-wide round white pen already set.
    // It may replace either.
    return draw([colour, mark = std::move(mark)](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawRoundedRect(QRectF(1, 1, 30, 30), 7, 7);
        p.setBrush(Qt::white);
        p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        mark(p);
    });
}
} // namespace

QIcon networkOk() {
    return markBadge(QColor(0xee, 0x82, 0x08), [](QPainter &p) {
        // Both network marks turn the brush off, so their ellipses and polylines are strokes only.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(11, 5, 10, 10));
        p.drawLine(QPointF(10, 19), QPointF(16, 22));
        p.drawLine(QPointF(22, 19), QPointF(16, 22));
        p.drawLine(QPointF(16, 22), QPointF(11, 28));
        p.drawLine(QPointF(16, 22), QPointF(21, 28));
    });
}

QIcon networkVk() {
    return markBadge(QColor(0x3f, 0x6e, 0xa8), [](QPainter &p) {
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(6, 11), QPointF(11, 22), QPointF(15, 11)}));
        p.drawLine(QPointF(18, 9), QPointF(18, 23));
        p.drawPolyline(QPolygonF({QPointF(26, 10), QPointF(19, 16), QPointF(26, 23)}));
    });
}

namespace {

// A yellow sheet with a folded corner and three ruled lines.
void drawNote(QPainter &p) {
    // save() and restore() keep the note's colours from leaking into the marks drawn over it.
    // noteAdd, noteEdit and noteDelete therefore start again from the edge pen and ink brush.
    p.save();
    p.setBrush(QColor(0xff, 0xe0, 0x82));
    QPainterPath sheet;
    sheet.moveTo(5, 3);
    sheet.lineTo(27, 3);
    sheet.lineTo(27, 22);
    sheet.lineTo(20, 29);
    sheet.lineTo(5, 29);
    sheet.closeSubpath();
    p.drawPath(sheet);
    p.setBrush(QColor(0xe0, 0xb8, 0x4a));
    QPainterPath fold;
    fold.moveTo(27, 22);
    fold.lineTo(20, 22);
    fold.lineTo(20, 29);
    fold.closeSubpath();
    p.drawPath(fold);
    p.setPen(QPen(QColor(0x8a, 0x6d, 0x1c), 1.6));
    for (int y : {10, 15, 20})
        p.drawLine(9, y, y == 20 ? 17 : 23, y);
    p.restore();
}

} // namespace

QIcon note() {
    return draw([](QPainter &p) { drawNote(p); });
}

QIcon noteAdd() {
    return draw([](QPainter &p) {
        drawNote(p);
        p.setBrush(QColor(0x3f, 0xa3, 0x4d));
        QPainterPath plus;
        // A plus 18 units across, centred on (22, 22) over the note's lower right. The bars are
        // merged, so no edge shows where they cross.
        plus.addRect(19, 13, 6, 18);
        plus.addRect(13, 19, 18, 6);
        p.drawPath(plus.simplified());
    });
}

QIcon noteEdit() {
    return draw([](QPainter &p) {
        drawNote(p);
        // The pencil is drawn in a frame turned 45° clockwise about the grid centre. Its body runs
        // from −14 to 6 along the turned axis and its tip from 6 to 12, so the point faces the
        // lower left.
        p.translate(16, 16);
        p.rotate(45);
        p.drawRect(QRectF(-3, -14, 6, 20));
        QPainterPath tip;
        tip.moveTo(-3, 6);
        tip.lineTo(3, 6);
        tip.lineTo(0, 12);
        tip.closeSubpath();
        p.setBrush(QColor(0xf2, 0xd0, 0xa4));
        p.drawPath(tip);
    });
}

QIcon noteDelete() {
    return draw([](QPainter &p) {
        drawNote(p);
        p.setPen(QPen(QColor(0xc6, 0x28, 0x28), 4.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(15, 15, 28, 28);
        p.drawLine(28, 15, 15, 28);
    });
}

QIcon noteSave() {
    return draw([](QPainter &p) {
        p.drawRoundedRect(QRectF(3, 3, 26, 26), 3, 3);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8, 3, 16, 10));
        p.drawRect(QRectF(8, 18, 16, 11));
        p.setBrush(kInk);
        p.drawRect(QRectF(18, 5, 4, 6));
    });
}

QIcon loading(int step, int progress) {
    // Every loading tab asks for a frame ten times a second: each frame is
    // drawn once, so that the pixmap cache does not fill with copies.
    constexpr int kTurn = 12, kGrowth = 11;
    // Never freed: pixmaps may not be destroyed after the application object.
    static auto *frames = new std::array<std::array<QIcon, kGrowth>, kTurn>();
    // turn stays in 0 to 11 even for negative steps: −1 gives 11. growth is progress clamped to 0
    // to 100 and counted in tenths, so 57 shares frame 5 with 50 to 59, and 100 has its own frame
    // 10.
    const int turn = ((step % kTurn) + kTurn) % kTurn;
    const int growth = std::clamp(progress, 0, 100) / 10;
    QIcon &frame = (*frames)[turn][growth];
    if (frame.isNull()) {
        frame = draw([turn, growth](QPainter &p) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(0xc8, 0xd6, 0xe2), 4));
            p.drawEllipse(QRectF(5, 5, 22, 22));
            p.setPen(QPen(kInk, 4, Qt::SolidLine, Qt::RoundCap));
            // The arc grows from 60° at no progress to 300° at full progress (60 + 10 × 24). Each
            // turn starts it 30° further clockwise, so twelve turns make one revolution, and the
            // negative span draws it clockwise.
            const int span = 60 + growth * 24;
            p.drawArc(QRectF(5, 5, 22, 22), (90 - turn * 30) * 16, -span * 16);
        });
    }
    return frame;
}

namespace {
QIcon chevron(bool up) {
    return draw([up](QPainter &p) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kInk, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // With up, the tip is at y 10 above arms at y 22; otherwise the two are swapped.
        const double tip = up ? 10 : 22, base = up ? 22 : 10;
        p.drawPolyline(QPolygonF({QPointF(6, base), QPointF(16, tip), QPointF(26, base)}));
    });
}
} // namespace

QIcon findPrevious() {
    return chevron(true);
}

QIcon findNext() {
    return chevron(false);
}

QIcon overflow(Qt::Orientation bar) {
    return draw([bar](QPainter &p) {
        // For a vertical bar, each point (x, y) maps to (32 − y, x). The picture stays inside the
        // square, and the right-pointing chevrons point down.
        if (bar == Qt::Vertical) {
            p.rotate(90);
            p.translate(0, -32);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kInk, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const double x : {7.0, 17.0})
            p.drawPolyline(QPolygonF({QPointF(x, 7), QPointF(x + 8, 16), QPointF(x, 25)}));
    });
}

QIcon closeBar() {
    return draw([](QPainter &p) {
        p.setPen(QPen(kEdge, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 8), QPointF(24, 24));
        p.drawLine(QPointF(24, 8), QPointF(8, 24));
    });
}

namespace {

// Unlike markBadge, this is a circle with a darker edge. Its marks are drawn with no brush, as
// strokes of a 4-unit white pen.
QIcon linkBadge(const QColor &colour, std::function<void(QPainter &)> mark) {
    return draw([colour, mark = std::move(mark)](QPainter &p) {
        p.setPen(QPen(colour.darker(140), 1.5));
        p.setBrush(colour);
        p.drawEllipse(QRectF(2, 2, 28, 28));
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        mark(p);
    });
}

} // namespace

QIcon linkWorking() {
    return linkBadge(QColor(0x2e, 0x9d, 0x4a), [](QPainter &p) {
        p.drawPolyline(QPolygonF({{9, 16.5}, {14, 21.5}, {23, 11}}));
    });
}

QIcon linkMoved() {
    return linkBadge(QColor(0x2b, 0x6c, 0xc4), [](QPainter &p) {
        p.drawLine(QPointF(8, 16), QPointF(23, 16));
        p.drawPolyline(QPolygonF({{17, 10}, {23, 16}, {17, 22}}));
    });
}

QIcon linkSlow() {
    return linkBadge(QColor(0xe0, 0x9a, 0x1a), [](QPainter &p) {
        // Two strokes meet at (16, 16): one goes straight up, the other to the lower right.
        p.drawPolyline(QPolygonF({{16, 8}, {16, 16}, {22, 20}}));
    });
}

QIcon linkDead() {
    return linkBadge(QColor(0xc6, 0x28, 0x28), [](QPainter &p) {
        p.drawLine(QPointF(11, 11), QPointF(21, 21));
        p.drawLine(QPointF(21, 11), QPointF(11, 21));
    });
}

} // namespace Icons
