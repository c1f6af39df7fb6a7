// Draws the engine's two built-in pictures, the title screen and the notice screen, as 240 x 160
// PNG files. Run by hand when the pictures change; the PNG files beside this source are what the
// build converts into the engine image.
//
//   leafwork_draw_pictures <folder>

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

// Every coordinate below is in pixels of this 240 x 160 picture.
constexpr int Width = 240;
constexpr int Height = 160;

// Font sizes are set in pixels, so the size does not depend on the screen's resolution. Full
// hinting snaps the outlines to the pixel grid, which matters at 10 to 14 pixels.
QFont Font(const QString &family, int pixels, bool bold = false)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// A leaf with its midrib and veins, pointing up and to the right.
void DrawLeaf(QPainter &p, QPointF base, qreal length, qreal angle, QColor fill)
{
    // save and restore bracket the translate and rotate, so drawing after the leaf uses the
    // caller's coordinates.
    p.save();
    p.translate(base);
    p.rotate(angle);
    QPainterPath leaf;
    leaf.moveTo(0, 0);
    // In leaf coordinates x runs along the midrib from the base to the tip at x = length. Two
    // cubic curves, one through each side, bulge out to about 0.45 length. The rotation by angle
    // degrees then turns the leaf.
    leaf.cubicTo(length * 0.25, -length * 0.45, length * 0.75, -length * 0.40, length, 0);
    leaf.cubicTo(length * 0.75, length * 0.40, length * 0.25, length * 0.45, 0, 0);
    p.setPen(QPen(fill.darker(160), 1.5));
    p.setBrush(fill);
    p.drawPath(leaf);
    p.setPen(QPen(fill.darker(150), 1.2));
    // The midrib starts 0.15 length behind the base to form a stalk and stops at 0.92 length,
    // short of the tip.
    p.drawLine(QPointF(-length * 0.15, 0), QPointF(length * 0.92, 0));
    // Veins branch off in pairs at 0.22, 0.44 and 0.66 of the length, each reaching 0.14 forward
    // and 0.16 to its side.
    for (int i = 1; i <= 3; ++i) {
        const qreal x = length * 0.22 * i;
        p.drawLine(QPointF(x, 0), QPointF(x + length * 0.14, -length * 0.16));
        p.drawLine(QPointF(x, 0), QPointF(x + length * 0.14, length * 0.16));
    }
    p.restore();
}

QImage TitleScreen()
{
    QImage image(Width, Height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // The gradient fills every pixel of the RGB32 image first, so no pixel keeps the undefined
    // content of a new QImage.
    QLinearGradient sky(0, 0, 0, Height);
    sky.setColorAt(0.0, QColor(232, 246, 224));
    sky.setColorAt(1.0, QColor(150, 200, 130));
    p.fillRect(image.rect(), sky);

    // In Qt's y-down coordinates a negative angle turns the leaf counter-clockwise on screen, so
    // the two bottom leaves point up and to the right.
    DrawLeaf(p, QPointF(12, 154), 62, -42, QColor(96, 168, 72));
    DrawLeaf(p, QPointF(196, 156), 50, -78, QColor(120, 186, 84));
    DrawLeaf(p, QPointF(200, 14), 30, 28, QColor(170, 200, 80));

    p.setFont(Font("DejaVu Serif", 38, true));
    // The translucent copy is drawn 2 pixels right and 2 pixels down first, and the solid title
    // drawn over it leaves it showing as a shadow.
    p.setPen(QColor(30, 70, 30, 120));
    p.drawText(QRect(2, 34, Width, 50), Qt::AlignCenter, "Leafwork");
    p.setPen(QColor(24, 84, 36));
    p.drawText(QRect(0, 32, Width, 50), Qt::AlignCenter, "Leafwork");

    // The Chinese line uses WenQuanYi Zen Hei because the DejaVu families used for the Latin text
    // are not a source of CJK glyphs.
    p.setFont(Font("WenQuanYi Zen Hei", 14));
    p.setPen(QColor(40, 90, 40));
    p.drawText(QRect(0, 80, Width, 20), Qt::AlignCenter, QString::fromUtf8("图画书"));
    p.setFont(Font("DejaVu Sans", 10));
    p.drawText(QRect(0, 100, Width, 16), Qt::AlignCenter, "a picture book");
    return image;
}

QImage NoticeScreen()
{
    QImage image(Width, Height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), QColor(250, 248, 236));
    // A 22-pixel band across the top holds the heading, and the rows below start under it.
    p.fillRect(QRect(0, 0, Width, 22), QColor(84, 150, 64));

    p.setFont(Font("WenQuanYi Zen Hei", 12));
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, Width, 22), Qt::AlignCenter,
               QString::fromUtf8("How to read  \u00b7  操作说明"));

    struct Row
    {
        const char *key;
        const char *english;
        const char *chinese;
    };
    const Row rows[] = {
        {"\u271a", "move the pointer", "移动指针"},
        {"A", "follow a link", "打开链接"},
        {"B", "go back", "返回"},
        {"START", "first page", "回到首页"},
        {"L + \u2190 \u2192", "turn the page", "翻页"},
        {"R + \u271a", "scroll the picture", "移动画面"},
    };
    // Rows start at y = 28, just below the band, and step 21 pixels. The sixth row starts at 28 +
    // 5 * 21 = 133 and ends at 150, inside the 160 rows.
    int y = 28;
    for (const Row &row : rows) {
        const QRect keyBox(6, y, 56, 17);
        p.setPen(QPen(QColor(84, 150, 64), 1));
        p.setBrush(QColor(222, 238, 210));
        // The key box is drawn one pixel shorter than the 17-pixel text box, so its outline stays
        // inside that box.
        p.drawRoundedRect(keyBox.adjusted(0, 0, 0, -1), 4, 4);
        p.setPen(QColor(24, 70, 30));
        p.setFont(Font("DejaVu Sans", 10, true));
        p.drawText(keyBox, Qt::AlignCenter, QString::fromUtf8(row.key));
        p.setPen(QColor(40, 40, 40));
        p.setFont(Font("DejaVu Sans", 10));
        p.drawText(QRect(68, y, 110, 17), Qt::AlignLeft | Qt::AlignVCenter, row.english);
        p.setFont(Font("WenQuanYi Zen Hei", 12));
        p.drawText(QRect(176, y, 60, 17), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8(row.chinese));
        y += 21;
    }
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    // QGuiApplication must exist before any font or painter with text is used, so it comes even
    // before the argument check.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: leafwork_draw_pictures <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // The notice screen is drawn and saved only if the title screen's save succeeded. Either
    // failure gives the same message naming the folder.
    const bool ok = TitleScreen().save(folder.filePath("title.png"))
                    && NoticeScreen().save(folder.filePath("notice.png"));
    if (!ok) {
        std::fprintf(stderr, "leafwork_draw_pictures: cannot write to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
