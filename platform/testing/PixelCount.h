// How many pixels of a picture have one colour: what a window test reads to
// tell that a picture shows what it should.
#pragma once

#include "platform/Color.h"

#include <QImage>

inline int PixelCount(const QImage& image, Color c) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += Rgb(qRed(p), qGreen(p), qBlue(p)) == c;
        }
    return count;
}
