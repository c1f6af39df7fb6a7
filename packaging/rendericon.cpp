// Renders the scalable icon into the PNG sizes of the hicolor icon theme.
//
//   leafwork_render_icon ICON.svg OUTPUT_FOLDER NAME SIZE...
//
// writes OUTPUT_FOLDER/<SIZE>x<SIZE>/apps/NAME.png for each size.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char **argv)
{
    // Set before QGuiApplication is constructed, so rendering needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: leafwork_render_icon ICON.svg OUTPUT_FOLDER NAME SIZE...\n");
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "leafwork_render_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir output(QString::fromLocal8Bit(argv[2]));
    const QString name = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) {
        // toInt gives 0 for text that is not a number, so such text fails the size check below;
        // "48" writes 48x48/apps/NAME.png.
        const int size = QByteArray(argv[i]).toInt();
        // Returns at the first bad size, after the sizes before it have already been written.
        if (size <= 0 || size > 1024) {
            std::fprintf(stderr, "leafwork_render_icon: not a size: %s\n", argv[i]);
            return 2;
        }
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // Starting from transparent keeps the areas the SVG does not paint clear in the PNG.
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            // Renders the whole SVG scaled to the painter's full area, the size x size image.
            renderer.render(&painter);
        }
        const QString path = output.filePath(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        // mkpath works relative to the output folder and runs again for each size.
        if (!output.mkpath(folder) || !image.save(path, "PNG")) {
            std::fprintf(stderr, "leafwork_render_icon: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
