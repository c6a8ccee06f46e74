#include "phone_install/qr_code.h"

#include "model/errors.h"

#include <qrencode.h>

#include <memory>
#include <vector>

namespace karvento {

namespace {

constexpr int quietModules = 4;

// The modules, true for dark, with the quiet border around them.
std::vector<std::vector<bool>> modules(const QByteArray& text)
{
    const std::unique_ptr<QRcode, void (*)(QRcode*)> code(
        QRcode_encodeString8bit(text.constData(), 0, QR_ECLEVEL_M), QRcode_free);
    if (!code)
        throw KarventoError(QStringLiteral("Не удалось построить QR-код ссылки «%1».")
                                .arg(briefQuote(QString::fromLatin1(text))));
    const int n = code->width + 2 * quietModules;
    std::vector<std::vector<bool>> grid(n, std::vector<bool>(n, false));
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            grid[y + quietModules][x + quietModules] = code->data[y * code->width + x] & 1;
    return grid;
}

} // namespace

QImage qrCodeImage(const QByteArray& text, int moduleSize)
{
    const auto grid = modules(text);
    const int n = int(grid.size());
    QImage image(n * moduleSize, n * moduleSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (grid[y][x])
                for (int dy = 0; dy < moduleSize; ++dy)
                    for (int dx = 0; dx < moduleSize; ++dx)
                        image.setPixel(x * moduleSize + dx, y * moduleSize + dy, qRgb(0, 0, 0));
    return image;
}

QString qrCodeText(const QByteArray& text)
{
    const auto grid = modules(text);
    const int n = int(grid.size());
    // Terminals mostly draw light text on dark: the blocks are the light
    // modules, so the code reads as printed there (and inverted on a light one).
    QString out;
    for (int y = 0; y < n; y += 2) {
        for (int x = 0; x < n; ++x) {
            const bool top = !grid[y][x];
            const bool bottom = y + 1 < n ? !grid[y + 1][x] : true;
            out += top && bottom ? QChar(0x2588) : top ? QChar(0x2580) : bottom ? QChar(0x2584) : QChar(' ');
        }
        out += QLatin1Char('\n');
    }
    return out;
}

} // namespace karvento
