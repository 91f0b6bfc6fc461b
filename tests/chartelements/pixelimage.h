#pragma once
// Images for the tests that draw pixels: a blank white image, pixel counts by
// colour, and saving a rendering to rendered_charts/ under the working
// directory (the build folder under ctest) so that it can be looked at.

#include <QDir>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

namespace pixeltest {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kMagenta = qRgb(255, 0, 255);

inline QImage blankImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kWhite);
    return image;
}

inline int countPixels(const QImage& image, QRgb colour, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

inline void saveRendering(const QImage& image, const QString& name)
{
    ASSERT_TRUE(QDir().mkpath("rendered_charts"));
    const QString file = "rendered_charts/" + name + ".png";
    EXPECT_TRUE(image.save(file)) << file.toStdString();
}

} // namespace pixeltest
