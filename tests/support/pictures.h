#pragma once
// Picture files for tests.

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

namespace lw::test {

inline QImage SolidPicture(int w, int h, QRgb colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(w, h, format);
    image.fill(colour);
    return image;
}

// Saves the picture in the given format, or the one the path's suffix names; gives the path.
inline QString SavePicture(const QImage &image, const QString &path, const char *format = nullptr)
{
    EXPECT_TRUE(image.save(path, format)) << path.toStdString();
    return path;
}

} // namespace lw::test
