#include "cogcalc/view/view_scale.h"

#include <cmath>
#include <cstdio>

namespace cogcalc {

double RoundDown(double x) {
    if (!std::isfinite(x) || x <= 0)
        return 0;
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    // log10 may land a hair below a power of ten; the mantissa decides.
    double mantissa = x / power;
    double base = power;
    if (mantissa >= 10) {
        mantissa /= 10;
        base *= 10;
    } else if (mantissa < 1) {
        mantissa *= 10;
        base /= 10;
    }
    const double step = mantissa >= 5 ? 5 : mantissa >= 2 ? 2 : 1;
    return step * base;
}

double ScaleBarLength(double pixelsPerUnit) {
    if (!std::isfinite(pixelsPerUnit) || pixelsPerUnit <= 0)
        return 0;
    // Consecutive round numbers differ by at most 2.5 times, so the longest
    // one under kMaxBarPixels is at least kMaxBarPixels / 2.5 = kMinBarPixels.
    return RoundDown(kMaxBarPixels / pixelsPerUnit);
}

double Magnification(double semiAxis, double sceneRadius) {
    if (!std::isfinite(semiAxis) || semiAxis <= 0 || !std::isfinite(sceneRadius) ||
        sceneRadius <= 0 || semiAxis < kRoundingShare * sceneRadius)
        return 1;
    const double factor = RoundDown(kEllipsoidShare * sceneRadius / semiAxis);
    return factor > 1 ? factor : 1;
}

std::string LengthText(double roundLength, std::string_view separator) {
    int decimals = 0;
    if (roundLength > 0 && roundLength < 1)
        decimals = int(std::ceil(-std::log10(roundLength) - 1e-9));
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", decimals, roundLength);
    std::string result(text);
    if (const std::size_t dot = result.find('.'); dot != std::string::npos)
        result.replace(dot, 1, separator);
    return result;
}

} // namespace cogcalc
